// The player's arm control pattern as text, and the settings page's way to change it (an
// addition beside the design's settings): `NextPattern` moves the stored pattern on to the
// next one. The label shows "CONTROLS: <pattern>", or with `Detailed` what each stick works,
// for the help panel. It follows the store each frame, so every label agrees at once.
#pragma once

#include <string>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/ControlPattern.hpp"

namespace eng {
class Reflector;
class Text;
}  // namespace eng

namespace game {

class ControlPatternText : public eng::Script {
public:
    static constexpr const char* TypeName = "ControlPatternText";

    eng::Ref<eng::Text> Label;
    bool Detailed = false;

    void Start() override;
    void Update() override;
    // The settings button.
    void NextPattern();

    // What the label says under `p`.
    static std::string textOf(ControlPattern p, bool detailed);

    static void reflect(eng::Reflector& r);

private:
    void show();
    int shown_ = -1;
};

}  // namespace game
