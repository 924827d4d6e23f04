// The four joystick axis channels as the arm joints read them each frame from the store,
// through the player's control pattern. The joysticks write them one frame behind the finger;
// nothing else moves a joint.
#pragma once

#include "engine/store/PrefsStore.hpp"
#include "game/progress/PrefKeys.hpp"
#include "game/vehicle/ArmChannel.hpp"
#include "game/vehicle/ControlPattern.hpp"

namespace game {

// Values by joint, named by the design's channel of that joint ("x" swing, "y" dipper,
// "x1" bucket, "y1" boom): in the default pattern exactly the stored channels.
struct ArmChannels {
    float x = 0.0f;
    float y = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    // The other axis of the stick each of those is on, which gates that joint.
    float xCross = 0.0f;
    float yCross = 0.0f;
    float x1Cross = 0.0f;
    float y1Cross = 0.0f;

    float operator[](ArmChannel c) const;
    float crossOf(ArmChannel c) const;
    // The rest test of the working sound: every channel exactly 0 (the same four in any pattern).
    bool allZero() const { return x == 0.0f && y == 0.0f && x1 == 0.0f && y1 == 0.0f; }
};

// Reads the channels (and the pattern) through keys interned in the store on first use.
class ArmChannelReader {
public:
    // Through the stored control pattern (the excavator's arm, the backhoe).
    ArmChannels read(eng::PrefsStore& prefs);
    // The design's mapping whatever the pattern (the front loader).
    ArmChannels readAsDesigned(eng::PrefsStore& prefs);

private:
    ArmChannels read(eng::PrefsStore& prefs, ControlPattern pattern);
    void intern(eng::PrefsStore& prefs);

    const eng::PrefsStore* store_ = nullptr;
    InternedPref<float> x_, y_, x1_, y1_;
    InternedPref<int> pattern_;
};

}  // namespace game
