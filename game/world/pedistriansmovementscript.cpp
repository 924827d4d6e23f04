// Path follower: the walk step, and what it does with a path it cannot walk.
#include "game/world/pedistriansmovementscript.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "game/world/Gizmopathscript.hpp"

namespace game {

void pedistriansmovementscript::Start() { last_position = transform().position(); }

void pedistriansmovementscript::Update() { walk(time().deltaTime()); }

void pedistriansmovementscript::walk(float dt) {
    // A mover without points stands where it is; the scene is told once, not every frame.
    Gizmopathscript* path = Pathtofollow.get();
    if (!path) return warnOnce("has no path to follow");
    const int count = static_cast<int>(path->path_objs.size());
    if (count == 0) return warnOnce("follows a path with no points");
    // Checked on every step, since the index is a public field and the path's list can be refilled
    // with fewer points.
    if (CurrentWayPointID < 0 || CurrentWayPointID >= count) {
        warnOnce("has waypoint " + std::to_string(CurrentWayPointID) + " outside its path of " +
                 std::to_string(count) + " points; starting from point 0");
        CurrentWayPointID = 0;
    }
    eng::SceneObject* point = path->path_objs[static_cast<std::size_t>(CurrentWayPointID)].get();
    // The index is left alone, so the mover stands still for as long as this point is missing.
    if (!point) return warnOnce("follows a path whose point " + std::to_string(CurrentWayPointID) + " is gone");

    eng::Transform& t = transform();
    const glm::vec3 target = point->transform().position();
    // Measured before the move, so arrival is judged by where the step began: with a reach of 3,
    // going from 3.1 to 2.9 takes the next point only on the following step.
    const float distance = glm::distance(t.position(), target);

    // A step longer than the remaining distance ends on the target. With speed 0 the mover stays
    // put, but the turn below still runs.
    t.setPosition(eng::math::moveTowards(t.position(), target, speed * dt));
    const glm::quat wanted = eng::math::lookRotation(target - t.position(), eng::math::kUp);
    // The product is the share of the remaining turn made now: 5 * 0.02 s gives a tenth, and
    // frames of 0.2 s or longer complete it.
    t.setRotation(eng::math::slerp(t.rotation(), wanted, eng::math::clamp01(roatationspeed * dt)));

    if (distance <= reachDistance) ++CurrentWayPointID;
    // Wrapping here keeps the index valid for the next step; on a path of one point it returns to
    // 0 each time.
    if (CurrentWayPointID >= count) CurrentWayPointID = 0;
}

void pedistriansmovementscript::warnOnce(const std::string& what) {
    // One flag serves all the messages, so after the first problem a different one on the same
    // mover is not logged.
    if (warned_) return;
    warned_ = true;
    eng::log::warning("pedistriansmovementscript on '" + object().path() + "' " + what);
}

void pedistriansmovementscript::reflect(eng::Reflector& r) {
    r.field("Pathtofollow", &pedistriansmovementscript::Pathtofollow, {.required = true});
    r.field("CurrentWayPointID", &pedistriansmovementscript::CurrentWayPointID);
    r.field("speed", &pedistriansmovementscript::speed);
    r.field("reachDistance", &pedistriansmovementscript::reachDistance);
    r.field("roatationspeed", &pedistriansmovementscript::roatationspeed);
    r.field("pathName", &pedistriansmovementscript::pathName);
    r.field("last_position", &pedistriansmovementscript::last_position);
    r.field("current_position", &pedistriansmovementscript::current_position);
}

}  // namespace game
