// The shipped pause panel: its buttons lie on the panel, apart, each reached by a touch at its
// centre and each bound; Recover's key is a key nothing else of the game takes.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "ShippedRuntime.hpp"

#include "engine/input/KeyCode.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/gameplay/Recovery.hpp"
#include "support/SceneAccess.hpp"

namespace {

using nlohmann::json;

// Checks the shipped scene and content files instead of the small fixture. The layout test loads
// scene 1, opens the pause panel and compares the rectangles of its buttons, using the two helpers
// here, then asks the canvas which object a touch reaches. The key test gathers key codes from the
// content JSON, the gamepad mapping and a fixed list, and expects Recover's key to be in none of
// them.
bool overlap(const eng::Widget::Rect& a, const eng::Widget::Rect& b) {
    const glm::vec2 d = glm::abs(a.centre - b.centre), reach = (a.size + b.size) * 0.5f;
    // Both axes must overlap, and shared edges don't count: two 100-wide buttons with centres 100
    // apart give 100 < 100, which is false.
    return d.x < reach.x && d.y < reach.y;
}

bool inside(const eng::Widget::Rect& inner, const eng::Widget::Rect& outer) {
    const glm::vec2 d = glm::abs(inner.centre - outer.centre);
    // Touching the border still counts as inside: on a 400-wide board, a 100-wide button centred
    // 150 off the middle gives 150 + 50 <= 200.
    return d.x + inner.size.x * 0.5f <= outer.size.x * 0.5f && d.y + inner.size.y * 0.5f <= outer.size.y * 0.5f;
}

TEST(PausePanel, ButtonsLieOnThePanelApartAndEachIsReachedByATouch) {
    auto rt = shipped::strictRuntime();
    // A fixed screen size keeps the canvas-to-screen conversion the same on every run.
    rt->screen().width = 1280;
    rt->screen().height = 720;
    rt->loadSceneNow(1);
    eng::SceneObject& panel = test::objectAt(*rt, "/HUD/Paused");
    panel.setActive(true);
    const eng::Widget::Rect board = *panel.getComponent<eng::Image>()->canvasRect();
    eng::Canvas& hud = test::componentAt<eng::Canvas>(*rt, "/HUD");

    std::vector<std::string> seen;
    std::vector<eng::Widget::Rect> placed;
    for (eng::SceneObject* o : panel.transform().children()) {
        const eng::Button* b = o->getComponent<eng::Button>();
        if (!b) continue;
        const eng::Widget::Rect r = *b->canvasRect();
        EXPECT_TRUE(inside(r, board)) << o->name() << " reaches past the panel";
        // The centre is in canvas units and is converted to a screen point first. The receiver
        // must be the button object itself, so a child or neighbour that catches the touch fails
        // the check.
        EXPECT_EQ(hud.receiverAt(hud.canvasToScreen(r.centre)), o) << o->name() << ": a touch at its centre reaches another object";
        EXPECT_FALSE(b->onClick.empty()) << o->name() << " is bound to nothing";
        // Comparing only with the buttons already placed tests each pair once. seen and placed
        // grow together, so k names the same button in both.
        for (std::size_t k = 0; k < placed.size(); ++k) EXPECT_FALSE(overlap(r, placed[k])) << o->name() << " overlaps " << seen[k];
        seen.push_back(o->name());
        placed.push_back(r);
    }
    // Also catches a panel with no buttons, for which the loop would check nothing. The order is
    // that of the panel's children.
    EXPECT_EQ(seen, (std::vector<std::string>{"Resume", "Recover", "Restart", "MainMenu"}));
}

// Every key a content file names under a key-like field ("key", "KeyFOR_Ladle", "key_cover"),
// Recover's own field aside.
void collectKeys(const json& j, std::set<eng::KeyCode>& out) {
    if (j.is_array()) {
        for (const json& e : j) collectKeys(e, out);
        return;
    }
    // The Recovery object is skipped whole, otherwise its own key would count as taken. contains
    // comes first because indexing a const object by a missing name is undefined.
    if (!j.is_object() || (j.contains("type") && j["type"] == "Recovery")) return;
    for (const auto& [name, value] : j.items()) {
        std::string lower = name;
        // The cast to unsigned char is needed because tolower is undefined for negative values.
        // "KeyFOR_Ladle" becomes "keyfor_ladle" and so matches "key".
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (value.is_string() && lower.find("key") != std::string::npos)
            if (auto k = eng::keyCodeFromName(value.get<std::string>())) out.insert(*k);
        collectKeys(value, out);
    }
}

TEST(PausePanel, RecoverKeyIsTakenByNothingElse) {
    auto rt = shipped::strictRuntime();
    rt->loadSceneNow(1);
    const eng::KeyCode key = rt->scene().componentsOfType<game::Recovery>().at(0)->Key;
    // Without this, a Recovery with no key set could pass, since None is unlikely to be among the
    // taken keys.
    ASSERT_NE(key, eng::KeyCode::None);

    std::set<eng::KeyCode> taken;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped::projectRoot() / "content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        collectKeys(json::parse(in), taken);
    }
    std::ifstream padFile(shipped::projectRoot() / "content/input/gamepad.json");
    const json pad = json::parse(padFile);
    // Here the key names are the values under button names, which need not contain "key", so the
    // scan above can miss them.
    for (const auto& [button, name] : pad["buttons"].items())
        if (auto k = eng::keyCodeFromName(name.get<std::string>())) taken.insert(*k);
    // The desktop's driving keys and back key, and the keys the keyboard arm controls take.
    using K = eng::KeyCode;
    for (K k : {K::W, K::A, K::S, K::D, K::Up, K::Down, K::Left, K::Right, K::Escape, K::I, K::J, K::K, K::L}) taken.insert(k);
    // None of these three is in the fixed list, so finding them proves that keys were read from
    // the files. An empty scan would otherwise let the final check pass.
    ASSERT_TRUE(taken.count(K::LeftControl) && taken.count(K::G) && taken.count(K::P)) << "the content's keys were not read";

    EXPECT_EQ(taken.count(key), 0u) << eng::keyCodeName(key) << " is taken";
}

}  // namespace
