// The one table of key names and numbers behind both conversions.
#include "engine/input/KeyCode.hpp"

#include <vector>

namespace eng {
namespace {
// One row of the table; a key without a row is refused by both lookups and named by its digits.
struct Named {
    std::string name;
    KeyCode key;
};

// Valid only within a run of consecutive enumerators, such as A to Z.
KeyCode offset(KeyCode first, int n) { return static_cast<KeyCode>(static_cast<int>(first) + n); }

const std::vector<Named>& table() {
    // Built once, on the first call, and shared by the three conversions afterwards.
    static const std::vector<Named> keys = [] {
        std::vector<Named> t = {
            {"None", KeyCode::None},           {"Backspace", KeyCode::Backspace},
            {"Tab", KeyCode::Tab},             {"Return", KeyCode::Return},
            {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},
            {"Delete", KeyCode::Delete},       {"Up", KeyCode::Up},
            {"Down", KeyCode::Down},           {"Right", KeyCode::Right},
            {"Left", KeyCode::Left},           {"RightShift", KeyCode::RightShift},
            {"LeftShift", KeyCode::LeftShift}, {"RightControl", KeyCode::RightControl},
            {"LeftControl", KeyCode::LeftControl}, {"RightAlt", KeyCode::RightAlt},
            {"LeftAlt", KeyCode::LeftAlt},
        };
        // For i = 2 this adds "C" with number 97 + 2 = 99.
        for (int i = 0; i < 26; ++i) t.push_back({std::string(1, static_cast<char>('A' + i)), offset(KeyCode::A, i)});
        // Built with append: GCC 12 warns falsely (-Wrestrict) on literal + to_string.
        for (int i = 0; i < 10; ++i) t.push_back({std::string("Alpha").append(std::to_string(i)), offset(KeyCode::Alpha0, i)});
        for (int i = 0; i < 10; ++i) t.push_back({std::string("Keypad").append(std::to_string(i)), offset(KeyCode::Keypad0, i)});
        // Names count from 1 but offsets from 0: i = 4 gives "F5" with number 282 + 4 = 286.
        for (int i = 0; i < 12; ++i) t.push_back({std::string("F").append(std::to_string(i + 1)), offset(KeyCode::F1, i)});
        return t;
    }();
    return keys;
}
}  // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    for (const Named& n : table())
        if (n.name == name) return n.key;
    return std::nullopt;
}

// Searches the table instead of casting, so a number in a gap, such as 300 between F12 (293) and
// RightShift (303), gives nullopt.
std::optional<KeyCode> keyCodeFromNumber(int number) {
    for (const Named& n : table())
        if (static_cast<int>(n.key) == number) return n.key;
    return std::nullopt;
}

std::string keyCodeName(KeyCode key) {
    for (const Named& n : table())
        if (n.key == key) return n.name;
    // Digits keep an unlisted key printable, but keyCodeFromName does not read them back: "300" is
    // no name in the table.
    return std::to_string(static_cast<int>(key));
}

}  // namespace eng
