// Key names and numbers: every name scene files may use, the classic numbers, and names
// that are not keys.
#include <gtest/gtest.h>

#include "engine/input/KeyCode.hpp"

using namespace eng;

TEST(KeyCode, EveryNameOfTheSceneFormatRoundTrips) {
    std::vector<std::string> names = {"None", "Space", "Escape", "Return", "LeftShift", "RightShift", "LeftControl",
                                      "Up", "Down", "Left", "Right"};
    for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
    for (int i = 0; i <= 9; ++i) names.push_back("Alpha" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) names.push_back("F" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) names.push_back("Keypad" + std::to_string(i));
    for (const std::string& n : names) {
        auto k = keyCodeFromName(n);
        // Stops the test at the first unknown name, because the checks below dereference the
        // result.
        ASSERT_TRUE(k) << n;
        EXPECT_EQ(keyCodeName(*k), n);
        // The number comes from the key just found, so lookup by name and lookup by number have to
        // agree on the same key.
        EXPECT_EQ(keyCodeFromNumber(static_cast<int>(*k)), k) << n;
    }
}

TEST(KeyCode, NumbersFollowTheClassicKeySymbols) {
    const std::pair<const char*, int> cases[] = {
        {"Escape", 27}, {"Return", 13}, {"Space", 32}, {"Alpha0", 48}, {"Alpha9", 57}, {"A", 97}, {"Z", 122},
        {"Up", 273},    {"Down", 274},  {"Right", 275}, {"Left", 276},  {"F1", 282},    {"F12", 293},
        {"Keypad0", 256}, {"Keypad9", 265},
        {"RightShift", 303}, {"LeftShift", 304}, {"LeftControl", 306},
    };
    // The optional is dereferenced unchecked, so a name added to this table has to be one that the
    // round trip above covers.
    for (const auto& [name, number] : cases) EXPECT_EQ(static_cast<int>(*keyCodeFromName(name)), number) << name;
}

TEST(KeyCode, NamesThatAreNoKeys) {
    // Near misses of real names: F13 is one past the last function key, F01 pads a valid F1, and
    // "27" is Escape's number written as text.
    for (const char* bad : {"", "a", "AA", "F0", "F13", "F01", "Alpha10", "Alpha", "escape", " A", "27"})
        EXPECT_FALSE(keyCodeFromName(bad)) << '"' << bad << '"';
    EXPECT_FALSE(keyCodeFromNumber(1000));
    EXPECT_FALSE(keyCodeFromNumber(-1));
    // A value with no name still gives text, its number in digits, although the lookup by number
    // refuses that same value.
    EXPECT_EQ(keyCodeName(static_cast<KeyCode>(1000)), "1000");
}
