#include "engine/runtime/Runtime.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/tween/Tween.hpp"

namespace eng {

Runtime::Runtime(const TypeRegistry& types, RuntimeOptions options)
    : types_(types),
      options_(std::move(options)),
      random_(options_.seed),
      prefs_(std::make_unique<PrefsStore>()),
      tween_(std::make_unique<Tween>()),
      scheduler_(*this),
      sequences_(*this) {
    types_.resetStatics();
    time_.setClock(options_.realtimeClock);
    physics_ = makePhysicsWorld(contacts_);
}

Runtime::~Runtime() {
    sequences_.clear();
    scheduler_.clear();
    if (scene_) {
        scene_->destroyAll();
        scene_.reset();
    }
    if (prefs_) prefs_->flush();
}

void Runtime::setPrefs(std::unique_ptr<PrefsStore> prefs) { prefs_ = std::move(prefs); }
void Runtime::setPhysics(std::unique_ptr<PhysicsWorld> physics) { physics_ = std::move(physics); }

OriginTable& Runtime::origins() { return types_.origins(); }

Scene& Runtime::scene() {
    if (!scene_) throw std::logic_error("no scene is loaded");
    return *scene_;
}

// The frame, in this order (what each step reads -> what it changes):
//  0. time: the real frame time -> deltaTime = min(realDt, 1/3 s) x timeScale, clocks.
//  1. events queued by other threads (ad networks) run on this thread.
//  2. Start() of every script that became shown and enabled, in scene order; scripts that a
//     Start() shows start in the same step, after those already waiting.
//  3. fixed steps while the accumulator of scaled time holds 0.02 s: FixedUpdate() of every
//     running script, then one physics step with its contact callbacks.
//  4. input written for this frame becomes visible; then the touch layer routes the touches
//     to the canvas controls: fresh touches press buttons and key and axis controls, lifted
//     ones click, and the keys and axes the controls hold join this frame's input.
//  5. Update() of every running script, in scene order.
//  6. scheduled calls that came due (due order, ties in request order), then timed
//     sequences that came due, then tweens advance by the scaled frame time.
//  7. LateUpdate() of every running script.
//  8. removals take effect; a requested scene load replaces the scene; the store flushes.
// A running script is started, shown in effect and enabled. Script errors are logged by
// guarded() and never stop the frame.
void Runtime::frame(float realDt) {
    time_.beginFrame(realDt);
    deliverEvents();
    if (scene_) {
        startPending();
        fixedSteps();
        input_.beginFrame();
        touchLayer_.route(*scene_, input_);
        forEachRunning(kUpdate, [](Script& s) { s.Update(); });
        scheduler_.runDue(time_.time());
        sequences_.runDue();
        tween_->advance(time_.deltaTime());
        forEachRunning(kLateUpdate, [](Script& s) { s.LateUpdate(); });
        scene_->flushRemovals();
    } else {
        input_.beginFrame();
    }
    if (pendingLoad_) performSceneLoad(*pendingLoad_);
    if (prefs_->dirty()) prefs_->flush();
}

template <class Fn>
void Runtime::forEachRunning(FrameCallback which, Fn&& fn) {
    // Only the scripts whose type overrides this callback, in scene order. Scripts added
    // meanwhile wait for the next pass; removals wait for the end of the frame.
    scene_->callbacks(which).forEach([&](Component& c) {
        auto& s = static_cast<Script&>(c);
        if (s.started_ && s.enabled() && s.objectShown()) guarded(s, [&] { fn(s); });
    });
}

void Runtime::waitForStart(Script& s) { waitingForStart_.emplace_back(&s); }

void Runtime::startPending() {
    std::vector<Ref<Component>> round;
    std::vector<Script*> starting;
    for (int pass = 0; pass < 1000; ++pass) {
        if (waitingForStart_.empty()) return;
        round.swap(waitingForStart_);
        waitingForStart_.clear();
        starting.clear();
        for (const Ref<Component>& r : round) {
            auto* s = static_cast<Script*>(r.get());
            if (!s) continue;
            // Shown again later, it waits again.
            s->waitingForStart_ = false;
            if (!s->started_ && s->attached() && !s->object().removalPending() && s->isActiveAndEnabled())
                starting.push_back(s);
        }
        std::sort(starting.begin(), starting.end(), [](const Script* a, const Script* b) {
            if (&a->object() != &b->object()) return Scene::before(a->object(), b->object());
            const auto& comps = a->object().components();
            for (const auto& c : comps) {
                if (c.get() == a) return true;
                if (c.get() == b) return false;
            }
            return false;
        });
        starting.erase(std::unique(starting.begin(), starting.end()), starting.end());
        for (Script* s : starting) {
            if (s->started_ || !s->isActiveAndEnabled()) continue;
            s->started_ = true;
            guarded(*s, [s] { s->Start(); });
        }
    }
    log::error("Start() kept showing new scripts for 1000 rounds; the rest start next frame");
}

void Runtime::fixedSteps() {
    if (time_.timeScale() <= 0.0f) return;
    accumulator_ += time_.deltaTime();
    constexpr double step = Time::kFixedDeltaTime;
    // The tolerance keeps 1/60-s frames from losing a step to rounding.
    while (accumulator_ >= step - 1e-9) {
        accumulator_ -= step;
        time_.setInFixedStep(true);
        forEachRunning(kFixedUpdate, [](Script& s) { s.FixedUpdate(); });
        if (physics_) {
            try {
                physics_->step(Time::kFixedDeltaTime);
            } catch (const std::exception& e) {
                log::error(std::string("physics step failed: ") + e.what());
            }
        }
        time_.setInFixedStep(false);
        if (time_.timeScale() <= 0.0f) {
            accumulator_ = 0.0;
            break;
        }
    }
}

void Runtime::post(std::function<void()> event) {
    std::lock_guard lock(eventsMutex_);
    events_.push_back(std::move(event));
}

void Runtime::deliverEvents() {
    std::vector<std::function<void()>> events;
    {
        std::lock_guard lock(eventsMutex_);
        events.swap(events_);
    }
    for (auto& e : events) {
        try {
            e();
        } catch (const std::exception& ex) {
            log::error(std::string("event handler failed: ") + ex.what());
        }
    }
}

void Runtime::reportScriptError(const Component& c, std::string_view what) {
    if (errorFrame_ != time_.frameCount()) {
        errorFrame_ = time_.frameCount();
        errorsThisFrame_.clear();
    }
    if (!errorsThisFrame_.emplace(c.handleIndex(), std::string(what)).second) return;
    log::error("ScriptError in " + std::string(c.typeName()) + " on '" + c.object().path() + "': " + std::string(what));
}

void Runtime::callOp(Component& c, const OpInfo& op, const OpArg& arg) { eng::callOp(*this, c, op, arg); }

void Runtime::performSceneLoad(int index) {
    pendingLoad_.reset();
    try {
        loadSceneNow(index);
    } catch (const SceneLoadError& e) {
        for (const auto& line : e.errors()) log::error(line);
        log::error("scene " + std::to_string(index) + " did not load; the current scene stays");
        failedLoads_.push_back("scene " + std::to_string(index) + " does not load: " + e.what());
    }
}

void Runtime::loadSceneNow(int index) {
    const SceneSource* source = scenes_.find(index);
    if (!source) throw SceneLoadError({"no scene is registered under index " + std::to_string(index)});
    std::set<std::string, std::less<>> persistentNames;
    if (scene_)
        for (SceneObject* r : scene_->persistentRoots()) persistentNames.insert(r->name());

    SceneLoader loader(types_, assets_, options_.strict);
    loader.setPrefabRoot(scenes_.root());
    SceneLoader::Result loaded = loader.load(*source, *this, index, persistentNames);

    if (scene_) {
        auto kept = scene_->takePersistent();
        scene_->destroyAll();
        scene_.reset();
        tween_->clear();
        if (physics_) physics_->sceneUnloaded();
        loaded.scene->adoptPersistent(std::move(kept));
    }
    scene_ = std::move(loaded.scene);
    scene_->activate(loaded.created);
    prefs_->flush();
}

}  // namespace eng
