// The rule every pitching arm joint of the excavator follows (dipper, boom, bucket): turn at a
// fixed rate while the driving axis is pushed and the cross axis stays in its band, only inside
// the allowed range, and snap back just inside the range when a step lands in a snap band.
#pragma once

#include "game/vehicle/ArmChannels.hpp"

namespace eng {
class Transform;
class SceneObject;
}  // namespace eng

namespace game {

// Angles are the joint's local x Euler angle in degrees, 0 <= a < 360.
struct SnapBand {
    float low;
    float high;
    float setTo;
    bool contains(float a) const { return a >= low && a <= high; }
};

// One of the joint's two directions: it applies while the driving channel has `driveSign`
// (strictly) and turns the joint by turnSign * rate.
struct JointDirection {
    float driveSign;
    float turnSign;
    SnapBand snap;
};

struct CrossBand {
    double low;
    double high;
    bool closed;
    // Widened to double first, so a float just above a decimal bound counts as outside.
    bool contains(float v) const {
        const double d = v;
        return closed ? (d >= low && d <= high) : (d > low && d < high);
    }
};

// `drive` names the joint by its channel in the design's mapping; the band holds the other
// axis of the stick that drives it (in the default pattern the design's cross channel).
struct JointSettings {
    ArmChannel drive;
    CrossBand band;
    float rate;          // degrees per second
    float allowedBelow;  // motion allowed while a < allowedBelow ...
    float allowedAbove;  // ... or a > allowedAbove
    JointDirection first;
    JointDirection second;

    bool motionAllowed(float a) const { return a < allowedBelow || a > allowedAbove; }
    bool applies(const JointDirection& d, const ArmChannels& ch) const;
};

namespace joints {
extern const JointSettings dipper;
extern const JointSettings boom;
extern const JointSettings bucket;
}  // namespace joints

struct DirectionResult {
    bool applied = false;  // the direction's axis and band held
    bool turned = false;   // a step was taken (the working sound was shown)
    bool snapped = false;  // the joint ended in the direction's snap band and was set
};

// One direction of the joint rule for this frame. `dt` is the scaled frame time.
// A step is limited so that it never carries the joint past the far edge of the snap band it
// is heading into: a long frame would otherwise leave the joint where neither direction may
// move it. Steps of up to 3 degrees never reach that limit.
DirectionResult runJointDirection(eng::Transform& joint, const JointSettings& settings, const JointDirection& dir,
                                  const ArmChannels& ch, float dt, eng::SceneObject& sound);

// Both directions and the rest test in between, for joints with nothing else to do.
void runJoint(eng::Transform& joint, const JointSettings& settings, const ArmChannels& ch, float dt, eng::SceneObject& sound);

// Hides the working sound when every channel is exactly 0.
void restTest(const ArmChannels& ch, eng::SceneObject& sound);

}  // namespace game
