// Level 1: an excavator level with a progress bar; a trigger volume completes it.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class LevelManager2 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager2";

    eng::Ref<eng::SceneObject> ExaSound;

    static inline eng::Ref<LevelManager2> _inst;

    void Start() override;
    void Update() override;
    void StartGame();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
