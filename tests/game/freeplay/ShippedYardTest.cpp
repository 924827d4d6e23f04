// The shipped yard (content/scenes/yard.json) loads strictly without a warning, and each
// machine's on-screen controls, shown together with the HUD as they are while it is driven,
// lie on the 1280 x 720 screen, are what a touch at their centre reaches, overlap nothing shown
// with them and keep off the joysticks' reach.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/ui/AxisButton.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/KeyButton.hpp"
#include "game/freeplay/YardController.hpp"
#include "game/vehicle/TouchJoystick.hpp"
#include "tests/game/gameplay/ShippedRuntime.hpp"

namespace {

TEST(ShippedYard, LoadsStrictlyWithoutAWarning) {
    auto rt = shipped::strictRuntime();
    // Capturing starts after the runtime is built, so the text compared with the empty string
    // below comes from the load alone.
    eng::LogCapture log;
    try {
        rt->loadSceneNow(game::YardController::YardScene);
    } catch (const eng::SceneLoadError& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(log.take(), "");
}

// Returns the first of the three control types found on the object, or null when it has none,
// which makes the caller skip it.
eng::TouchTarget* touchTarget(eng::SceneObject& o) {
    if (auto* t = o.getComponent<eng::Button>()) return t;
    if (auto* t = o.getComponent<eng::KeyButton>()) return t;
    return o.getComponent<eng::AxisButton>();
}

// The HUD as it is while each machine is driven.
const std::vector<std::pair<const char*, std::vector<std::string>>> kDriving = {
    {"backhoe loader", {"/HUD/InPlay", "/HUD/PanelControls", "/HUD/BackhoeControls", "/Sticks/Backhoe"}},
    {"excavator", {"/HUD/InPlay", "/Sticks/Excavator"}},
    {"dump truck", {"/HUD/InPlay", "/HUD/PanelControls", "/HUD/TruckControls"}},
};

TEST(ShippedYard, EachMachinesControlsLieApartOnScreenAndOffTheSticks) {
    auto rt = shipped::strictRuntime();
    rt->screen().width = 1280;
    rt->screen().height = 720;
    rt->loadSceneNow(game::YardController::YardScene);
    // Boxes overlap when their centres are closer than half their summed sizes on both axes. The
    // comparison is strict, so two boxes 100 wide with centres 100 apart share an edge and still
    // pass.
    const auto overlap = [](const eng::Widget::Rect& a, const eng::Widget::Rect& b) {
        const glm::vec2 d = glm::abs(a.centre - b.centre), reach = (a.size + b.size) * 0.5f;
        return d.x < reach.x && d.y < reach.y;
    };
    for (const auto& [machine, shownSets] : kDriving) {
        // One runtime serves all three machines, so the visibility left by the previous pass has
        // to be overwritten: the roots go on first, then each set is switched to what this machine
        // shows. /HUD/Paused is in no machine's list and stays off.
        for (eng::SceneObject* o : rt->scene().objects())
            if (o->transform().parent() == nullptr) o->setActive(true);
        for (const char* set : {"/HUD/InPlay", "/HUD/PanelControls", "/HUD/BackhoeControls", "/HUD/TruckControls", "/HUD/Paused",
                                "/Sticks/Backhoe", "/Sticks/Excavator"}) {
            const bool shown = std::find(shownSets.begin(), shownSets.end(), set) != shownSets.end();
            test::objectAt(*rt, set).setActive(shown);
        }
        test::objectAt(*rt, "/HUD/InPlay/Switch").setActive(true);
        eng::Canvas& hud = test::componentAt<eng::Canvas>(*rt, "/HUD");
        std::vector<std::pair<std::string, eng::Widget::Rect>> boxes;
        for (eng::SceneObject* o : rt->scene().objects()) {
            if (!o->activeInHierarchy() || !o->path().starts_with("/HUD")) continue;
            eng::TouchTarget* t = touchTarget(*o);
            if (!t) continue;
            const eng::Widget::Rect r = *t->canvasRect();
            const glm::vec2 lo = r.centre - r.size * 0.5f, hi = r.centre + r.size * 0.5f;
            // Canvas coordinates have their origin at the screen's centre, so 1280 x 720 spans
            // -640 to 640 and -360 to 360.
            EXPECT_TRUE(lo.x >= -640 && lo.y >= -360 && hi.x <= 640 && hi.y <= 360) << machine << ": " << o->path() << " reaches past the screen";
            EXPECT_EQ(hud.receiverAt(hud.canvasToScreen(r.centre)), o) << machine << ": a touch at " << o->path() << " reaches another object";
            for (const auto& [other, box] : boxes) EXPECT_FALSE(overlap(r, box)) << machine << ": " << o->path() << " overlaps " << other;
            for (game::TouchJoystick* stick : rt->scene().componentsOfType<game::TouchJoystick>()) {
                if (!stick->object().activeInHierarchy()) continue;
                eng::Camera& cam = *stick->object().transform().parent()->getComponent<eng::Camera>();
                const glm::vec3 at = stick->object().transform().position();
                const glm::vec2 c = hud.screenToCanvas(glm::vec2(cam.worldToScreenPoint(at)));
                // The stick lies in the world, so its reach is measured by projecting a second
                // point, shifted along x by the drag radius but at least 1.2, and taking the
                // distance in canvas units.
                const float reach = glm::length(hud.screenToCanvas(glm::vec2(cam.worldToScreenPoint(
                                        at + glm::vec3(std::max(stick->DragRadius, 1.2f), 0, 0)))) - c);
                // Clamping the stick's centre to the box gives the box's closest point: centre (0,
                // 0) against corners (30, 40) and (90, 80) gives (30, 40), 50 away. A centre
                // inside the box gives 0 and fails.
                const glm::vec2 nearest = glm::clamp(c, lo, hi);
                EXPECT_GT(glm::length(nearest - c), reach) << machine << ": " << o->path() << " lies on " << stick->object().path();
            }
            // Added after its own checks, so a box is compared with the earlier ones and not with
            // itself.
            boxes.emplace_back(o->path(), r);
        }
        // If no controls were found, the loop would have nothing to check and would pass, hence a
        // minimum count.
        EXPECT_GE(boxes.size(), 7u) << machine;  // the driving pad, pause and switch at least
    }
}

}  // namespace
