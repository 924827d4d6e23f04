// A truck-delivery level like levels 2, 3, 11 and 15, without the skip button.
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

// Its own class (own `_inst`, own type name) so its volume reaches it and not level 2's.
class LevelManager9 : public eng::Script {
public:
    static constexpr const char* TypeName = "LevelManager9";

    std::vector<eng::Ref<eng::SceneObject>> LevelTrucks;
    eng::Ref<eng::Image> Loading;
    bool Truckreached = false;

    static inline eng::Ref<LevelManager9> _inst;

    void Start() override;
    void Update() override;
    void StartGame();
    void mapinv();
    void Complete();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
