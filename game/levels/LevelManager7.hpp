// Levels 7 and 16: after a stormy intro, part one drives to the site; when the excavator
// reaches the part-two volume, part two loads snow and a snow volume completes the level.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class LevelManager7 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager7";

    eng::Ref<eng::SceneObject> Part1;
    eng::Ref<eng::SceneObject> Part2;
    std::vector<eng::Ref<eng::SceneObject>> leveltrucks;  // 0 the driven vehicle, 1 its start
    eng::Ref<eng::SceneObject> ExaSound;
    eng::Ref<eng::SceneObject> StartCameras;
    eng::Ref<eng::SceneObject> Cones;
    eng::Ref<eng::SceneObject> Storm;
    std::vector<eng::Ref<eng::SceneObject>> Reachpos;  // 0 carries the target's minimap marker
    bool partbool = false;
    bool skipbool = false;

    static inline eng::Ref<LevelManager7> _inst;

    void Start() override;
    void Update() override;
    void StartGame();
    void startwait();
    void wait();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
