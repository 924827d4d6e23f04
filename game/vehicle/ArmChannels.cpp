// Channel reads for the arm joints.
#include "game/vehicle/ArmChannels.hpp"

namespace game {

// Serves the arm joints one snapshot of four joystick values from the progress store, looked up by
// channel; a value outside the enum gives 0.
float ArmChannels::operator[](ArmChannel c) const {
    switch (c) {
        case ArmChannel::x: return x;
        case ArmChannel::y: return y;
        case ArmChannel::x1: return x1;
        case ArmChannel::y1: return y1;
    }
    return 0.0f;
}

ArmChannels ArmChannelReader::read(eng::PrefsStore& prefs) {
    // Interned keys belong to one store, so they are made once and made again when another store
    // is passed.
    if (store_ != &prefs) {
        store_ = &prefs;
        x_ = intern(prefs, keys::x);
        y_ = intern(prefs, keys::y);
        x1_ = intern(prefs, keys::x1);
        y1_ = intern(prefs, keys::y1);
    }
    return {game::read(prefs, x_), game::read(prefs, y_), game::read(prefs, x1_), game::read(prefs, y1_)};
}

}  // namespace game
