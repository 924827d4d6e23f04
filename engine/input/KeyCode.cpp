#include "engine/input/KeyCode.hpp"

#include <array>
#include <utility>

namespace eng {
namespace {
struct Named {
    std::string_view name;
    KeyCode key;
};
constexpr std::array<Named, 15> kSpecial{{
    {"None", KeyCode::None},           {"Backspace", KeyCode::Backspace},   {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},       {"Escape", KeyCode::Escape},         {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},       {"Up", KeyCode::Up},                 {"Down", KeyCode::Down},
    {"Right", KeyCode::Right},         {"Left", KeyCode::Left},             {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift}, {"RightControl", KeyCode::RightControl}, {"LeftControl", KeyCode::LeftControl},
}};
}  // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    for (const Named& n : kSpecial)
        if (n.name == name) return n.key;
    if (name == "RightAlt") return KeyCode::RightAlt;
    if (name == "LeftAlt") return KeyCode::LeftAlt;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[5] - '0'));
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    return std::nullopt;
}

std::string keyCodeName(KeyCode key) {
    for (const Named& n : kSpecial)
        if (n.key == key) return std::string(n.name);
    const int k = static_cast<int>(key);
    if (key == KeyCode::RightAlt) return "RightAlt";
    if (key == KeyCode::LeftAlt) return "LeftAlt";
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return std::string(1, static_cast<char>('A' + k - static_cast<int>(KeyCode::A)));
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return "Alpha" + std::to_string(k - static_cast<int>(KeyCode::Alpha0));
    if (k >= static_cast<int>(KeyCode::F1) && k <= static_cast<int>(KeyCode::F12))
        return "F" + std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
    return std::to_string(k);
}

}  // namespace eng
