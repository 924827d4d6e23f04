// A keyboard axis shaped as engine input managers do it, so a tap steers a little and a held
// key ramps up: held keys pull the value towards +1 or -1 at `sensitivity` per second,
// with none held it falls back to 0 at `gravity` per second, and pressing the other way
// snaps it to 0 first, so a reversal starts at once.
#pragma once

namespace frontend {

struct KeyAxis {
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;
    float value = 0.0f;

    // `target` is -1, 0 or 1 from the held keys; `dt` the real frame time in seconds.
    void advance(float target, float dt);
};

}  // namespace frontend
