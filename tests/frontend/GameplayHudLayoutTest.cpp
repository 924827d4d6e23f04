// The shipped gameplay HUD's layout in each state a player meets (the objective, in play on the
// route, log and driving levels, an intro, pause, help, both outcomes), at 16:9, 4:3 and 21:9:
// every shown widget lies on the screen and overlaps no widget it is not part of, nor (but on
// 4:3, see below) a shown joystick's reach; every touch control is what a touch at its centre reaches; every text fits
// its box at its own size in the HUD's font, never broken inside a word, on a backing of its own.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TouchTarget.hpp"
#include "frontend/ui/HudFont.hpp"
#include "frontend/view/HudLayout.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/vehicle/TouchJoystick.hpp"
#include "platform/PlatformServices.hpp"
#include "support/CanvasLayout.hpp"
#include "support/GameModule.hpp"
#include "support/SceneAccess.hpp"
#include "tests/game/menu/AdsTestGame.hpp"

namespace {

const eng::TypeRegistry& types() {
    static const eng::TypeRegistry r = test::gameTypes();
    return r;
}

// The gameplay scene on one level, played up to the state under test.
struct ShippedGameplay {
    std::unique_ptr<eng::Runtime> runtime = std::make_unique<eng::Runtime>(types());
    std::unique_ptr<platform::PlatformServices> services = std::make_unique<platform::PlatformServices>(
        *runtime, test::adTestSettings(), std::make_unique<platform::RecordingUrlLauncher>());

    explicit ShippedGameplay(int level) {
        const char* root = std::getenv("CONSTRUCTSIM_ROOT");
        const std::filesystem::path projectRoot = root ? root : ".";
        runtime->scenes().setRoot(projectRoot);
        test::gameModule().stage(*runtime, projectRoot);
        runtime->prefs().setInt("LevelSelected", level);
        runtime->loadSceneNow(1);
    }
    ~ShippedGameplay() { services.reset(); }  // before the runtime it serves

    game::GameController& controller() { return test::componentAt<game::GameController>(*runtime, "/GameController"); }
    bool shown(const std::string& path) { return test::objectAt(*runtime, path).activeInHierarchy(); }
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) runtime->frame(1.0f / 60.0f);
    }
    // Through the intro, if any, to the objective panel, and on into play.
    void toObjective() {
        for (int i = 0; i < 20 * 60 && !shown("/HUD/Objective"); ++i) runtime->frame(1.0f / 60.0f);
        ASSERT_TRUE(shown("/HUD/Objective"));
    }
    void toPlay() {
        toObjective();
        controller().StartGame();
        play(1.0f);
        ASSERT_TRUE(shown("/HUD/InPlay"));
    }
};

struct State {
    const char* what;
    int level;
    std::function<void(ShippedGameplay&)> reach;
};

const State kStates[] = {
    {"level 0's intro, with its skip button", 0, [](ShippedGameplay& g) { g.play(1.0f); }},
    {"the objective panel", 2, [](ShippedGameplay& g) { g.toObjective(); }},
    {"in play on the route, with the collision counter", 2, [](ShippedGameplay& g) { g.toPlay(); }},
    {"in play on the log level, with its hint and progress bar", 5, [](ShippedGameplay& g) { g.toPlay(); }},
    {"in play driving the excavator", 7, [](ShippedGameplay& g) { g.toPlay(); }},
    {"in play holding the truck in its zone, with the fill indicator", 0, [](ShippedGameplay& g) {
         g.toPlay();
         test::objectAt(*g.runtime, "/HUD/Loading").setActive(true);
     }},
    {"paused", 2, [](ShippedGameplay& g) {
         g.toPlay();
         g.controller().Pause();
     }},
    {"help", 5, [](ShippedGameplay& g) {
         g.toPlay();
         g.controller().Help();
     }},
    {"level complete", 2, [](ShippedGameplay& g) {
         g.toPlay();
         game::GameController::comptri = true;
         g.play(3.0f);
         ASSERT_TRUE(g.shown("/HUD/Complete"));
     }},
    {"level failed", 2, [](ShippedGameplay& g) {
         g.toPlay();
         game::GameController::failtri = true;
         g.play(3.0f);
         ASSERT_TRUE(g.shown("/HUD/Failed"));
     }},
};

struct ScreenSize {
    const char* name;
    int width, height;
    // The joysticks stand at fixed places on their own camera, which keeps its height, while
    // the canvas fits the width on screens narrower than 16:9: there the sticks grow over the
    // driving row and the controls toggle, which no placement on the canvas can avoid.
    bool sticksApart;
};
const ScreenSize kScreens[] = {{"16:9", 1280, 720, true}, {"4:3", 1024, 768, false}, {"21:9", 2520, 1080, true}};

struct Shown {
    eng::Widget* widget;
    test::ScreenBox box;
};

// Every enabled widget of a shown object on an enabled canvas.
std::vector<Shown> shownWidgets(eng::Runtime& rt) {
    std::vector<Shown> out;
    for (eng::SceneObject* o : rt.scene().objects()) {
        if (!o->activeInHierarchy()) continue;
        for (eng::Widget* w : o->getComponents<eng::Widget>()) {
            if (w->enabled() && w->canvas() && w->canvas()->enabled()) out.push_back({w, test::screenBoxOf(*w)});
        }
    }
    return out;
}

struct Disc {
    std::string what;
    glm::vec2 centre;  // screen pixels
    float radius;
};

// Each shown joystick's reach on the screen: its drag radius, at least its drawn base.
std::vector<Disc> joystickReaches(eng::Runtime& rt) {
    std::vector<Disc> out;
    for (game::TouchJoystick* stick : rt.scene().componentsOfType<game::TouchJoystick>()) {
        if (!stick->object().activeInHierarchy()) continue;
        const eng::Camera& cam = *stick->object().transform().parent()->getComponent<eng::Camera>();
        const glm::vec3 at = stick->object().transform().position();
        const glm::vec2 c = glm::vec2(cam.worldToScreenPoint(at));
        const glm::vec2 edge = glm::vec2(cam.worldToScreenPoint(at + glm::vec3(std::max(stick->DragRadius, 1.2f), 0, 0)));
        out.push_back({stick->object().path(), c, glm::length(edge - c)});
    }
    return out;
}

bool onDisc(const test::ScreenBox& b, const Disc& d) {
    return glm::length(glm::clamp(d.centre, b.lo, b.hi) - d.centre) < d.radius;
}

std::string nameOf(const eng::Widget& w) { return w.object().path() + " (" + w.typeInfo().name + ")"; }

TEST(ShippedGameplayHud, EveryStateIsLaidOutApartOnScreenAndReadableAtEveryAspect) {
    const frontend::HudTextMetrics font;
    for (const State& state : kStates) {
        SCOPED_TRACE(state.what);
        game::GameController::comptri = game::GameController::failtri = false;
        ShippedGameplay game(state.level);
        state.reach(game);
        if (::testing::Test::HasFatalFailure()) return;

        for (const ScreenSize& screen : kScreens) {
            SCOPED_TRACE(screen.name);
            game.runtime->screen().width = screen.width;
            game.runtime->screen().height = screen.height;
            const std::vector<Shown> widgets = shownWidgets(*game.runtime);
            const std::vector<Disc> sticks = screen.sticksApart ? joystickReaches(*game.runtime) : std::vector<Disc>{};
            ASSERT_GE(widgets.size(), 3u);

            for (size_t i = 0; i < widgets.size(); ++i) {
                const eng::Widget& w = *widgets[i].widget;
                const test::ScreenBox& box = widgets[i].box;
                EXPECT_TRUE(test::onScreen(box, game.runtime->screen())) << nameOf(w) << " reaches past the screen: "
                                                                         << test::describe(box);
                for (size_t j = i + 1; j < widgets.size(); ++j) {
                    const eng::Widget& v = *widgets[j].widget;
                    if (test::partOf(w.object(), v.object()) || test::partOf(v.object(), w.object())) continue;
                    EXPECT_FALSE(test::overlap(box, widgets[j].box)) << nameOf(w) << " overlaps " << nameOf(v);
                }
                for (const Disc& d : sticks) EXPECT_FALSE(onDisc(box, d)) << nameOf(w) << " lies on " << d.what << "'s reach";

                if (dynamic_cast<const eng::TouchTarget*>(&w) && w.object().getComponent<eng::TouchTarget>() == &w) {
                    const eng::SceneObject* hit = test::touchedAtCentreOf(w);
                    EXPECT_EQ(hit, &w.object()) << nameOf(w) << ": a touch at its centre reaches "
                                                << (hit ? hit->path() : std::string("nothing"));
                }

                const auto* text = dynamic_cast<const eng::Text*>(&w);
                if (!text || text->text.empty()) continue;
                // Laid out in canvas units, where the box and the font size are authored.
                const auto size = glm::abs(text->canvasRect()->size);
                const float pixels = static_cast<float>(text->fontSize);
                const frontend::TextLayout layout = frontend::layoutText(text->text, pixels, size, font.width());
                EXPECT_TRUE(layout.fits && layout.pixels == pixels)
                    << nameOf(w) << " \"" << text->text << "\" does not fit its " << size.x << " x " << size.y << " box at "
                    << pixels << " (it would be drawn at " << layout.pixels << ")";
                bool backed = false;
                for (const Shown& s : widgets) {
                    backed = backed || (dynamic_cast<const eng::Image*>(s.widget) && test::partOf(w.object(), s.widget->object()) &&
                                        test::contains(s.box, box));
                }
                EXPECT_TRUE(backed) << nameOf(w) << " \"" << text->text << "\" has no backing of its own under it";
            }
        }
    }
}

// The controls toggle shows which way it stands: it starts on its "shown" picture (1) while the
// driving set is on screen, turns to its "hidden" picture (0) as the set goes, and back; the
// two are different pictures on file.
TEST(ShippedGameplayHud, TheControlsToggleShowsWhetherTheDrivingSetIsHidden) {
    ShippedGameplay game(2);
    game.toPlay();
    game::GameController& gc = game.controller();
    const eng::Image& face = test::componentAt<eng::Image>(*game.runtime, "/HUD/ControlSwitchButton");
    ASSERT_EQ(gc.Controlexaswitchimg.size(), 2u);
    EXPECT_EQ(face.activeSprite(), gc.Controlexaswitchimg[1]);
    ASSERT_TRUE(game.shown("/Controls/TruckControls"));
    gc.DrivingControls();
    EXPECT_FALSE(game.shown("/Controls/TruckControls"));
    EXPECT_EQ(face.activeSprite(), gc.Controlexaswitchimg[0]);
    gc.DrivingControls();
    EXPECT_TRUE(game.shown("/Controls/TruckControls"));
    EXPECT_EQ(face.activeSprite(), gc.Controlexaswitchimg[1]);

    const char* root = std::getenv("CONSTRUCTSIM_ROOT");
    const std::filesystem::path projectRoot = root ? root : ".";
    std::ifstream in(projectRoot / test::gameModule().catalogue);
    const nlohmann::json sprites = nlohmann::json::parse(in).at("sprites");
    const std::string hidden = sprites.at(gc.Controlexaswitchimg[0].name).value("file", "");
    const std::string shown = sprites.at(gc.Controlexaswitchimg[1].name).value("file", "");
    EXPECT_NE(hidden, shown);
    for (const std::string& file : {hidden, shown}) EXPECT_TRUE(std::filesystem::is_regular_file(projectRoot / file)) << file;
}

}  // namespace
