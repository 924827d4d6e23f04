// Levels 2, 3, 11 and 15: drive the truck into its target zone and hold it there;
// the level completes three seconds after the fill is full.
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

class LevelManager3 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager3";

    std::vector<eng::Ref<eng::SceneObject>> LevelTrucks;  // 0 hidden, 1 shown when delivered
    eng::Ref<eng::Image> Loading;
    bool Truckreached = false;

    static inline eng::Ref<LevelManager3> _inst;

    void Start() override;
    void Update() override;
    void StartGame();
    void mapinv();
    void Complete();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
