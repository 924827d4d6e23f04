// The menu controller on the shared fixture scene: which handlers click, the upgrade limits
// that the scenarios do not walk, the balance held within its range, and the errors a badly
// wired scene gets.
#include <climits>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/MenuManager.hpp"
#include "platform/PlatformServices.hpp"
#include "support/GameModule.hpp"
#include "tests/game/menu/AdsTestGame.hpp"

namespace {

// Runs the menu controller on a small scene file and presses its buttons by calling handlers by
// name, as the scene's own wiring would. start() stores the given preferences, loads the scene and
// runs one frame; call() then looks a handler up in the type's list and runs it. Results are read
// from the preferences, the coin and error texts, the click sound's play count and the log. The
// path is relative, so the tests must be run from the project's root folder.
constexpr const char* kFixture = "tests/game/menu/fixtures/menu.json";

struct MenuGame : ::testing::Test, test::GameRun {
    MenuGame() { withServices(); }

    // The fixture as scene 0, with `edit` applied to its MenuManager's fields; one frame run.
    void start(const std::map<std::string, int>& prefs = {},
               const std::function<void(nlohmann::json&)>& edit = nullptr) {
        // Stored before the scene loads, because the menu acts on them as it starts: a rewardvdo
        // of 1 is credited during start().
        for (const auto& [key, value] : prefs) runtime->prefs().setInt(key, value);
        if (edit) {
            std::ifstream in(kFixture);
            nlohmann::json scene = nlohmann::json::parse(in);
            // The edit gets the first component of the object named Menu, so the fixture must keep
            // MenuManager first there.
            for (nlohmann::json& o : scene["objects"])
                if (o["name"] == "Menu") edit(o["components"][0]);
            runtime->scenes().addInline(0, kFixture, scene);
        } else {
            runtime->scenes().addFile(0, kFixture);
        }
        runtime->scenes().addInline(1, "gameplay", {{"format", 1}, {"objects", nlohmann::json::array()}});
        runtime->loadSceneNow(0);
        runtime->frame(1.0f / 60.0f);
    }
    game::MenuManager& menu() { return *runtime->scene().componentsOfType<game::MenuManager>().at(0); }
    eng::AudioSource& clickSound() { return *menu().Btnclicksound; }
    int coins() { return runtime->prefs().getInt("coins"); }
    void call(const std::string& op, eng::OpArg arg = {}) {
        const eng::OpInfo* info = menu().typeInfo().op(op);
        // A failed ASSERT leaves only call() and not the test, but it does keep the null info from
        // being used.
        ASSERT_NE(info, nullptr) << op;
        runtime->callOp(menu(), *info, arg);
    }
};

// --- the click sound ---------------------------------------------------------------------------

TEST_F(MenuGame, EveryButtonHandlerClicksExceptTheSilentOnes) {
    // Silent: the mode page, the colour panel, the reward request, the four empty kind
    // handlers and the refresh (no button of its own).
    const std::map<std::string, std::pair<eng::OpArg, bool>> handlers = {
        {"Nextveh", {{}, true}},          {"Previousveh", {{}, true}},    {"Buy", {{}, true}},
        {"select", {{}, true}},           {"calculateprogreebars", {{}, false}},
        {"Upgrade", {{}, true}},          {"updatemenu", {1, true}},      {"buyupgrade", {{}, true}},
        {"Buyyes", {{}, true}},           {"Buyno", {{}, true}},          {"Buyok", {{}, true}},
        {"upgradeback", {{}, true}},      {"buydialogclose", {{}, true}}, {"Colorup", {{}, false}},
        {"SaveColor", {{}, false}},       {"Speedup", {{}, false}},       {"Brakesup", {{}, false}},
        {"engineup", {{}, false}},        {"steerup", {{}, false}},       {"Play", {{}, true}},
        {"Levelselection", {3, true}},    {"GamePlay", {{}, true}},       {"modeselect", {std::string("Levels"), false}},
        {"Nextlevelmap", {{}, true}},     {"Previouslevelmap", {{}, true}}, {"Back", {{}, true}},
        {"Levelsback", {{}, true}},       {"Exit", {{}, true}},           {"No", {{}, true}},
        {"Yes", {{}, true}},              {"Setting", {{}, true}},        {"Settingback", {{}, true}},
        {"Sound", {{}, true}},            {"Music", {{}, true}},          {"Rateus", {{}, true}},
        {"More", {{}, true}},             {"Share", {{}, true}},          {"Rewardedvideo", {{}, true}},
        {"Reward", {{}, false}},
    };
    start({{"coins", 5000}});
    // The handlers run one after another on the same menu, so each starts from the state the
    // earlier ones left. A new handler fails here until the table has a row for it.
    for (const eng::OpInfo& op : menu().typeInfo().ops) {
        SCOPED_TRACE(op.name);
        auto row = handlers.find(op.name);
        ASSERT_NE(row, handlers.end()) << "no row for the handler";
        const auto before = clickSound().playCount();
        call(op.name, row->second.first);
        EXPECT_EQ(clickSound().playCount() > before, row->second.second);
    }
    // Each handler has found its row above, so equal sizes also mean that no row is left over for
    // a handler that is gone.
    EXPECT_EQ(handlers.size(), menu().typeInfo().ops.size());
}

// --- upgrade limits ----------------------------------------------------------------------------

TEST_F(MenuGame, UpgradesStopOneStepPastTheirLimit) {
    // One upgrade track. vehicle counts from 0 while the number in the key counts from 1, so
    // vehicle 5 is stored under Vehspeed6. kind is the argument of updatemenu: 0 speed, 1 engine,
    // 2 brakes, 3 handling.
    struct Case {
        int vehicle;
        int kind;
        const char* key;
        int purchases;
        float last;
    };
    const Case cases[] = {
        {5, 0, "Vehspeed6", 10, 260.0f},  {4, 3, "Vehhandling5", 3, 32.5f}, {1, 3, "Vehhandling2", 2, 24.0f},
        {2, 3, "Vehhandling3", 3, 26.0f}, {3, 1, "velengine4", 3, 4250.0f}, {5, 2, "Vehbreak6", 5, 21000.0f},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Filled up again for each case, so that a refusal comes from the limit and not from lack
        // of coins: the longest track costs 10 x 200 = 2000.
        runtime->prefs().setInt("coins", 100000);
        menu().carindex = c.vehicle;
        // Chooses the kind of upgrade that the Buyyes calls below then buy for the vehicle in
        // carindex.
        call("updatemenu", c.kind);
        int bought = 0;
        for (int i = 0; i < 20; ++i) {
            const int before = coins();
            call("Buyyes");
            // An unchanged balance is how a refused purchase shows. The bound of 20 ends the loop
            // if the limit never takes hold.
            if (coins() == before) break;
            ++bought;
        }
        EXPECT_EQ(bought, c.purchases);
        EXPECT_FLOAT_EQ(runtime->prefs().getFloat(c.key), c.last);
        EXPECT_EQ(coins(), 100000 - 200 * c.purchases);
        EXPECT_EQ(menu().updradeerror->text, "Error: Max upgrade achieved");
    }
}

// --- the balance -------------------------------------------------------------------------------

TEST_F(MenuGame, BalanceStaysWithinRangeAndTheCoinTextFollowsIt) {
    start({{"coins", INT_MAX - 100}, {"rewardvdo", 1}});
    EXPECT_EQ(coins(), INT_MAX);  // the credit is held at the largest balance, not wrapped
    EXPECT_EQ(menu().coins[0]->text, "$ " + std::to_string(INT_MAX));

    // A scene price below 0 would credit the buyer; the result is still held in range.
    menu().vehicleprice[1] = -10;
    // Moves from vehicle 0 to vehicle 1, so the changed price applies and the purchase is stored
    // under vehiclebuy1.
    call("Nextveh");
    call("Buy");
    EXPECT_EQ(coins(), INT_MAX);
    EXPECT_EQ(runtime->prefs().getInt("vehiclebuy1"), 1);

    // A stored balance below 0 buys nothing, not even a free vehicle, and is left as it is.
    runtime->prefs().setInt("coins", -50);
    menu().vehicleprice[2] = 0;
    call("Nextveh");
    call("Buy");
    EXPECT_EQ(coins(), -50);
    EXPECT_EQ(runtime->prefs().getInt("vehiclebuy2"), 0);
    // The balance was changed behind the menu's back, so the text can only follow once a frame has
    // run.
    runtime->frame(1.0f / 60.0f);
    EXPECT_EQ(menu().coins[0]->text, "$ -50");
}

// --- a badly wired scene -------------------------------------------------------------------------

TEST_F(MenuGame, ShortArraysAndMissingFacesAreNamedInTheError) {
    eng::LogCapture log;
    // The capture is already open here, because the missing Button is reported while the scene
    // starts.
    start({}, [](nlohmann::json& m) {
        m["vehicleprice"] = {0, 500};
        m["LevelButton"] = {"/Levels/L0", "/Levels/Map"};
    });
    auto logged = [&](const std::string& part) { return log.contains(part); };
    EXPECT_TRUE(logged("MenuManager.LevelButton[1] '/Levels/Map' has no Button")) << "start-up";

    menu().carindex = 1;
    // Steps from vehicle 1 to 2, the first index past the two prices. The error is logged and the
    // menu goes on, so the next call can be tested on the same scene.
    call("Nextveh");
    EXPECT_TRUE(logged("MenuManager.vehicleprice[2]: the array has 2 entries"));
    call("updatemenu", 7);
    EXPECT_TRUE(logged("MenuManager.updateitemsimages[7]: the array has 4 entries"));
}

}  // namespace
