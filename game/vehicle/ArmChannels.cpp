// Channel reads for the arm joints.
#include "game/vehicle/ArmChannels.hpp"

#include "game/progress/PrefKeys.hpp"

namespace game {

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
    if (store_ != &prefs) {
        store_ = &prefs;
        x_ = prefs.intern(keys::x.key);
        y_ = prefs.intern(keys::y.key);
        x1_ = prefs.intern(keys::x1.key);
        y1_ = prefs.intern(keys::y1.key);
    }
    return {prefs.getFloat(x_, keys::x.defaultValue), prefs.getFloat(y_, keys::y.defaultValue),
            prefs.getFloat(x1_, keys::x1.defaultValue), prefs.getFloat(y1_, keys::y1.defaultValue)};
}

}  // namespace game
