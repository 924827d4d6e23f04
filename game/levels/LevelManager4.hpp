// Levels 4, 8, 12 and 17: an intro with a crash, then as level 0, with the excavator
// moved to its working position when it takes over.
#pragma once

#include <vector>

#include "engine/scene/AudioClip.hpp"
#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class AudioSource;
class Image;
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class LevelManager4 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager4";

    eng::Ref<eng::SceneObject> StartCameras;
    eng::Ref<eng::SceneObject> EndCamera;
    // 0 the truck, 1 the excavator, 2 the excavator's working position
    std::vector<eng::Ref<eng::SceneObject>> LevelTrucks;
    eng::Ref<eng::SceneObject> Cones;
    eng::Ref<eng::Image> Loading;
    std::vector<eng::Ref<eng::SceneObject>> Reachpos;
    eng::Ref<eng::SceneObject> ExaCamera;
    bool Truckreached = false;
    bool Exareached = false;
    std::vector<eng::Ref<eng::SceneObject>> Cranes;  // 0 hidden and 1 shown at the start
    eng::Ref<eng::AudioSource> audiosource;
    eng::AudioClip Crash;
    bool skipbool = false;

    static inline eng::Ref<LevelManager4> _inst;

    void Start() override;
    void Update() override;
    void StartGame();
    void StartAnim();
    void startwait();
    void conesload();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
