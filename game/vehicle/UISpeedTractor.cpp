// Speed gauge.
#include "game/vehicle/UISpeedTractor.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/vehicle/SpeedReport.hpp"

namespace game {

namespace {
void receive(float speed, float min, float max) { UISpeedTractor::ShowSpeed(speed, min, max); }
}  // namespace

void UISpeedTractor::Start() {
    thisSpeed = this;
    setSpeedReceiver(&receive);
}

float UISpeedTractor::ShowSpeed(float speed, float min, float max) {
    // An empty or inverted range, or a speed that is not a number, reads as the minimum
    // rather than sending the needle to NaN.
    const float share = (max > min && speed > min) ? (std::min(speed, max) - min) / (max - min) : 0.0f;
    const float angle = minSpeed + share * (maxSpeed - minSpeed);
    if (UISpeedTractor* gauge = thisSpeed.get()) {
        gauge->speed = speed;
        gauge->angle = angle;
        if (gauge->needle) {
            eng::Transform& t = gauge->needle->transform();
            glm::vec3 e = t.localEulerAngles();
            t.setLocalEulerAngles({e.x, e.y, angle});
        }
    }
    return angle;
}

void UISpeedTractor::reflect(eng::Reflector& r) {
    r.field("needle", &UISpeedTractor::needle).field("speed", &UISpeedTractor::speed).field("angle", &UISpeedTractor::angle);
    r.staticField("thisSpeed", &UISpeedTractor::thisSpeed)
        .staticField("minSpeed", &UISpeedTractor::minSpeed, kAngleAtMin)
        .staticField("maxSpeed", &UISpeedTractor::maxSpeed, kAngleAtMax);
    r.staticOp("ShowSpeed", &UISpeedTractor::ShowSpeed);
}

}  // namespace game
