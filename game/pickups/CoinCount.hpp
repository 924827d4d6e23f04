// The heads-up coin's count: the coins taken in this level ("lvlcoins"), written beside the
// coin picture they fly to, so a pickup shows what it added. An addition to the pickups'
// own scripts, which count but show nothing.
#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class Text;
}  // namespace eng

namespace game {

class CoinCount : public eng::Script {
public:
    static constexpr const char* TypeName = "CoinCount";

    eng::Ref<eng::Text> Count;  // the text the count is written into

    void Update() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
