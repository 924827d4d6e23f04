// The game's frame loop and the owner of every engine service, at the top of the engine:
// it wires time, input, scene loading, physics, store and tween. One Runtime is one run of
// the game: creating one resets every script's static fields, so a process can run many
// independent games in a row. Its objects live in its own handle table, so another runtime
// alive at the same time never finds them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HandleTable.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneHost.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/runtime/ContactDelivery.hpp"
#include "engine/scene/AssetCatalog.hpp"
#include "engine/scene/SceneRegistry.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "engine/time/Scheduler.hpp"
#include "engine/time/SequenceRunner.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/TouchLayer.hpp"

namespace eng {

class TypeRegistry;
class PrefsStore;
class PhysicsWorld;
class Tween;

struct RuntimeOptions {
    std::uint64_t seed = 1;
    // realtimeSinceStartup; empty = the sum of the frame times passed to frame().
    std::function<double()> realtimeClock;
    // Required references left out and arrays of the wrong size fail a scene load.
    bool strict = false;
};

class Script;

class Runtime : public SceneHost {
public:
    explicit Runtime(const TypeRegistry& types, RuntimeOptions options = {});
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // One frame; `realDt` is the real time since the previous frame in seconds.
    void frame(float realDt);

    // --- services -----------------------------------------------------------------------
    Runtime& runtime() override { return *this; }
    HandleTable& handles() override { return handles_; }
    OriginTable& origins() override;
    Time& time() override { return time_; }
    Random& random() { return random_; }
    VirtualInput& input() { return input_; }
    Screen& screen() override { return screen_; }
    PrefsStore& prefs() { return *prefs_; }
    Tween& tween() { return *tween_; }
    PhysicsWorld* physics() override { return physics_.get(); }
    TouchLayer& touchLayer() override { return touchLayer_; }
    Scheduler& scheduler() { return scheduler_; }
    SequenceRunner& sequences() { return sequences_; }
    SceneRegistry& scenes() { return scenes_; }
    AssetCatalog& assets() override { return assets_; }
    const TypeRegistry& types() const override { return types_; }
    const RuntimeOptions& options() const { return options_; }

    void setPrefs(std::unique_ptr<PrefsStore> prefs);
    void setPhysics(std::unique_ptr<PhysicsWorld> physics);
    // Where a physics world hands its contacts (a back end made for this runtime needs it).
    ContactSink& contacts() { return contacts_; }

    // --- scenes ---------------------------------------------------------------------------
    bool hasScene() const { return scene_ != nullptr; }
    Scene& scene();
    // At the end of this frame (step 8).
    void loadScene(int index) { pendingLoad_ = index; }
    // Now, between frames (start-up, tools). Throws SceneLoadError; the old scene stays.
    void loadSceneNow(int index);
    // The errors of loadScene() requests that failed since the last call. The game logs them
    // and keeps its scene; the scenario runner stops on them.
    std::vector<std::string> takeFailedLoads() { return std::exchange(failedLoads_, {}); }

    // --- other threads --------------------------------------------------------------------
    // Thread-safe; `event` runs on the main thread in step 1 of the next frame.
    void post(std::function<void()> event);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- the script guard (guarded() comes from SceneHost) ----------------------------------
    void reportScriptError(const Component& c, std::string_view what) override;
    // Runs a named operation with its argument, as a button or a scheduled call does.
    void callOp(Component& c, const OpInfo& op, const OpArg& arg);

    // A script that became shown and enabled before its first Start(); it starts in step 2.
    void waitForStart(Script& s);

private:
    void startPending();
    void fixedSteps();
    void performSceneLoad(int index);
    void deliverEvents();
    template <class Fn>
    void forEachRunning(FrameCallback which, Fn&& fn);

    const TypeRegistry& types_;
    RuntimeOptions options_;
    // First in, last out: every object of this runtime lives in it.
    HandleTable handles_;
    Time time_;
    Random random_;
    VirtualInput input_;
    TouchLayer touchLayer_;
    Screen screen_;
    AssetCatalog assets_;
    SceneRegistry scenes_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Tween> tween_;
    ScriptContacts contacts_{*this};
    std::unique_ptr<PhysicsWorld> physics_;
    Scheduler scheduler_;
    SequenceRunner sequences_;
    std::unique_ptr<Scene> scene_;
    std::vector<Ref<Component>> waitingForStart_;
    std::optional<int> pendingLoad_;
    std::vector<std::string> failedLoads_;
    double accumulator_ = 0.0;
    bool quitRequested_ = false;

    std::mutex eventsMutex_;
    std::vector<std::function<void()>> events_;

    std::int64_t errorFrame_ = -1;
    std::set<std::pair<std::uint32_t, std::string>> errorsThisFrame_;
};

}  // namespace eng
