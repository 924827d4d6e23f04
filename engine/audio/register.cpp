// The built-in components of engine/audio.
#include "engine/scene/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {

void registerAudioTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace eng
