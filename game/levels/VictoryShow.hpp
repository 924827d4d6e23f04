// The victory effect: the volumes call ShowShoro() through `instance` when a stage is won.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class VictoryShow : public eng::Script {
public:
    static constexpr const char* TypeName = "VictoryShow";

    eng::Ref<eng::SceneObject> victory;  // the effect object
    eng::Ref<eng::SceneObject> pos;      // where the effect is placed

    static inline eng::Ref<VictoryShow> instance;

    void Start() override;
    // Shows the effect at `pos`; calling it again only puts it there again.
    void ShowShoro();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
