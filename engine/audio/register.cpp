// The built-in components of engine/audio.
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {

void registerAudioTypes(TypeRegistry& registry) { registry.add<AudioSource>(); }

}  // namespace eng
