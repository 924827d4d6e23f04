// The control pattern's label and its settings button (see the header).
#include "game/vehicle/ControlPatternText.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

namespace {
// Each stick's two axes, horizontal first, by pattern.
const char* const kSticks[kControlPatterns][2] = {
    {"swing / dipper", "bucket / boom"},
    {"swing / boom", "bucket / dipper"},
    {"bucket / boom", "swing / dipper"},
};
}  // namespace

std::string ControlPatternText::textOf(ControlPattern p, bool detailed) {
    const std::string name(nameOf(p));
    if (!detailed) return "CONTROLS: " + name;
    // The enum value picks the row: SAE is 1, giving "swing / boom" for the left stick and "bucket
    // / dipper" for the right.
    const auto& sticks = kSticks[static_cast<int>(p)];
    return "Arm controls (" + name + "): left stick " + sticks[0] + ", right stick " + sticks[1];
}

void ControlPatternText::Start() { show(); }

void ControlPatternText::Update() {
    // Polling the store lets a label pick up a change made through another one.
    if (read(prefs(), keys::ControlPattern) != shown_) show();
}

void ControlPatternText::NextPattern() {
    // An unknown stored value counts as ISO, so the press moves to SAE; from 2, (2 + 1) % 3 wraps
    // to 0, ISO again.
    const int next = (static_cast<int>(controlPatternOf(read(prefs(), keys::ControlPattern))) + 1) % kControlPatterns;
    write(prefs(), keys::ControlPattern, next);
    show();
}

void ControlPatternText::show() {
    // Keeps the raw number, not the pattern: a stored 7 reads as ISO, yet still matches in Update,
    // which would otherwise rebuild the text every frame.
    shown_ = read(prefs(), keys::ControlPattern);
    if (Label) Label->text = textOf(controlPatternOf(shown_), Detailed);
}

void ControlPatternText::reflect(eng::Reflector& r) {
    r.field("Label", &ControlPatternText::Label);
    r.field("Detailed", &ControlPatternText::Detailed);
    r.op("NextPattern", &ControlPatternText::NextPattern);
}

}  // namespace game
