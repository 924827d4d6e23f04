// The tweening service: moves and scale pulses of objects over scaled time.
// Runtime advances it in step 6 of each frame, after scheduled calls and sequences.
#pragma once

namespace eng {

class Tween {
public:
    virtual ~Tween() = default;
    // Runtime, step 6: advance every running tween by the frame's scaled time.
    virtual void advance(float scaledDt) {}
    // Runtime, when the scene unloads: drop every tween of the old scene's objects.
    virtual void clear() {}
};

}  // namespace eng
