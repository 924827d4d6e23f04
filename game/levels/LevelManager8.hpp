// A snow-pushing level: a counting target completes it on the first piece it receives.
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

class LevelManager8 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager8";

    std::vector<eng::Ref<eng::SceneObject>> LevelTrucks;
    eng::Ref<eng::Image> Loading;
    std::vector<eng::Ref<eng::SceneObject>> Reachpos;
    bool Truckreached = false;
    bool exereached = false;
    int Doneval = 0;
    eng::Ref<eng::SceneObject> Storm;
    eng::Ref<eng::SceneObject> StartCamera;

    static inline eng::Ref<LevelManager8> _inst;

    void Start() override;
    void StartGame();
    void Delay();
    void mapinv();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
