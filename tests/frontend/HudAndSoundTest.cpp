// Canvas fitting, text layout, button looks and the sound switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PrefsStore.hpp"
#include "frontend/view/HudLayout.hpp"
#include "frontend/view/SoundSwitches.hpp"
#include "support/GameModule.hpp"

using frontend::fitCanvas;

// The scale is the smaller of the two window-to-reference ratios, and what is left over on the
// other axis is split evenly. A 1920x720 window gives ratios 1.5 and 1, so the scale is 1 and
// (1920 - 1280) / 2 = 320 pixels stand on each side.
TEST(HudLayout, TheReferenceFitsWholeAndCentred) {
    struct Case {
        glm::ivec2 window;
        float scale;
        glm::vec2 topLeft;  // where the canvas corner (-640, 360) lands
    } cases[] = {
        {{1280, 720}, 1.0f, {0, 0}},
        {{640, 360}, 0.5f, {0, 0}},
        {{1920, 720}, 1.0f, {320, 0}},    // wider: bars left and right
        {{1280, 1024}, 1.0f, {0, 152}},   // taller: bars above and below
    };
    for (const Case& c : cases) {
        const auto fit = fitCanvas({1280, 720}, c.window);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.window.x << "x" << c.window.y;
        // Canvas coordinates start at the centre with y pointing up, window pixels at the top left
        // with y pointing down, so this also catches a flipped or uncentred mapping that the scale
        // alone would pass.
        EXPECT_EQ(fit.toWindow({-640, 360}), c.topLeft) << c.window.x << "x" << c.window.y;
    }
    EXPECT_EQ(fitCanvas({0, 0}, {800, 600}).scale, 1.0f);  // a broken reference does not divide by 0
}

TEST(HudLayout, TextsWrapAtSpacesOnlyAndShrinkToFitTheirBox) {
    // Every character half as wide as the font size.
    const frontend::TextWidth width = [](std::string_view line, float px) { return static_cast<float>(line.size()) * px * 0.5f; };
    // With this width a character at size 10 takes 5 units. "Collissions Left" is 16 characters,
    // 80 units, too wide for 70, so it breaks at the space; "Collissions" alone takes 55, and in a
    // box 40 wide it needs a size of at most about 7.2.
    struct Case {
        const char* what;
        const char* text;
        glm::vec2 box;
        float pixels;                    // asked
        std::vector<std::string> lines;  // as laid out
        bool shrunk, fits;
    } cases[] = {
        {"fits on one line", "Time Left", {100, 20}, 10, {"Time Left"}, false, true},
        {"its own breaks kept", "Time Left\n120", {100, 40}, 10, {"Time Left", "120"}, false, true},
        {"wrapped at the space", "Collissions Left", {70, 40}, 10, {"Collissions", "Left"}, false, true},
        {"a long word shrinks the font", "Collissions Left\n3", {40, 60}, 10, {"Collissions", "Left", "3"}, true, true},
        {"too many lines shrink it", "a b c d", {10, 20}, 10, {"a b", "c d"}, true, true},
        {"spaces collapse", "a  b", {100, 20}, 10, {"a b"}, false, true},
        {"no room at half size", "Collissions", {20, 20}, 10, {"Collissions"}, true, false},
    };
    for (const Case& c : cases) {
        const auto layout = frontend::layoutText(c.text, c.pixels, c.box, width);
        EXPECT_EQ(layout.lines, c.lines) << c.what;
        // Only the fact of shrinking is checked, not the size reached, so the steps the layout
        // shrinks by can change without touching the table.
        EXPECT_EQ(layout.pixels < c.pixels, c.shrunk) << c.what;
        EXPECT_EQ(layout.fits, c.fits) << c.what;
        EXPECT_GE(layout.pixels, c.pixels * 0.5f) << c.what;
        // At the floor of half the asked size the text may still overflow: "Collissions" at 5 is
        // 27.5 wide in a box of 20, so the bounds below hold only for a layout that fits.
        if (!layout.fits) continue;
        EXPECT_LE(static_cast<float>(layout.lines.size()) * layout.pixels, c.box.y) << c.what;
        for (const std::string& line : layout.lines) EXPECT_LE(width(line, layout.pixels), c.box.x) << c.what << ": " << line;
    }
}

// Pressed darkens the colour and stays opaque, while disabled turns translucent, which keeps the
// two looks distinct.
TEST(HudLayout, ButtonLooksByState) {
    using frontend::ButtonState;
    EXPECT_EQ(frontend::buttonTint(ButtonState::Normal), glm::vec4(1.0f));
    EXPECT_LT(frontend::buttonTint(ButtonState::Pressed).r, 1.0f);
    EXPECT_EQ(frontend::buttonTint(ButtonState::Pressed).a, 1.0f);
    EXPECT_LT(frontend::buttonTint(ButtonState::Disabled).a, 1.0f);
}

namespace {
// The game module's switch keys, as the desktop game hands them to its view.
frontend::SoundKeys gameSoundKeys() { return {test::gameModule().sound.effects, test::gameModule().sound.music}; }
}  // namespace

TEST(SoundSwitches, SoundSilencesEffectsAndMusicSilencesMusic) {
    struct Case {
        const char* what;
        int sound, music;  // -1: not stored
        float effect, tune;
    } cases[] = {
        {"fresh store", -1, -1, 0.5f, 0.5f},
        {"sound off", 0, 1, 0.0f, 0.5f},
        {"music off", 1, 0, 0.5f, 0.0f},
        {"both off", 0, 0, 0.0f, 0.0f},
        {"other values leave it on", 7, 2, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        auto prefs = std::make_unique<eng::PrefsStore>();  // in memory
        // The keys are written here by name but read through the module's own, so the table holds
        // only while the module calls them "sound" and "music". A skipped write leaves the key
        // absent, which must count as on.
        if (c.sound >= 0) prefs->setInt("sound", c.sound);
        if (c.music >= 0) prefs->setInt("music", c.music);
        const auto s = frontend::SoundSwitches::fromPrefs(*prefs, gameSoundKeys(), false);
        EXPECT_EQ(s.gain(0.5f, false), c.effect) << c.what;
        EXPECT_EQ(s.gain(0.5f, true), c.tune) << c.what;
        // The last argument mutes everything whatever is stored, so even the cases with sound on
        // must give 0.
        EXPECT_EQ(frontend::SoundSwitches::fromPrefs(*prefs, gameSoundKeys(), true).gain(0.5f, false), 0.0f) << c.what << " muted";
    }
}

// The switches read the keys they are given and no others: a game with other words has them.
TEST(SoundSwitches, ReadTheKeysTheyAreGiven) {
    auto prefs = std::make_unique<eng::PrefsStore>();
    // These two zeros are bait: a reader that fell back on the usual names would silence the
    // effects below, though "fx" is 1.
    prefs->setInt("sound", 0);
    prefs->setInt("music", 0);
    prefs->setInt("fx", 1);
    prefs->setInt("tunes", 0);
    const auto s = frontend::SoundSwitches::fromPrefs(*prefs, {"fx", "tunes"}, false);
    EXPECT_EQ(s.gain(0.5f, false), 0.5f);
    EXPECT_EQ(s.gain(0.5f, true), 0.0f);
    // No keys: nothing switches off.
    const auto none = frontend::SoundSwitches::fromPrefs(*prefs, {}, false);
    // "sound" and "music" are still stored as 0 here, so full gain shows that missing keys are not
    // replaced by default names.
    EXPECT_EQ(none.gain(0.5f, false), 0.5f);
    EXPECT_EQ(none.gain(0.5f, true), 0.5f);
}
