// A component that shows a camera in its object's rectangle through a `camera` field, as the
// minimap does, for tests of which cameras draw where without the platform's kits.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/Reflector.hpp"

namespace test {

struct MapFrame : eng::Script {
    static constexpr const char* TypeName = "MapFrame";
    eng::Ref<eng::SceneObject> camera;
    static void reflect(eng::Reflector& r) { r.field("camera", &MapFrame::camera); }
};

}  // namespace test
