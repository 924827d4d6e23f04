// Pickup pieces a scenario cannot reach: the frame index of the picture animation and its
// empty case, and the coin flag's life across a scene change and a new run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Image.hpp"
#include "support/GameRun.hpp"
#include "game/pickups/Coinsanimation.hpp"
#include "game/pickups/coinstrigger.hpp"
#include "game/pickups/gifplayer.hpp"

using nlohmann::json;

namespace {

// One row of the table: at `seconds`, with `count` frames shown at `fps`, the index `want` is
// expected.
struct FrameCase {
    double seconds;
    float fps;
    int count;
    int want;
};

// For a time past the first cycle, 7.45 s at 5 fps is 37.25 frames, and 37.25 mod 5 = 2.25 gives
// frame 2. A single frame always gives 0, since anything mod 1 is below 1.
TEST(gifplayer, FrameIndexIsTheWholePartOfTheCycle) {
    const FrameCase cases[] = {
        // 5 frames at 5 fps: each shows for 0.2 s, the cycle repeats every second.
        {0.0, 5, 5, 0}, {0.19, 5, 5, 0}, {0.21, 5, 5, 1}, {0.99, 5, 5, 4}, {1.01, 5, 5, 0}, {7.45, 5, 5, 2},
        // The modulo is taken before truncation: 3 frames at 2.5 fps, t = 1.5 -> 3.75 mod 3 = 0.75.
        {1.5, 2.5f, 3, 0}, {1.0, 2.5f, 3, 2},
        {123.0, 5, 1, 0}};
    for (const FrameCase& c : cases)
        EXPECT_EQ(game::gifplayer::frameAt(c.seconds, c.fps, c.count), c.want) << c.seconds << " s at " << c.fps;
}

const eng::TypeRegistry& types() { return test::gameRegistry(); }

// Has no Coinsanimation, so a coin taken here raises the flag with nothing in the scene to use it
// up.
json pickupScene() {
    return {{"format", 1},
            {"objects",
             {{{"name", "Car"}, {"components", {{{"type", "BoxCollider"}}}}},
              {{"name", "Coin"}, {"tag", "coin"}, {"components", {{{"type", "coinstrigger"}}}}}}}};
}

// The HUD object is its own sound source: `coinssounds` points back at /HUD, whose AudioSource
// does not play by itself.
json hudScene() {
    return {{"format", 1},
            {"objects",
             {{{"name", "HUD"},
               {"components",
                {{{"type", "AudioSource"}, {"playOnAwake", false}},
                 {{"type", "Coinsanimation"}, {"animobject", "/HUD/Picture"}, {"coinsicon", "/HUD/Icon"}, {"coinssounds", "/HUD"}}}},
               {"children", {{{"name", "Picture"}, {"components", {{{"type", "Image"}}}}}, {{"name", "Icon"}}}}}}}};
}

TEST(Coinsanimation, ACoinTakenWithoutHeadsUpIsCountedInTheNextSceneButNotTheNextRun) {
    {
        // Scoped so that this run is destroyed before the next one is built.
        eng::Runtime rt(types());
        rt.scenes().addInline(0, "road", pickupScene());
        rt.scenes().addInline(1, "hud", hudScene());
        rt.loadSceneNow(0);
        rt.frame(1.0f / 60);
        eng::Collider& car = *rt.scene().resolvePath("/Car")->getComponent<eng::Collider>();
        // The trigger is called by hand, so the car and the coin need not touch.
        rt.scene().componentsOfType<game::coinstrigger>().at(0)->OnTriggerEnter(car);
        rt.frame(1.0f / 60);
        EXPECT_TRUE(game::Coinsanimation::coinscollection);
        // The coin is only pending at this point: the flag is up but the saved count has not
        // moved.
        EXPECT_EQ(rt.prefs().getInt("lvlcoins", 0), 0);

        rt.loadSceneNow(1);
        rt.frame(1.0f / 60);
        EXPECT_FALSE(game::Coinsanimation::coinscollection);
        // The prefs belong to the runtime, not to a scene, so the count is read from the same
        // store after the scene change.
        EXPECT_EQ(rt.prefs().getInt("lvlcoins", 0), 1);
        EXPECT_TRUE(rt.scene().resolvePath("/HUD/Picture")->activeSelf());

        game::Coinsanimation::coinscollection = true;  // left pending when this run ends
    }
    eng::Runtime next(types());
    // Checked straight after construction, with no scene loaded and no frame run, so the reset has
    // to come from building the runtime and not from a component starting up.
    EXPECT_FALSE(game::Coinsanimation::coinscollection);
}

TEST(gifplayer, WithoutFramesItWarnsOnceAndLeavesTheImage) {
    eng::LogCapture log;
    eng::Runtime rt(types());
    rt.scenes().addInline(0, "gif", json{{"format", 1},
                                         {"objects",
                                          {{{"name", "Spark"},
                                            {"components", {{{"type", "Image"}, {"sprite", "still"}}, {{"type", "gifplayer"}}}}}}}});
    rt.loadSceneNow(0);
    // Five frames, so a warning given on each one would be counted five times.
    for (int i = 0; i < 5; ++i) rt.frame(0.1f);
    int warnings = 0;
    // Each matching line adds 1, as the comparison's bool converts to an int.
    for (const std::string& line : log.lines()) warnings += line.find("gifplayer on '/Spark' has no frames") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(log.contains("ScriptError"));
    EXPECT_EQ(rt.scene().resolvePath("/Spark")->getComponent<eng::Image>()->sprite.name, "still");
}

}  // namespace
