// Spawns snow: each "Burf" contact (or BurfShow()) places a copy of each template.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class testt : public eng::Script {
public:
    static constexpr const char* TypeName = "testt";

    eng::Ref<eng::SceneObject> brf1;  // templates to copy
    eng::Ref<eng::SceneObject> brf2;
    eng::Ref<eng::SceneObject> pos1;  // where the copies go
    eng::Ref<eng::SceneObject> pos2;

    static inline eng::Ref<testt> Instance;

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void BurfShow();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
