// Levels 5, 9, 13 and 18: the excavator loads logs onto the truck; a log volume counts
// the deliveries and completes the level.
#pragma once

#include "engine/scene/AudioClip.hpp"
#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class AudioSource;
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class LevelManager5 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager5";

    eng::Ref<eng::SceneObject> Exasound;
    eng::Ref<eng::AudioSource> audiosource;  // taken from this object when it starts
    eng::AudioClip Dropwoodsound;            // played by the log volumes

    static inline eng::Ref<LevelManager5> _inst;

    void Start() override;
    void Update() override;
    void StartGame();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
