// A level button's best operator score ("BEST 87"), an addition beside the level page's
// design; empty while the level has none. Written when it starts, i.e. each time the menu
// scene is entered, after any level played.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class Text;
}  // namespace eng

namespace game {

class BestScoreLabel : public eng::Script {
public:
    static constexpr const char* TypeName = "BestScoreLabel";

    int Level = 0;
    eng::Ref<eng::Text> Label;

    void Start() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
