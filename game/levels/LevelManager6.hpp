// Levels 6, 10, 14 and 19: drive the truck into its target zone and hold it there;
// the level completes the moment the fill is full.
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

class LevelManager6 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager6";

    std::vector<eng::Ref<eng::SceneObject>> LevelTrucks;
    eng::Ref<eng::Image> Loading;
    bool Truckreached = false;

    static inline eng::Ref<LevelManager6> _inst;

    void Start() override;
    void Update() override;
    void StartGame();
    void mapinv();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
