// The keys that push the excavator's joysticks, read from content/input/keyboard.json:
// {"axes": {"x": {"negative": "J", "positive": "L"}, "y": {...}, "x1": {...}, "y1": {...}}}.
// Axes are named after the channels their joystick publishes: "x" and "y" the primary one,
// "x1" and "y1" the secondary one. The keys move the joystick's stick as a game controller's
// stick does (the primary the left stick, the secondary the right), so every vehicle part
// sees them as it sees a finger. Key names are those of scene files; an axis may leave a
// direction out.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/KeyCode.hpp"
#include "frontend/view/InputMappingFile.hpp"

namespace frontend {

class KeyboardMappingError : public InputMappingError {
public:
    using InputMappingError::InputMappingError;
};

struct KeyPair {
    eng::KeyCode negative = eng::KeyCode::None;
    eng::KeyCode positive = eng::KeyCode::None;
    bool operator==(const KeyPair&) const = default;
};

struct KeyboardMapping {
    // In this order: "x", "y", "x1", "y1".
    static constexpr std::array<const char*, 4> kAxisNames{"x", "y", "x1", "y1"};
    std::array<KeyPair, 4> axes{};
};

// Throws KeyboardMappingError naming `label` and the entry: an unknown field or axis, a key
// name that is no key, a value of the wrong type, a key bound twice.
KeyboardMapping parseKeyboardMapping(const nlohmann::json& doc, const std::string& label);
// Also for a file that is missing or not JSON.
KeyboardMapping loadKeyboardMapping(const std::filesystem::path& file);

}  // namespace frontend
