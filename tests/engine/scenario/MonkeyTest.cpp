// The monkey's checks catch what they are for: a balance lowered with nothing bought, a
// script error; and a sound game passes with the store read back after the run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ScenarioHarness.hpp"
#include "engine/scenario/Monkey.hpp"
#include "engine/scenario/TempFolder.hpp"
#include "engine/store/DataFolderLock.hpp"
#include "engine/ui/Canvas.hpp"

namespace {

using nlohmann::json;

// A shop counter: Spend takes a coin, Buy takes one and hands over the goods.
struct Till : eng::Script {
    static constexpr const char* TypeName = "Till";
    // Breaks the rule the monkey watches: coins go from 1000 to 999 while "bought" stays as it
    // was.
    void Spend() { prefs().setInt("coins", prefs().getInt("coins") - 1); }
    // Both keys change within one call, so a check made between frames sees the lower balance
    // together with the purchase that explains it.
    void Buy() {
        Spend();
        prefs().setInt("bought", prefs().getInt("bought") + 1);
    }
    // These names are what a button's "onClick" gives as its "op"; an operation left out here
    // could not be reached from the scene.
    static void reflect(eng::Reflector& r) {
        r.op("Spend", &Till::Spend);
        r.op("Buy", &Till::Buy);
    }
};

// Built once, on the first call, and kept until the program ends, because each RunnerConfig holds
// only a pointer to it.
const eng::TypeRegistry& monkeyTypes() {
    static const eng::TypeRegistry types = [] {
        eng::TypeRegistry t;
        eng::registerScenarioTypes(t);
        t.add<eng::Canvas>();
        t.add<eng::Button>();
        t.add<Till>();
        return t;
    }();
    return types;
}

// The script and op are wired to the scene's one button; exit and says are what the run must then
// give.
struct Case {
    const char* name;
    const char* script;
    const char* op;
    int exit;
    const char* says;
};

TEST(Monkey, ChecksEveryFrameAndTheReopenedStore) {
    const Case cases[] = {
        {"a purchase", "Till", "Buy", 0, "the reopened store read back all"},
        {"coins lost with nothing bought", "Till", "Spend", 1, "\"coins\" fell from 1000 to 999 with no purchase"},
        {"a script error", "ScenarioProbe", "Fail", 1, "a script error was logged: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no balance or purchase carries over from the case before.
        eng::TempFolder folder;
        const auto scene = folder.path() / "shop.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the runner opens it.
        std::ofstream(scene) << json{
            {"format", 1},
            {"name", "Shop"},
            {"objects",
             {{{"name", "Counter"}, {"components", {{{"type", "Till"}}, {{"type", "ScenarioProbe"}}}}},
              {{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {{{"name", "Button"},
                  {"components",
                   {{{"type", "Button"}, {"onClick", {{{"target", "/Counter"}, {"script", c.script}, {"op", c.op}}}}}}}}}}}}}};
        eng::RunnerConfig config;
        config.types = &monkeyTypes();
        test::HookLog hooks;
        // Holds the log by reference; it is declared in the same pass of the loop and so outlives
        // the run.
        config.makeHooks = [&hooks] { return std::make_unique<test::RecordingHooks>(hooks); };
        config.gameScenes = {{0, scene.string()}};
        config.dataDir = folder.path() / "store";
        eng::MonkeyGame game;
        // The 0 is the scene index under which shop.json is registered in gameScenes.
        game.places = {{"the shop", 0, {}}};
        game.startPrefs = {{"coins", 1000}};
        game.coinsKey = "coins";
        // A rise in "bought" is what excuses a fall in "coins".
        game.purchaseKeys = {"bought"};
        eng::MonkeyOptions options;
        options.seconds = 0.5;
        std::ostringstream out, err;
        EXPECT_EQ(eng::runMonkey(config, game, options, out, err), c.exit) << err.str();
        // The two streams are searched as one, since a pass and a failure need not report on the
        // same one.
        EXPECT_NE((out.str() + err.str()).find(c.says), std::string::npos) << out.str() << err.str();
        if (c.exit == 0) {
            EXPECT_GE(hooks.frames, 100);  // the button was there to press for long enough
        }
    }
}

// Two runs on one folder would flush their balances over each other's.
TEST(Monkey, RefusesADataFolderAnotherGameHolds) {
    eng::TempFolder folder;
    // Holds the folder until the test ends. Being declared after the folder, it is destroyed
    // first, so the lock is released before the folder goes.
    eng::DataFolderLock otherGame(folder.path());
    eng::RunnerConfig config;
    config.types = &monkeyTypes();
    test::HookLog hooks;
    config.makeHooks = [&hooks] { return std::make_unique<test::RecordingHooks>(hooks); };
    config.dataDir = folder.path();
    eng::MonkeyGame game;
    game.places = {{"nowhere", 0, {}}};
    std::ostringstream out, err;
    EXPECT_EQ(eng::runMonkey(config, game, eng::MonkeyOptions{}, out, err), 2);
    // Exit code 2 alone could have another cause, as no scene is registered for place 0; the
    // message ties the refusal to the lock.
    EXPECT_NE(err.str().find("monkey: --data-dir " + folder.path().string() + " is in use by another game"), std::string::npos)
        << err.str();
    // The refusal has to come before the game runs a single frame.
    EXPECT_EQ(hooks.frames, 0);
}

}  // namespace
