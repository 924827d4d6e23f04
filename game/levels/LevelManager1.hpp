// Level 0: intro with its own cameras, then the truck delivers to its zone and the
// excavator takes over and works in its own zone.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Image;
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class LevelManager1 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager1";

    eng::Ref<eng::SceneObject> StartCameras;
    eng::Ref<eng::SceneObject> EndCamera;
    std::vector<eng::Ref<eng::SceneObject>> LevelTrucks;  // 0 the truck, 1 the excavator
    eng::Ref<eng::SceneObject> LevelsSnow;
    eng::Ref<eng::SceneObject> Cones;
    eng::Ref<eng::Image> Loading;
    std::vector<eng::Ref<eng::SceneObject>> Reachpos;  // 0 the truck's target, 1 the excavator's
    eng::Ref<eng::SceneObject> Exacamera;
    bool Truckreached = false;
    bool Exareached = false;
    bool skipbool = false;

    static inline eng::Ref<LevelManager1> _inst;

    void Start() override;
    void Update() override;
    void StartGame();
    void StartAnim();
    void startwait();
    void conesload();
    void EndLevel();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
