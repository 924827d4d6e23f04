// A two-stage level: the truck drives into its zone, then the excavator is put where the
// truck stood and works in its own zone. It never starts the countdown.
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

class LevelManager117 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager117";

    std::vector<eng::Ref<eng::SceneObject>> LevelTrucks;
    eng::Ref<eng::Image> Loading;
    std::vector<eng::Ref<eng::SceneObject>> Reachpos;
    bool Truckreached = false;
    bool exereached = false;

    static inline eng::Ref<LevelManager117> _inst;

    void Start() override;
    void Update() override;
    void StartGame();
    void mapinv();

    static void reflect(eng::Reflector& r);

private:
    int swapChild = 0;  // the excavator child hidden at the start and shown at the swap
};

}  // namespace game
