// The arm joint rule and the constants of the dipper, boom and bucket.
#include "game/vehicle/ArmJoint.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"

namespace game {

namespace joints {
// Dipper and boom: pushing up lowers the angle; their cross bands are open.
const JointSettings dipper{ArmChannel::y, {-0.5, 0.5, false}, 15.0f, 30.0f, 290.0f,
                       {+1.0f, -1.0f, {287.0f, 293.0f, 291.0f}}, {-1.0f, +1.0f, {30.0f, 33.0f, 29.0f}}};
const JointSettings boom{ArmChannel::y1, {-0.5, 0.5, false}, 15.0f, 30.0f, 340.0f,
                     {+1.0f, -1.0f, {337.0f, 343.0f, 341.0f}}, {-1.0f, +1.0f, {30.0f, 33.0f, 29.0f}}};
// Bucket: pushing left rolls it out (and dumps); its band is closed and reaches 0.6 above.
const JointSettings bucket{ArmChannel::x1, {-0.5, 0.6, true}, 25.0f, 70.0f, 300.0f,
                       {-1.0f, -1.0f, {297.0f, 303.0f, 301.0f}}, {+1.0f, +1.0f, {70.0f, 73.0f, 69.0f}}};
}  // namespace joints

namespace {

float wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

// How far the joint may turn before it passes the far edge of the band it heads into.
float reachToFarEdge(float a, const JointDirection& dir) {
    return dir.turnSign < 0.0f ? wrap360(a - dir.snap.low) : wrap360(dir.snap.high - a);
}

// A clamped step stops this far short of the far edge, so rounding keeps it inside the band.
constexpr float kEdgeMargin = 0.001f;

}  // namespace

bool JointSettings::applies(const JointDirection& d, const ArmChannels& ch) const {
    const float v = ch[drive];
    const bool signHolds = d.driveSign > 0.0f ? v > 0.0f : v < 0.0f;
    return signHolds && band.contains(ch.crossOf(drive));
}

DirectionResult runJointDirection(eng::Transform& joint, const JointSettings& settings, const JointDirection& dir,
                                  const ArmChannels& ch, float dt, eng::SceneObject& sound) {
    DirectionResult r;
    if (!settings.applies(dir, ch)) return r;
    r.applied = true;

    const float a = joint.localEulerAngles().x;
    if (settings.motionAllowed(a)) {
        float step = settings.rate * dt;
        const float reach = reachToFarEdge(a, dir);
        if (step > reach) step = std::fmax(reach - kEdgeMargin, 0.0f);
        joint.rotate({dir.turnSign * step, 0.0f, 0.0f});
        sound.setActive(true);
        r.turned = true;
    }

    if (dir.snap.contains(joint.localEulerAngles().x)) {
        joint.setLocalEulerAngles({dir.snap.setTo, 0.0f, 0.0f});
        r.snapped = true;
    }
    return r;
}

void restTest(const ArmChannels& ch, eng::SceneObject& sound) {
    if (ch.allZero()) sound.setActive(false);
}

void runJoint(eng::Transform& joint, const JointSettings& settings, const ArmChannels& ch, float dt, eng::SceneObject& sound) {
    runJointDirection(joint, settings, settings.first, ch, dt, sound);
    restTest(ch, sound);
    runJointDirection(joint, settings, settings.second, ch, dt, sound);
}

}  // namespace game
