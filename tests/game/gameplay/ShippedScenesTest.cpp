// The game's own scenes load in strict mode with every asset in the catalogue: no error, no
// warning, no placeholder; the gameplay scene holds, for each level, the script its dispatch
// row names, and lays its on-screen driving controls out apart and within reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "ShippedRuntime.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/ui/AxisButton.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/KeyButton.hpp"
#include "game/gameplay/LevelDispatch.hpp"
#include "game/vehicle/TouchJoystick.hpp"
#include "support/SceneAccess.hpp"

using shipped::strictRuntime;

TEST(ShippedScenes, BothLoadStrictlyWithoutAWarning) {
    for (int index : {0, 1}) {
        auto rt = strictRuntime();
        // Capturing starts after the runtime is built, so only messages from the scene load itself
        // count against the scene.
        eng::LogCapture log;
        try {
            rt->loadSceneNow(index);
        } catch (const eng::SceneLoadError& e) {
            // FAIL leaves the test function at once, so when the menu fails to load the gameplay
            // scene is not tried.
            FAIL() << "scene " << index << ":\n" << e.what();
        }
        EXPECT_EQ(log.take(), "") << "scene " << index;
    }
}

TEST(ShippedScenes, EachLevelCarriesTheScriptItsDispatchRowNames) {
    auto rt = strictRuntime();
    rt->loadSceneNow(1);
    for (int level = 0; level < 20; ++level) {
        eng::SceneObject* o = rt->scene().resolvePath("/Levels/Level" + std::to_string(level));
        ASSERT_NE(o, nullptr) << level;
        const std::string want = game::LevelDispatch::of(rt->types()).row(level)->script;
        bool found = false;
        for (const auto& c : o->components()) found = found || c->typeInfo().name == want;
        EXPECT_TRUE(found) << "Level" << level << " lacks " << want;
    }
}

// The driving sets' on-screen controls at the 1280 x 720 reference: each lies on the screen,
// is what a touch at its centre reaches, and overlaps no other control, no in-play HUD button
// and no joystick's reach shown with it.
TEST(ShippedScenes, DrivingControlsAreApartOnScreenAndReachedByATouch) {
    auto rt = strictRuntime();
    rt->screen().width = 1280;
    rt->screen().height = 720;
    rt->loadSceneNow(1);
    eng::Canvas& hud = test::componentAt<eng::Canvas>(*rt, "/HUD");
    test::objectAt(*rt, "/HUD/InPlay").setActive(true);
    using Box = std::pair<std::string, eng::Widget::Rect>;
    const auto overlap = [](const eng::Widget::Rect& a, const eng::Widget::Rect& b) {
        const glm::vec2 d = glm::abs(a.centre - b.centre), reach = (a.size + b.size) * 0.5f;
        return d.x < reach.x && d.y < reach.y;
    };
    std::vector<Box> hudButtons;
    for (const char* p : {"/HUD/InPlay/Pause", "/HUD/InPlay/Help", "/HUD/InPlay/View", "/HUD/ControlSwitchButton"})
        hudButtons.emplace_back(p, *test::componentAt<eng::Button>(*rt, p).canvasRect());

    for (const char* set : {"/Controls/TruckControls", "/Controls/ExcavatorControls"}) {
        eng::SceneObject& controls = test::objectAt(*rt, set);
        controls.setActive(true);
        std::vector<Box> boxes;
        for (eng::SceneObject* o : rt->scene().objects()) {
            if (!o->activeInHierarchy() || !o->path().starts_with(set)) continue;
            eng::TouchTarget* t = o->getComponent<eng::KeyButton>();
            if (!t) t = o->getComponent<eng::AxisButton>();
            if (!t) continue;
            const eng::Widget::Rect r = *t->canvasRect();
            const glm::vec2 lo = r.centre - r.size * 0.5f, hi = r.centre + r.size * 0.5f;
            EXPECT_TRUE(lo.x >= -640 && lo.y >= -360 && hi.x <= 640 && hi.y <= 360) << o->path() << " reaches past the screen";
            eng::Canvas& canvas = *t->canvas();
            const glm::vec2 centre = canvas.canvasToScreen(r.centre);
            EXPECT_EQ(hud.receiverAt(centre), nullptr) << o->path() << " lies under a HUD widget";
            EXPECT_EQ(canvas.receiverAt(centre), o) << o->path() << ": a touch at its centre reaches another object";
            for (const Box& b : boxes) EXPECT_FALSE(overlap(r, b.second)) << o->path() << " overlaps " << b.first;
            for (const Box& b : hudButtons) EXPECT_FALSE(overlap(r, b.second)) << o->path() << " overlaps " << b.first;
            for (game::TouchJoystick* stick : rt->scene().componentsOfType<game::TouchJoystick>()) {
                if (!stick->object().activeInHierarchy()) continue;
                // The stick's reach (its drag radius, at least the drawn base) in canvas units.
                eng::Camera& cam = *stick->object().transform().parent()->getComponent<eng::Camera>();
                const glm::vec3 at = stick->object().transform().position();
                const glm::vec2 c = canvas.screenToCanvas(glm::vec2(cam.worldToScreenPoint(at)));
                const float reach = glm::length(canvas.screenToCanvas(glm::vec2(cam.worldToScreenPoint(
                                        at + glm::vec3(std::max(stick->DragRadius, 1.2f), 0, 0)))) - c);
                const glm::vec2 nearest = glm::clamp(c, r.centre - r.size * 0.5f, r.centre + r.size * 0.5f);
                EXPECT_GT(glm::length(nearest - c), reach) << o->path() << " lies on " << stick->object().path();
            }
            boxes.emplace_back(o->path(), r);
        }
        EXPECT_GE(boxes.size(), 5u) << set;  // steering, pedals and the hand brake at least
        controls.setActive(false);
    }
}
