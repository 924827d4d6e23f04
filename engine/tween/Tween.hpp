// The tweening service: moves and scale pulses of scene objects over scaled game time.
// Scripts reach it through Script::tween(); Runtime advances it in step 6 of each frame,
// after scheduled calls and sequences, and clears it when a scene unloads.
//
// Rules:
// - Moves set the object's *world* position (UI widgets under a canvas at the origin move
//   in canvas units). moveXY moves x and y and leaves z as it is at each step.
// - A scale pulse adds `amount` to the object's local scale and brings it back: one leg up,
//   one leg back, each `secondsPerLeg` long; with ping-pong it repeats without end.
// - A ping-pong move goes to the target and back to where it started, without end.
// - Each object has at most one move and one pulse. A new request of a kind replaces a
//   different one still running (or waiting out its delay) on that object: a move goes on
//   from wherever the object is, a pulse first puts the scale back to its rest value.
//   A request identical to the running one (same target, time, curve, delay and loop) is
//   dropped, so replaying an intro does not restart an endless pulse.
// - The start value is taken when the delay has passed, not at the request.
// - Tweens run whether the object is shown or hidden; a removed object drops its tweens.
// - Scaled time: time scale 0 stops tweens and their delays.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"

namespace eng {

class SceneObject;

enum class TweenLoop { None, PingPong };

struct TweenSettings {
    Ease ease = kDefaultEase;
    float delaySeconds = 0.0f;
    TweenLoop loop = TweenLoop::None;
};

class Tween {
public:
    Tween() = default;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- requests (scripts) -- each returns false when dropped as identical -------------
    bool moveXY(SceneObject& object, glm::vec2 target, float seconds, TweenSettings settings = {});
    bool move(SceneObject& object, glm::vec3 target, float seconds, TweenSettings settings = {});
    bool scalePulse(SceneObject& object, glm::vec3 amount, float secondsPerLeg, TweenSettings settings = {});

    bool isMoving(const SceneObject& object) const;
    bool isPulsing(const SceneObject& object) const;
    // Stops the object's tweens: a move stays where it is, a pulse returns to rest scale.
    void cancel(SceneObject& object);
    std::size_t runningCount() const { return jobs_.size(); }

    // --- runtime side -------------------------------------------------------------------
    // Runtime, step 6: advance every tween by the frame's scaled time, in request order.
    virtual void advance(float scaledDt);
    // Runtime, when the scene unloads: drop every tween.
    virtual void clear() { jobs_.clear(); }

private:
    enum class Kind { Move, MoveXY, Pulse };
    struct Job {
        Ref<SceneObject> object;
        Kind kind;
        glm::vec3 target;  // a move's destination, a pulse's amount
        float seconds;
        TweenSettings settings;
        float delayLeft = 0.0f;
        bool begun = false;
        glm::vec3 from{0.0f};  // a move's start position, a pulse's rest scale
        float elapsed = 0.0f;  // since the motion began
        bool done = false;
        bool isMove() const { return kind != Kind::Pulse; }
        bool sameRequest(const Job& o) const;
    };
    bool request(Job job);
    Job* running(const SceneObject& object, bool move);
    const Job* running(const SceneObject& object, bool move) const;
    static void step(Job& job, float dt);
    static void apply(Job& job, SceneObject& object, float share);
    static void stop(Job& job);

    std::vector<Job> jobs_;
};

}  // namespace eng
