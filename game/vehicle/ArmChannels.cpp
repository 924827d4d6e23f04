// Channel reads for the arm joints.
#include "game/vehicle/ArmChannels.hpp"

namespace game {

float ArmChannels::operator[](ArmChannel c) const {
    switch (c) {
        case ArmChannel::x: return x;
        case ArmChannel::y: return y;
        case ArmChannel::x1: return x1;
        case ArmChannel::y1: return y1;
    }
    // Reached only by a value outside the four enumerators; 0 reads as a stick at rest.
    return 0.0f;
}

float ArmChannels::crossOf(ArmChannel c) const {
    switch (c) {
        case ArmChannel::x: return xCross;
        case ArmChannel::y: return yCross;
        case ArmChannel::x1: return x1Cross;
        case ArmChannel::y1: return y1Cross;
    }
    return 0.0f;
}

// Interns all five keys once per store: the same store address returns at once, and a different
// one replaces every handle.
void ArmChannelReader::intern(eng::PrefsStore& prefs) {
    if (store_ == &prefs) return;
    store_ = &prefs;
    x_ = game::intern(prefs, keys::x);
    y_ = game::intern(prefs, keys::y);
    x1_ = game::intern(prefs, keys::x1);
    y1_ = game::intern(prefs, keys::y1);
    pattern_ = game::intern(prefs, keys::ControlPattern);
}

ArmChannels ArmChannelReader::read(eng::PrefsStore& prefs) {
    intern(prefs);
    return read(prefs, controlPatternOf(game::read(prefs, pattern_)));
}

// Passing ISO keeps the stored pattern out of the result, though its key is interned with the
// rest.
ArmChannels ArmChannelReader::readAsDesigned(eng::PrefsStore& prefs) {
    intern(prefs);
    return read(prefs, ControlPattern::ISO);
}

ArmChannels ArmChannelReader::read(eng::PrefsStore& prefs, ControlPattern pattern) {
    // Must stay in ArmChannel's enumerator order, because value() indexes it by the enum's number:
    // y1 is 3, so it reads stored[3].
    const float stored[4] = {game::read(prefs, x_), game::read(prefs, y_), game::read(prefs, x1_), game::read(prefs, y1_)};
    auto value = [&](ArmChannel c) { return stored[static_cast<int>(c)]; };
    ArmChannels ch;
    float* byJoint[4] = {&ch.x, &ch.y, &ch.x1, &ch.y1};
    float* crossByJoint[4] = {&ch.xCross, &ch.yCross, &ch.x1Cross, &ch.y1Cross};
    // Here j is the joint and physical the axis that drives it. Were physical y1 for joint y, ch.y
    // would take stored[3] and ch.yCross the other axis of that same stick.
    for (int j = 0; j < 4; ++j) {
        const ArmChannel physical = physicalChannel(pattern, static_cast<ArmChannel>(j));
        *byJoint[j] = value(physical);
        *crossByJoint[j] = value(otherAxisOnStick(physical));
    }
    return ch;
}

}  // namespace game
