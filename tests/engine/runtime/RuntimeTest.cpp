// The frame order, when scripts start, error containment, static resets, scene loads and
// persistent objects.
#include <gtest/gtest.h>

#include <thread>

#include "support/EngineFixture.hpp"

using namespace eng;
using nlohmann::json;
using test::journal;

namespace {
// Builds an object with one Recorder. Values in extra are merged over the defaults. A caller that
// passes {} hands in null, not an empty object, and update() accepts only objects, hence the
// check.
json recorderObject(const std::string& name, const std::string& label, json extra = json::object(), bool active = true) {
    json comp = {{"type", "Recorder"}, {"label", label}};
    if (extra.is_object()) comp.update(extra);
    return {{"name", name}, {"active", active}, {"components", json::array({comp})}};
}
json sceneOf(json objects) { return {{"format", 1}, {"objects", std::move(objects)}}; }

// Drops lines that contain the text anywhere, so "Update" also removes FixedUpdate and LateUpdate.
std::vector<std::string> without(const std::vector<std::string>& lines, const std::string& event) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.find(event) == std::string::npos) out.push_back(l);
    return out;
}
// The field is required but is left out of the test's scene, so Update reaches through an empty
// reference.
struct Wired : Script {
    static constexpr const char* TypeName = "Wired";
    Ref<SceneObject> Map;
    void Update() override { Map->setActive(false); }
    static void reflect(Reflector& r) { r.field("Map", &Wired::Map, {.required = true}); }
};
}  // namespace

TEST(Runtime, OneFrameRunsItsStepsInTheDocumentedOrder) {
    auto rt = test::runtimeWith(sceneOf(json::array({recorderObject("A", "a")})));
    auto physics = std::make_unique<test::FakePhysics>();
    rt->setPhysics(std::move(physics));
    auto* a = rt->scene().componentsOfType<test::Recorder>()[0];
    a->schedule("Ping", 0.0f);
    // The script is passed as an argument instead of captured: arguments are kept in the
    // coroutine's frame, while captures would die with the temporary lambda before the sequence
    // resumes.
    a->startSequence("seq", [](test::Recorder* self) -> Sequence {
        co_await nextFrame();
        self->note("seq");
    }(a));
    // Drops what loading wrote, so the list below holds just this frame.
    journal().clear();

    rt->frame(0.02f);  // exactly one fixed step
    // Start comes before the first fixed step, and the call due after 0 s runs before the waiting
    // sequence resumes, both between Update and LateUpdate.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:Start", "a:FixedUpdate", "physics", "a:Update", "a:Ping",
                                                   "a:seq", "a:LateUpdate"}));
    journal().clear();
    rt->frame(0.01f);  // no fixed step this frame
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:Update", "a:LateUpdate"}));
    journal().clear();
    // The 0.01 left over from the previous frame counts: 0.01 + 0.05 makes three steps of 0.02.
    rt->frame(0.05f);  // 0.06 accumulated: three fixed steps
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:FixedUpdate"), 3);
}

TEST(Runtime, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    auto rt = test::runtimeWith(sceneOf(json::array({recorderObject("A", "a")})));
    // This frame is shorter than a step and leaves 0.0167 in hand. The total after the next 60
    // frames is about 1.017 s, or 50.8 steps, so the count of 50 stays clear of a rounding edge.
    rt->frame(1.0f / 60);
    journal().clear();
    for (int i = 0; i < 60; ++i) rt->frame(1.0f / 60);  // one second
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:FixedUpdate"), 50);

    journal().clear();
    rt->time().setTimeScale(0);
    for (int i = 0; i < 10; ++i) rt->frame(1.0f / 60);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:FixedUpdate"), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:Update"), 10);  // Update still runs
    // Scaled time stands still, while the unscaled time below keeps counting for whatever must run
    // during a pause.
    EXPECT_EQ(rt->time().deltaTime(), 0.0f);
    EXPECT_GT(rt->time().unscaledDeltaTime(), 0.0f);

    rt->time().setTimeScale(1);
    rt->frame(5.0f);  // a hitch is clamped to 1/3 s
    // Without the clamp, one frame of 5 s would ask for 250 fixed steps.
    EXPECT_NEAR(rt->time().deltaTime(), 1.0f / 3.0f, 1e-6f);
}

TEST(Runtime, ScriptsShownByAStartStartInTheSameStepAfterThoseWaiting) {
    // Order in the scene: A (shows C), C (hidden), B. C must start after B.
    json objects = json::array({recorderObject("A", "a", {{"showOnStart", "/C"}}), recorderObject("C", "c", {}, false),
                                recorderObject("B", "b")});
    auto rt = test::runtimeWith(sceneOf(objects));
    rt->frame(0.001f);
    // Strips the other callbacks, so only the order of the Start calls is compared.
    const auto starts = without(without(without(journal(), "Update"), "OnEnable"), "Fixed");
    EXPECT_EQ(starts, (std::vector<std::string>{"a:Start", "b:Start", "c:Start"}));
}

TEST(Runtime, HiddenScriptsWaitToStartAndGetEnableAndDisableWhenShownOrHidden) {
    auto rt = test::runtimeWith(sceneOf(json::array({recorderObject("H", "h", {}, false)})));
    rt->frame(0.01f);
    EXPECT_TRUE(journal().empty());
    SceneObject* h = rt->scene().resolvePath("/H");
    h->setActive(true);
    // OnEnable comes at once, inside setActive, while Start waits for the next frame.
    EXPECT_EQ(journal(), std::vector<std::string>{"h:OnEnable"});
    rt->frame(0.01f);
    EXPECT_EQ(journal()[1], "h:Start");
    journal().clear();
    h->setActive(false);
    EXPECT_EQ(journal(), std::vector<std::string>{"h:OnDisable"});
    auto* rec = h->getComponent<test::Recorder>();
    rec->setEnabled(false);  // while hidden: no callback
    h->setActive(true);
    // Still only the earlier OnDisable: showing the object is not enough while the script itself
    // is disabled.
    EXPECT_EQ(journal().size(), 1u);
    rec->setEnabled(true);
    // A script counts as enabled when its object is shown and its own flag is set, so this last
    // change brings the callback.
    EXPECT_EQ(journal().back(), "h:OnEnable");
}

TEST(Runtime, AScriptErrorIsLoggedWithTypeAndPathOncePerFrameAndTheFrameGoesOn) {
    json parent = {{"name", "Levels"},
                   {"children", json::array({recorderObject("Level0", "bad", {{"throwInUpdate", true}})})}};
    auto rt = test::runtimeWith(sceneOf(json::array({parent, recorderObject("Next", "next")})));
    LogCapture log;
    // Two frames, so a script that was switched off after its first error would show up as a
    // missing line in the log and a missing LateUpdate.
    rt->frame(0.01f);
    rt->frame(0.01f);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "next:Update"), 2);
    // The same script still gets its later callback in the frame where its Update threw.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "bad:LateUpdate"), 2);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);  // one per frame
    EXPECT_EQ(lines[0], "ScriptError in Recorder on '/Levels/Level0': boom");
}

TEST(Runtime, MissingReferenceInAScriptIsCaughtLikeAnyError) {
    TypeRegistry types;
    types.add<Wired>();
    Runtime rt(types);
    rt.scenes().addInline(0, "wired", sceneOf(json::array({{{"name", "C"}, {"components", json::array({{{"type", "Wired"}}})}}})));
    LogCapture log;
    // Here the missing field is only logged and the scene still loads, which lets the error below
    // appear when the script uses the reference.
    rt.loadSceneNow(0);  // not strict: a warning
    EXPECT_TRUE(log.contains("Wired.Map: required, but left out"));
    rt.frame(0.01f);
    EXPECT_TRUE(log.contains("ScriptError in Wired on '/C': MissingReference: Wired.Map"));
}

TEST(Runtime, EachNewRuntimePutsStaticFieldsBack) {
    {
        auto rt = test::runtimeWith(sceneOf(json::array({recorderObject("A", "a")})));
        rt->frame(0.01f);
        // Changed away from its initial value, so the reset below is visible.
        test::Recorder::counterStatic = 99;
        EXPECT_TRUE(test::Recorder::lastStarted);
    }
    EXPECT_FALSE(test::Recorder::lastStarted);  // its scene is gone
    // Creating the runtime is enough for the reset; no scene is loaded into it.
    Runtime fresh(test::registry());
    EXPECT_EQ(test::Recorder::counterStatic, 5);
}

TEST(Runtime, SceneLoadsWaitForTheEndOfTheFrameAndKeepPersistentObjects) {
    json facade = recorderObject("Facade", "facade");
    facade["persistent"] = true;
    json menu = sceneOf(json::array({facade, recorderObject("Menu", "menu")}));
    // The second scene brings its own persistent Facade, as happens when a game returns to a scene
    // that defines one. The different label shows which of the two survived.
    json facade2 = recorderObject("Facade", "second-facade");
    facade2["persistent"] = true;
    json play = sceneOf(json::array({facade2, recorderObject("Play", "play")}));
    auto rt = test::runtimeWith(menu);
    rt->scenes().addInline(1, "play", play);
    rt->frame(0.01f);
    Ref<SceneObject> kept = rt->scene().resolvePath("/Facade")->ref();
    Ref<SceneObject> menuObj = rt->scene().resolvePath("/Menu")->ref();

    rt->loadScene(1);
    // loadScene only records the request, so a script can call it in the middle of a frame without
    // its scene vanishing underneath it.
    EXPECT_EQ(rt->scene().index(), 0);  // not yet
    journal().clear();
    rt->frame(0.01f);
    EXPECT_EQ(rt->scene().index(), 1);
    // The handles tell the two apart: the ordinary object is gone, the persistent one is still the
    // same object.
    EXPECT_FALSE(menuObj);
    EXPECT_TRUE(kept);
    EXPECT_EQ(rt->scene().componentsOfType<test::Recorder>().size(), 2u);  // the second facade was dropped
    EXPECT_EQ(rt->scene().roots().front(), kept.get());
    EXPECT_NE(std::find(journal().begin(), journal().end(), "menu:OnDisable"), journal().end());
    journal().clear();
    rt->frame(0.01f);
    // Play starts, but the facade does not start again because it did so in the first scene. It
    // also runs first, as it stands at the front of the roots.
    EXPECT_EQ(without(journal(), "Fixed"), (std::vector<std::string>{"play:Start", "facade:Update", "play:Update",
                                                                     "facade:LateUpdate", "play:LateUpdate"}));
}

TEST(Runtime, ASceneThatDoesNotLoadLeavesTheCurrentOneRunning) {
    auto rt = test::runtimeWith(sceneOf(json::array({recorderObject("A", "a")})));
    rt->scenes().addInline(1, "broken", sceneOf(json::array({{{"name", "X"}, {"components", json::array({{{"type", "Nope"}}})}}})));
    LogCapture log;
    // The request itself does not fail. The error appears when the load is carried out at the end
    // of the frame, and it goes to the log.
    rt->loadScene(1);
    rt->frame(0.01f);
    EXPECT_EQ(rt->scene().index(), 0);
    EXPECT_TRUE(log.contains("broken: /X: unknown component type 'Nope'"));
    // The immediate form has no frame to contain the error, so it throws to its caller.
    EXPECT_THROW(rt->loadSceneNow(7), SceneLoadError);
}

TEST(Runtime, FindByTagAndNameSeesOnlyShownObjects) {
    json hidden = {{"name", "Truck"}, {"tag", "Player"}, {"active", false}};
    // Inner is active itself but lies under an inactive parent, so it counts as hidden.
    json parent = {{"name", "Group"}, {"active", false}, {"children", json::array({{{"name", "Inner"}, {"tag", "Player"}}})}};
    json shown = {{"name", "Truck"}, {"tag", "Player"}};
    auto rt = test::runtimeWith(sceneOf(json::array({hidden, parent, shown})));
    Scene& s = rt->scene();
    EXPECT_EQ(s.findWithTag("Player"), s.roots()[2]);
    EXPECT_EQ(s.findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(s.find("Truck"), s.roots()[2]);
    EXPECT_EQ(s.find("Inner"), nullptr);
    // A full path does not get round the rule: find sees only shown objects, unlike resolvePath.
    EXPECT_EQ(s.find("/Group/Inner"), nullptr);
    // Showing the group is enough to reveal Inner, which adds a second tagged object. The first
    // Truck stays hidden.
    s.roots()[1]->setActive(true);
    EXPECT_EQ(s.findAllWithTag("Player").size(), 2u);
    EXPECT_NE(s.find("/Group/Inner"), nullptr);
}

TEST(Runtime, EventsPostedFromAnotherThreadRunOnTheMainThreadNextFrame) {
    auto rt = test::runtimeWith(test::emptyScene());
    std::thread::id ranOn;
    std::thread worker([&] { rt->post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joined before the check, so the event is surely posted and reading ranOn cannot race with
    // the worker.
    worker.join();
    // A default id stands for no thread, so the event is queued but has not run.
    EXPECT_EQ(ranOn, std::thread::id());
    rt->frame(0.01f);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

namespace {
struct Moves : Script {
    void Update() override {}
};
// Adds one callback and inherits Update from its base; a check that looked only at the class
// itself would miss the inherited one.
struct MovesFurther : Moves {
    void FixedUpdate() override {}
};
}  // namespace

TEST(Runtime, ATypeTakesOnlyTheFrameCallbacksItOrABaseOverrides) {
    // Decided at compile time, one bit per callback. The plain base has none set, so its empty
    // versions do not count as overrides.
    static_assert(Script::frameCallbacksOf<Script>() == 0);
    static_assert(Script::frameCallbacksOf<Moves>() == 1u << kUpdate);
    static_assert(Script::frameCallbacksOf<MovesFurther>() == ((1u << kUpdate) | (1u << kFixedUpdate)));
    // And one that overrides all three still gets them in the frame's order.
    auto rt = test::runtimeWith({{"objects", nlohmann::json::array({{{"name", "A"}, {"components", {{{"type", "Recorder"}}}}}})}});
    // The first frame includes Start, so it is run and cleared away to leave an ordinary frame for
    // the comparison.
    rt->frame(0.02f);
    journal().clear();
    rt->frame(0.02f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}
