// This frame's input as scripts see it: keys (held, went down, went up), named axes,
// touches and the cursor state. Feeders (the desktop front end, the scenario runner) write
// the *next* frame's state; Runtime::frame makes it visible in step 4 (beginFrame), so every
// script of a frame sees the same input.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Gamepad.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/input/Touch.hpp"
#include "engine/input/TouchCaptures.hpp"

namespace eng {

class VirtualInput {
public:
    VirtualInput();

    // --- what scripts read (this frame) ---------------------------------------------
    bool getKey(KeyCode key) const { return held_.count(key) > 0; }
    bool getKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool getKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", or any name a
    // feeder has set. Any other name throws std::invalid_argument ("Input Axis Foo is not
    // setup"), so a misspelt axis shows up as a script error instead of a silent 0.
    float getAxis(std::string_view name) const;
    // A gamepad's stick (0 left, 1 right), each axis -1 .. 1, x right and y up; (0, 0) at
    // rest or without a pad. The joysticks follow it while no finger holds them.
    glm::vec2 padStick(int stick) const;
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range for an index outside 0 .. touchCount() - 1.
    const Touch& getTouch(int index) const;
    // The game controller of this frame (not connected when there is none).
    const Gamepad& gamepad() const { return pad_; }
    // This frame's key changes and the names of every axis, for the session recorder.
    const std::set<KeyCode>& keysDown() const { return down_; }
    const std::set<KeyCode>& keysUp() const { return up_; }
    std::vector<std::string> axisNames() const;

    // The cursor: scripts set it, the front end applies it.
    bool cursorLocked() const { return cursorLocked_; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    // --- what feeders write (seen from the next frame on) -----------------------------
    // Keys: at most one change per key per frame, so a press and release that both arrive
    // between two frames show as "down" in the first and "up" in the second, never lost.
    void pressKey(KeyCode key);    // goes down next frame and stays held
    void releaseKey(KeyCode key);  // goes up next frame
    void releaseAllKeys();         // e.g. the window lost focus
    // An axis value held from the next frame on, until changed (sticks, scripted input).
    void setAxis(std::string_view name, float value);
    // Added to the axis for the next frame only (mouse motion, the wheel): many deltas
    // between two frames add up, and the axis falls back to its held value afterwards.
    void addAxisDelta(std::string_view name, float delta);

    // A gamepad stick held from the next frame on, until changed (the pad counts as
    // plugged in); other indexes are ignored.
    void setPadStick(int stick, glm::vec2 value);

    // Touches, in one of two styles; the style last written wins.
    // (a) A scripted list: exactly these touches, phases as given, from the next frame on
    //     until replaced ([] for none). The scenario runner uses this.
    void setTouches(std::vector<Touch> touches);
    // (b) Finger events with derived phases (the front end): a finger shows "began" in its
    //     first frame, then "moved" in frames after it moved and "stationary" otherwise,
    //     "ended" / "cancelled" for one frame after it lifts, and then leaves the list.
    //     A finger that goes down and up between two frames still shows "began" once.
    //     Events for an id that is not down are ignored.
    void fingerDown(int fingerId, glm::vec2 position);
    void fingerMove(int fingerId, glm::vec2 position);
    void fingerUp(int fingerId, glm::vec2 position);
    void fingerCancel(int fingerId);
    // The controller's whole state from the next frame on, until replaced.
    void setGamepad(Gamepad pad) { pendingPad_ = std::move(pad); }

    // Runtime, step 4 of each frame: the written state becomes this frame's state.
    void beginFrame();

    // --- the touch-controls layer (engine/ui/TouchLayer), right after beginFrame -------
    // The keys the on-screen key controls hold this frame. A key reads held while the
    // keyboard or a control holds it; down and up follow that combined state, so a script
    // cannot tell a control's press from a keyboard's.
    void setControlKeys(std::set<KeyCode> keys);
    // The axes on-screen axis controls drive this frame; each replaces the feeder's value of
    // that axis for this frame. Axes not listed read the feeders' values.
    void setControlAxes(std::map<std::string, float, std::less<>> axes);
    // Which fingers the canvas controls and the joystick zones hold.
    TouchCaptures& captures() { return captures_; }
    const TouchCaptures& captures() const { return captures_; }

private:
    struct Finger {
        int id;
        glm::vec2 position;
        bool shown = false;      // has appeared in a frame (so "began" was seen)
        bool moved = false;      // position changed since the last frame
        bool lifting = false;    // up or cancel arrived, not yet shown
        bool cancelled = false;
        bool finished = false;   // its "ended"/"cancelled" frame was shown: drop next frame
    };
    Finger* liveFinger(int id);
    void useFingers();
    void buildTouchesFromFingers();

    void combineKeys();

    std::set<KeyCode> held_, down_, up_;       // this frame, keyboard and controls combined
    std::set<KeyCode> keyboard_, controlKeys_;  // what each source holds
    std::set<KeyCode> heldBefore_;              // held_ of the frame before
    std::map<std::string, float, std::less<>> controlAxes_;
    TouchCaptures captures_;
    std::vector<std::pair<KeyCode, bool>> pendingKeys_;  // in arrival order; true = press
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, float, std::less<>> pendingAxes_;
    std::map<std::string, float, std::less<>> frameDeltas_, pendingDeltas_;
    std::vector<Touch> touches_, pendingTouches_;
    bool scriptedPending_ = false;
    bool fingersMode_ = false;
    std::vector<Finger> fingers_;  // in touch-down order
    Gamepad pad_, pendingPad_;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
};

}  // namespace eng
