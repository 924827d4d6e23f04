// A key that presses an on-screen button acts exactly when a tap could: once per key press,
// and never while the button is hidden, switched off or not interactable.
#include <gtest/gtest.h>

#include "engine/input/VirtualInput.hpp"
#include "engine/ui/Button.hpp"
#include "support/GameRun.hpp"

namespace {

using nlohmann::json;

// A canvas with one button whose click shows /Shown (a page switch), and the key M on it.
json keyedButton() {
    const json click = {{"target", "/Canvas/Go"}, {"script", "PageSwitch"}, {"op", "Switch"}};
    const json go = {{"name", "Go"},
                     {"components",
                      json::array({{{"type", "PageSwitch"}, {"show", {"/Shown"}}},
                                   {{"type", "Button"}, {"onClick", json::array({click})}},
                                   {{"type", "ButtonKey"}, {"Key", "M"}, {"Target", "."}}})}};
    return test::sceneWith(json::array({{{"name", "Shown"}, {"active", false}},
                                        {{"name", "Canvas"},
                                         {"components", json::array({{{"type", "Canvas"}}})},
                                         {"children", json::array({go})}}}));
}

struct ButtonKeyTest : ::testing::Test, test::GameRun {
    void SetUp() override {
        runtime->scenes().addInline(0, "keyed", keyedButton());
        runtime->loadSceneNow(0);
        frames(1);
    }
    void tapKey() {
        runtime->input().pressKey(eng::KeyCode::M);
        frames(1);
        runtime->input().releaseKey(eng::KeyCode::M);
        frames(1);
    }
    bool shown() { return at("/Shown").activeSelf(); }
};

TEST_F(ButtonKeyTest, TheKeyClicksTheButton) {
    runtime->input().pressKey(eng::KeyCode::M);
    frames(1);
    EXPECT_TRUE(shown());
    at("/Shown").setActive(false);
    frames(3);  // held: one press, one click
    EXPECT_FALSE(shown());
    EXPECT_EQ(log.take().find("ScriptError"), std::string::npos);
}

TEST_F(ButtonKeyTest, AButtonThatCouldNotBeTappedIgnoresItsKey) {
    component<eng::Button>("/Canvas/Go").interactable = false;
    tapKey();
    EXPECT_FALSE(shown());
    component<eng::Button>("/Canvas/Go").interactable = true;
    component<eng::Button>("/Canvas/Go").setEnabled(false);
    tapKey();
    EXPECT_FALSE(shown());
    component<eng::Button>("/Canvas/Go").setEnabled(true);
    at("/Canvas").setActive(false);
    tapKey();
    EXPECT_FALSE(shown());
    at("/Canvas").setActive(true);
    frames(1);
    tapKey();
    EXPECT_TRUE(shown());
}

}  // namespace
