// This frame's input as scripts see it: keys (held, went down, went up), named axes,
// touches and the cursor state. The front end or the scenario runner writes the *next*
// frame's state; Runtime::frame makes it visible in step 4 (beginFrame).
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, y up from the bottom edge
    TouchPhase phase = TouchPhase::Began;
};

class VirtualInput {
public:
    // --- what scripts read (this frame) ---------------------------------------------
    bool getKey(KeyCode key) const { return held_.count(key) > 0; }
    bool getKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool getKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    float getAxis(std::string_view name) const;
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    bool cursorLocked() const { return cursorLocked_; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    // --- what feeders write (next frame) ----------------------------------------------
    void pressKey(KeyCode key);    // goes down next frame and stays held
    void releaseKey(KeyCode key);  // goes up next frame
    void setAxis(std::string_view name, float value);
    void setTouches(std::vector<Touch> touches);

    // Runtime, step 4 of each frame.
    void beginFrame();

private:
    std::set<KeyCode> held_, down_, up_;
    std::set<KeyCode> pendingDown_, pendingUp_;
    std::map<std::string, float, std::less<>> axes_, pendingAxes_;
    std::vector<Touch> touches_, pendingTouches_;
    bool touchesChanged_ = false;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
};

}  // namespace eng
