// A small scene for the explorer's view tests: the engine's own components and a script
// with one field of each shape an edit can meet (number, reference, array, record, static).
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/EngineTypes.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"

namespace test {

struct Stop {
    static constexpr const char* RecordName = "Stop";
    float wait = 0.0f;
    eng::Ref<eng::SceneObject> at;
    static void reflect(eng::RecordParts<Stop>& p) { p.part("wait", &Stop::wait).part("at", &Stop::at); }
};

struct Convoy : eng::Script {
    static constexpr const char* TypeName = "Convoy";
    float speed = 1.0f;
    eng::Ref<eng::SceneObject> lead;
    std::vector<float> gaps;
    std::vector<Stop> stops;
    static int started;
    static void reflect(eng::Reflector& r) {
        r.field("speed", &Convoy::speed);
        r.field("lead", &Convoy::lead);
        r.field("gaps", &Convoy::gaps);
        r.field("stops", &Convoy::stops);
        r.staticField("started", &Convoy::started);
    }
};
inline int Convoy::started = 0;

inline const eng::TypeRegistry& exploredTypes() {
    static const eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        t.add<Convoy>();
        return t;
    }();
    return r;
}

// The yard: a convoy on /Yard/Truck following /Yard/Loader, two cones of one name, a lamp.
inline nlohmann::json yardScene() {
    return nlohmann::json::parse(R"({"format": 1, "objects": [
        {"name": "Camera", "position": [0, 2, -10], "components": [{"type": "Camera"}]},
        {"name": "Yard", "children": [
            {"name": "Truck", "position": [1, 0, 2], "components": [
                {"type": "Convoy", "speed": 2.5, "lead": "/Yard/Loader", "gaps": [1, 2],
                 "stops": [{"wait": 3, "at": "/Yard/Loader"}]},
                {"type": "MeshRenderer", "shape": "box", "size": [2, 1, 4]},
                {"type": "MeshRenderer", "shape": "sphere"}]},
            {"name": "Loader", "components": [{"type": "Light", "kind": "spot"}]},
            {"name": "Cone"}, {"name": "Cone"},
            {"name": "Sign.Board"}]}]})");
}

// A runtime with `scene` loaded as scene 0 under the label "yard.json".
inline std::unique_ptr<eng::Runtime> exploredRuntime(const nlohmann::json& scene = yardScene()) {
    auto rt = std::make_unique<eng::Runtime>(exploredTypes());
    rt->setPrefs(std::make_unique<eng::PrefsStore>());
    rt->scenes().addInline(0, "yard.json", scene);
    rt->loadSceneNow(0);
    return rt;
}

}  // namespace test
