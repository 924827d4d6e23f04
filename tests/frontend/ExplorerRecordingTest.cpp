// The explorer never changes a recorded session: a session played with it opened, paused,
// stepped and closed records what the same session records with it closed, and both replay
// headless to their end; the edits made with it go into the recording as the steps that
// make them, so the replay reaches the same end.
#include <gtest/gtest.h>

#include <SDL.h>


#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scenario/SessionRecorder.hpp"
#include "support/VirtualDisplay.hpp"
#include "tests/frontend/ExplorerWindow.hpp"

using nlohmann::json;

namespace {

struct Recorded {
    json document;
    glm::vec3 loaderAt{0.0f};
};

// What the explorer does in a session: nothing, a look with the game held, or edits.
enum class Use { Closed, LookedAndHeld, Edited };

void untilFrame(test::ExplorerWindow& w, std::int64_t frame) {
    for (int guard = 0; w.frames() < frame && guard < 1000; ++guard) w.turn();
    ASSERT_EQ(w.frames(), frame);
}

void gameKey(test::ExplorerWindow& w, Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    w.push(e);
}

// The yard played for 120 frames of 1/60 s with the horn key held from frame 60 to 90, and
// the explorer used from frame 10 on as `use` says.
Recorded play(Use use) {
    test::ExplorerWindow w;
    eng::SessionRecorder recorder(test::windowModule().recordedPrefs, "the yard, explored");
    w.loop.afterFrame = [&](eng::Runtime& r, float dt) { recorder.frame(r.input(), dt); };
    w.explorer.onEdit = [&](const json& step) { recorder.acted(step); };
    recorder.begin(w.runtime, 0);
    w.start();
    untilFrame(w, 10);
    if (use != Use::Closed) {
        w.key(SDLK_F1);
        w.click("search");
        w.type("load");
        w.click("tree:/Yard/Loader");
        w.click("pause");
        w.turn(5);
        w.click("step");
        w.turn(3);
        w.click("step");
        w.turn(3);
        if (use == Use::Edited) {
            w.enter("field:pedistriansmovementscript.speed", "9");
            w.enter("store:coins", "500");
        }
        w.click("pause");  // runs again
        w.key(SDLK_F1);
    }
    EXPECT_LT(w.frames(), 60) << "the explorer's turns ran into the game's input";
    untilFrame(w, 60);
    gameKey(w, SDL_KEYDOWN, SDLK_SPACE);
    untilFrame(w, 90);
    gameKey(w, SDL_KEYUP, SDLK_SPACE);
    untilFrame(w, 120);
    recorder.finish(w.runtime);
    return {json::parse(recorder.document().dump()), w.runtime.scene().resolvePath("/Yard/Loader")->transform().position()};
}

// Replays `doc` headless with a check of where the loader ended.
test::RunnerOutcome replay(json doc, glm::vec3 loaderAt) {
    doc["steps"].push_back({{"expect", "/Yard/Loader.position"}, {"near", {loaderAt.x, loaderAt.y, loaderAt.z}}, {"tol", 1e-4}});
    return test::runScenario(doc);
}

}  // namespace

TEST(ExplorerRecording, ASessionExploredAndHeldRecordsWhatItRecordsClosed) {
    if (!test::insideVirtualDisplay()) return;
    const Recorded closed = play(Use::Closed);
    const Recorded held = play(Use::LookedAndHeld);
    EXPECT_EQ(held.document, closed.document) << "closed:\n" << closed.document.dump(1) << "\nheld:\n" << held.document.dump(1);
    EXPECT_EQ(held.loaderAt, closed.loaderAt);
    const std::string keys = closed.document["steps"].dump();
    EXPECT_NE(keys.find(R"({"keys":{"Space":"down"}})"), std::string::npos) << "the game's own key was not recorded";
    EXPECT_EQ(keys.find("F1"), std::string::npos) << "the explorer's key reached the game";
    for (const Recorded* r : {&closed, &held}) {
        const test::RunnerOutcome again = replay(r->document, r->loaderAt);
        EXPECT_EQ(again.exit, 0) << again.out;
        EXPECT_EQ(again.failed, 0) << again.out;
        EXPECT_EQ(again.passed, 5) << again.out;
    }
}

TEST(ExplorerRecording, EditsMadeWhileRecordingReplayToTheSameEnd) {
    if (!test::insideVirtualDisplay()) return;
    const Recorded edited = play(Use::Edited);
    const std::string steps = edited.document["steps"].dump();
    EXPECT_NE(steps.find(R"({"set":"/Yard/Loader.pedistriansmovementscript.speed","value":9.0})"), std::string::npos) << steps;
    EXPECT_NE(steps.find(R"({"pref":{"coins":500}})"), std::string::npos) << steps;
    const test::RunnerOutcome again = replay(edited.document, edited.loaderAt);
    EXPECT_EQ(again.exit, 0) << again.out;
    EXPECT_EQ(again.failed, 0) << again.out;
    EXPECT_EQ(again.passed, 5) << again.out;
}
