// Tween requests, the replace/drop rule, and stepping in scaled time.
#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"

namespace eng {

// Compares what was asked for, not progress such as elapsed or delayLeft. Floats must match
// exactly; the object is left out because running() has already matched it.
bool Tween::Job::sameRequest(const Job& o) const {
    return kind == o.kind && target == o.target && seconds == o.seconds && settings.ease == o.settings.ease &&
           settings.delaySeconds == o.settings.delaySeconds && settings.loop == o.settings.loop;
}

bool Tween::moveXY(SceneObject& object, glm::vec2 target, float seconds, TweenSettings settings) {
    // The zero z is only a filler: apply never reads it for this kind, and being constant it
    // cannot make two equal requests differ.
    return request(Job{object.ref(), Kind::MoveXY, glm::vec3(target, 0.0f), seconds, settings});
}

bool Tween::move(SceneObject& object, glm::vec3 target, float seconds, TweenSettings settings) {
    return request(Job{object.ref(), Kind::Move, target, seconds, settings});
}

bool Tween::scalePulse(SceneObject& object, glm::vec3 amount, float secondsPerLeg, TweenSettings settings) {
    return request(Job{object.ref(), Kind::Pulse, amount, secondsPerLeg, settings});
}

// Move and MoveXY share one place per object, so either replaces the other, while a pulse runs
// beside them.
bool Tween::request(Job job) {
    SceneObject& object = *job.object;
    job.delayLeft = std::max(job.settings.delaySeconds, 0.0f);
    if (Job* old = running(object, job.isMove())) {
        if (old->sameRequest(job)) return false;
        // Stopping comes before the new job is added, so a replaced pulse has restored the rest
        // scale by the time the new one reads its start value.
        stop(*old);
        std::erase_if(jobs_, [](const Job& j) { return j.done; });
    }
    jobs_.push_back(std::move(job));
    return true;
}

// The pointer leads into jobs_ and is good only until a job is added or erased.
Tween::Job* Tween::running(const SceneObject& object, bool move) {
    for (Job& j : jobs_)
        if (!j.done && j.isMove() == move && j.object.get() == &object) return &j;
    return nullptr;
}

const Tween::Job* Tween::running(const SceneObject& object, bool move) const {
    return const_cast<Tween*>(this)->running(object, move);
}

bool Tween::isMoving(const SceneObject& object) const { return running(object, true) != nullptr; }
bool Tween::isPulsing(const SceneObject& object) const { return running(object, false) != nullptr; }

void Tween::cancel(SceneObject& object) {
    for (Job& j : jobs_)
        if (!j.done && j.object.get() == &object) stop(j);
    // Erased after the loop, as erasing inside it would shift the jobs being walked.
    std::erase_if(jobs_, [](const Job& j) { return j.done; });
}

// Before a pulse has begun, its from is still zero, and writing that back would shrink the object
// to nothing.
void Tween::stop(Job& job) {
    // A pulse cut short would leave the object swollen; put it back to its rest scale.
    if (job.kind == Kind::Pulse && job.begun)
        if (SceneObject* o = job.object.get()) o->transform().setLocalScale(job.from);
    job.done = true;
}

void Tween::advance(float scaledDt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(scaledDt > 0.0f)) return;
    // Indexes, not iterators: nothing below adds jobs, but keep the loop obviously safe.
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        Job& j = jobs_[i];
        if (j.done) continue;
        if (!j.object) {
            j.done = true;
            continue;
        }
        step(j, scaledDt);
    }
    std::erase_if(jobs_, [](const Job& j) { return j.done; });
}

// Spends the delay first, then takes the start value once, then places the object from total
// elapsed time.
void Tween::step(Job& job, float dt) {
    if (job.delayLeft > 0.0f) {
        if (dt < job.delayLeft) {
            job.delayLeft -= dt;
            return;
        }
        // With 0.25 s of delay left and a 1 s step, 0.75 s goes into the motion.
        dt -= job.delayLeft;  // the rest of the frame already counts as motion
        job.delayLeft = 0.0f;
    }
    SceneObject& object = *job.object;
    if (!job.begun) {
        job.begun = true;
        job.from = job.kind == Kind::Pulse ? object.transform().localScale() : object.transform().position();
    }
    const bool pingPong = job.settings.loop == TweenLoop::PingPong;
    const float legs = job.kind == Kind::Pulse ? 2.0f : 1.0f;  // a pulse goes up and back
    if (job.seconds <= 0.0f) {  // no time: land at once (an endless loop of nothing ends)
        // Share 0 is a pulse's rest scale and share 1 a move's destination, so both end exactly
        // there whatever the last step was.
        apply(job, object, job.kind == Kind::Pulse ? 0.0f : 1.0f);
        job.done = true;
        return;
    }
    job.elapsed += dt;
    // A pulse with 0.5 s legs ends at 1 s, a move of 0.5 s at 0.5 s.
    if (!pingPong && job.elapsed >= legs * job.seconds) {
        apply(job, object, job.kind == Kind::Pulse ? 0.0f : 1.0f);
        job.done = true;
        return;
    }
    // One full cycle is two legs: with 2 s legs, 4.5 s wraps to 0.5 s.
    if (pingPong) job.elapsed = std::fmod(job.elapsed, 2.0f * job.seconds);  // keeps precision
    // With 2 s legs, 3.5 s elapsed gives leg 1 and t 0.75; that is the way back, so the curve is
    // read at 0.25.
    const float leg = std::floor(job.elapsed / job.seconds);
    const float t = (job.elapsed - leg * job.seconds) / job.seconds;
    // The way back plays the curve in reverse, so both legs mirror each other.
    const bool back = static_cast<int>(leg) % 2 == 1;
    apply(job, object, applyEase(job.settings.ease, back ? 1.0f - t : t));
}

// Works from the stored start value, not the last position, so rounding does not build up over
// frames. A share above 1, as the spring curve gives, carries past the target.
void Tween::apply(Job& job, SceneObject& object, float share) {
    Transform& t = object.transform();
    switch (job.kind) {
        case Kind::Move: t.setPosition(job.from + (job.target - job.from) * share); break;
        case Kind::MoveXY: {
            // Position is read afresh so that z changes made elsewhere during the move survive.
            glm::vec3 p = t.position();
            p.x = job.from.x + (job.target.x - job.from.x) * share;
            p.y = job.from.y + (job.target.y - job.from.y) * share;
            t.setPosition(p);
            break;
        }
        case Kind::Pulse: t.setLocalScale(job.from + job.target * share); break;
    }
}

}  // namespace eng
