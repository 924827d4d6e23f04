// Which side of the touch-controls layer a finger belongs to once something took it: the
// canvas controls (buttons, key and axis controls) or the touch zones of the game's
// joysticks. A finger held by one side never reaches the other, so a thumb on a joystick
// cannot press the button it slides over, and a press on a button inside a joystick zone
// does not move the stick. Controls of one side may share a finger (two overlapping
// joystick zones both follow it). VirtualInput owns the registry and keeps it in step with
// the touch list: a finger that leaves the list, or whose id starts a new touch, is free.
#pragma once

#include <map>
#include <vector>

#include "engine/input/Touch.hpp"

namespace eng {

enum class TouchOwner { None, Canvas, Zone };

class TouchCaptures {
public:
    TouchOwner ownerOf(int fingerId) const;
    // Takes the finger for `side`; false (and nothing changes) when the other side holds it.
    bool capture(int fingerId, TouchOwner side);
    // Lets the finger go if `side` holds it.
    void release(int fingerId, TouchOwner side);

    // Whether this frame's touch of that finger starts a touch: phase "began" and the
    // finger was not already down in the frame before. A scripted touch list that keeps
    // showing "began" frame after frame is one touch, not a new one each frame.
    bool isFresh(int fingerId) const;

    // VirtualInput, each frame after the touch list is published.
    void beginFrame(const std::vector<Touch>& touches);

private:
    std::map<int, TouchOwner> owners_;
    std::map<int, TouchPhase> lastPhase_;  // the previous frame's phase of each listed finger
    std::vector<int> fresh_;
};

}  // namespace eng
