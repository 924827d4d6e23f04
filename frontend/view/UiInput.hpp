// What a panel UI (the explorer's) needs of the mouse and keyboard since its last frame, as
// plain data: the sdl back end fills it from events, the ui back end hands it to Dear ImGui.
// A press and release between two frames still counts as a press for one frame, so a quick
// click is never lost.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <glm/glm.hpp>

namespace frontend {

// The keys a text field and a list need.
enum class UiKey { Tab, Left, Right, Up, Down, PageUp, PageDown, Home, End, Delete, Backspace, Enter, Escape, A, C, V, X, Y, Z, Count };

struct UiInput {
    static constexpr std::size_t kButtons = 3;  // left, right, middle
    static constexpr std::size_t kKeys = static_cast<std::size_t>(UiKey::Count);

    glm::vec2 mouse{-1.0f, -1.0f};  // window pixels from the top-left; negative: outside
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> pressed{};  // went down since the last frame
    float wheel = 0.0f;                    // notches since the last frame, up positive
    std::array<bool, kKeys> keysHeld{};
    std::array<bool, kKeys> keysPressed{};
    bool ctrl = false, shift = false, alt = false;
    std::string text;  // typed since the last frame, UTF-8

    void press(std::size_t button) { held[button] = pressed[button] = true; }
    void release(std::size_t button) { held[button] = false; }
    void pressKey(UiKey k) { keysHeld[index(k)] = keysPressed[index(k)] = true; }
    void releaseKey(UiKey k) { keysHeld[index(k)] = false; }
    // After a frame has seen it all.
    void frameSeen() {
        pressed = {};
        keysPressed = {};
        wheel = 0.0f;
        text.clear();
    }
    static std::size_t index(UiKey k) { return static_cast<std::size_t>(k); }
};

}  // namespace frontend
