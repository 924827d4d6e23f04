// The four joystick axis channels as the arm joints read them each frame from the store.
// The joysticks write them one frame behind the finger; nothing else moves a joint.
#pragma once

#include "engine/store/PrefsStore.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

enum class ArmChannel { x, y, x1, y1 };

struct ArmChannels {
    float x = 0.0f;
    float y = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;

    float operator[](ArmChannel c) const;
    // The rest test of the working sound: every channel exactly 0.
    bool allZero() const { return x == 0.0f && y == 0.0f && x1 == 0.0f && y1 == 0.0f; }
};

// Reads the channels through keys interned in the store on first use.
class ArmChannelReader {
public:
    ArmChannels read(eng::PrefsStore& prefs);

private:
    const eng::PrefsStore* store_ = nullptr;
    InternedPref<float> x_, y_, x1_, y1_;
};

}  // namespace game
