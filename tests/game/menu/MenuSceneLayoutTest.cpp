// The shipped menu scene's layout, once the entrance animation has put everything in place:
// every button lies on the 1280 x 720 screen and is what a touch at its centre reaches, with
// its own page open (and, for the top bar, with each page it stands over).
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "platform/PlatformServices.hpp"
#include "support/CanvasLayout.hpp"
#include "support/GameModule.hpp"
#include "support/SceneAccess.hpp"
#include "tests/game/menu/AdsTestGame.hpp"

namespace {

struct ShippedMenu : ::testing::Test, test::GameRun {
    void SetUp() override {
        withServices();
        const char* root = std::getenv("CONSTRUCTSIM_ROOT");
        const std::filesystem::path projectRoot = root ? root : ".";
        runtime->screen().width = 1280;
        runtime->screen().height = 720;
        eng::readAssetCatalog(test::gameModule().catalogue, projectRoot, runtime->assets());
        runtime->scenes().setRoot(projectRoot);
        runtime->scenes().addFile(0, test::gameModule().scenes.at(0));
        runtime->loadSceneNow(0);
        for (int i = 0; i < 5 * 60; ++i) runtime->frame(1.0f / 60.0f);  // the entrance animation ends by 3.5 s
    }
};

// The page a widget belongs to: the canvas child above it.
eng::SceneObject* pageOf(eng::SceneObject& o, const eng::SceneObject& canvas) {
    // Climbs until the parent is the canvas or there is no parent left. A button at
    // /Canvas/LevelPage/Row/Item gives LevelPage; an object outside the canvas, or the canvas
    // itself, gives null.
    eng::SceneObject* p = &o;
    while (p->transform().parent() && p->transform().parent() != &canvas) p = p->transform().parent();
    return p->transform().parent() == &canvas ? p : nullptr;
}

TEST_F(ShippedMenu, EveryButtonIsOnScreenAndTakesATouchAtItsCentreOnItsPage) {
    eng::Canvas& canvas = test::componentAt<eng::Canvas>(*runtime, "/Canvas");
    eng::SceneObject& topBar = test::objectAt(*runtime, "/Canvas/TopBar");
    std::vector<eng::SceneObject*> pages;
    for (eng::SceneObject* c : canvas.object().transform().children()) pages.push_back(c);
    std::map<eng::SceneObject*, bool> authored;
    for (eng::SceneObject* o : runtime->scene().objects()) authored[o] = o->activeSelf();
    const std::vector<std::string> underTopBar = {"/Canvas/MainPage", "/Canvas/Showroom", "/Canvas/LevelPage"};

    int checked = 0;
    for (eng::Button* button : runtime->scene().componentsOfType<eng::Button>()) {
        eng::SceneObject& o = button->object();
        eng::SceneObject* page = pageOf(o, canvas.object());
        ASSERT_NE(page, nullptr) << o.path();
        std::vector<eng::SceneObject*> contexts{page};
        if (page == &topBar) {
            contexts.clear();
            for (const std::string& p : underTopBar) contexts.push_back(&test::objectAt(*runtime, p));
        }
        for (eng::SceneObject* context : contexts) {
            for (eng::SceneObject* p : pages) p->setActive(p == context || p == &topBar);
            for (eng::SceneObject* a = &o; a != &canvas.object(); a = a->transform().parent()) a->setActive(true);

            ASSERT_TRUE(button->canvasRect()) << o.path();
            const test::ScreenBox box = test::screenBoxOf(*button);
            EXPECT_TRUE(test::onScreen(box, runtime->screen())) << o.path() << " reaches past the screen: " << test::describe(box);
            eng::SceneObject* hit = test::touchedAtCentreOf(*button);
            EXPECT_EQ(hit, &o) << o.path() << " with " << context->path() << " open: a touch at its centre reaches "
                               << (hit ? hit->path() : std::string("nothing"));
            ++checked;
            for (auto& [object, active] : authored) object->setActive(active);
        }
    }
    EXPECT_GE(checked, 20);  // the twenty level buttons at least: the scene was searched
}

}  // namespace
