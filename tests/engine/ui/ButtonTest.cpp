// Buttons: click bindings from scene files, checked at load; clicks only while the button
// is shown, enabled and interactable; a failing handler does not stop the others.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;
using nlohmann::json;
using test::Handler;

namespace {
// A null arg leaves the key out altogether, so binding("Level") describes a binding without an
// argument, not one whose argument is null. The defaults aim at the Handler that menuScene puts on
// /Menu.
json binding(const char* op, json arg = nullptr, const char* target = "/Menu", const char* script = "Handler") {
    json b{{"target", target}, {"script", script}, {"op", op}};
    if (!arg.is_null()) b["arg"] = arg;
    return b;
}

// Places bindings unchanged under the button's onClick, so a caller can also pass a value of the
// wrong shape to test the load errors. The paths /Menu and /Canvas/Play used by the tests come
// from here.
json menuScene(json bindings) {
    return test::sceneOf({{{"name", "Menu"}, {"components", {{{"type", "Handler"}}}}},
                          {{"name", "Canvas"},
                           {"components", {{{"type", "Canvas"}}}},
                           {"children", {{{"name", "Play"}, {"components", {{{"type", "Button"}, {"onClick", bindings}}}}}}}}});
}

// The references reach into the scene owned by rt, which therefore has to be declared first. The
// five bindings cover an integer, no argument, a number written as an integer, a number with a
// fraction, and a string.
struct Buttons : ::testing::Test {
    std::unique_ptr<Runtime> rt = test::serviceRuntime(menuScene(
        {binding("Level", 3), binding("Ping"), binding("Speed", 2), binding("Speed", 0.5), binding("Say", "hi")}));
    Handler& menu = *rt->scene().resolvePath("Menu")->getComponent<Handler>();
    SceneObject& play = *rt->scene().resolvePath("/Canvas/Play");
    Button& button = *play.getComponent<Button>();
};
}  // namespace

TEST_F(Buttons, AClickRunsEveryBindingInOrderWithItsArgument) {
    EXPECT_TRUE(button.click());
    // The recorded text shows the type that arrived: Level gets an integer and prints 3, while
    // Speed gets a floating-point number and prints 2.000000 although the scene says 2.
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"Level3", "Ping", "Speed2.000000", "Speed0.500000", "Sayhi"}));
}

TEST_F(Buttons, OnlyAShownEnabledInteractableButtonTakesClicks) {
    // Each condition is switched off alone and restored before the next, so every refusal has a
    // single cause.
    button.interactable = false;
    EXPECT_FALSE(button.click());
    button.interactable = true;
    button.setEnabled(false);
    EXPECT_FALSE(button.click());
    button.setEnabled(true);
    rt->scene().resolvePath("/Canvas")->setActive(false);  // hidden in effect through its parent
    EXPECT_FALSE(button.click());
    // Checked once for all three refused clicks: none of them may have reached the handler.
    EXPECT_TRUE(menu.calls.empty());
    rt->scene().resolvePath("/Canvas")->setActive(true);
    EXPECT_TRUE(button.click());
}

TEST_F(Buttons, TheTargetRunsEvenWhenItsObjectIsHidden) {
    rt->scene().resolvePath("Menu")->setActive(false);
    button.click();
    // Hiding matters for the button but not for the target, so all five bindings of the fixture
    // still run.
    EXPECT_EQ(menu.calls.size(), 5u);
}

TEST_F(Buttons, AFailingOrVanishedTargetIsLoggedAndTheRestStillRun) {
    SceneObject& extra = rt->scene().createObject("Extra");
    Handler& other = extra.addComponent<Handler>();
    // Drops the fixture's own bindings, so the calls recorded below come from the three added
    // here.
    button.onClick.clear();
    button.addBinding(other, "Fail");
    button.addBinding(other, "Ping");
    button.addBinding(menu, "Ping");
    rt->scene().remove(extra);
    rt->frame(0.02f);  // the removal takes effect
    // Capturing starts after the removal, so the log holds just what the click itself reports.
    LogCapture log;
    // A click counts as taken even when some of its targets are gone.
    EXPECT_TRUE(button.click());
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"Ping"}));
    // The message names the path of an object that no longer exists, and the index of the binding
    // within onClick.
    EXPECT_TRUE(log.contains("ScriptError in Button on '/Canvas/Play': onClick[0] Handler.Fail: the target at '/Extra' is gone"))
        << log.take();

    button.onClick.clear();
    button.addBinding(menu, "Fail");
    button.addBinding(menu, "Level", 1);
    rt->frame(0.02f);  // errors are logged once per frame
    button.click();
    EXPECT_TRUE(log.contains("ScriptError in Handler on '/Menu': handler failed"));
    // Fail comes first in the list, so a last call of Level1 shows that the list went on after the
    // failure.
    EXPECT_EQ(menu.calls.back(), "Level1");
}

TEST_F(Buttons, BindingsReadBackAsTheyWereWritten) {
    // Reads the list through the field description, in the form a scene file uses. Ping comes back
    // without an "arg" key, as it was written, and the 3 of Level stays an integer.
    const json got = button.typeInfo().field("onClick")->get(button);
    EXPECT_EQ(got[0], (json{{"target", "/Menu"}, {"script", "Handler"}, {"op", "Level"}, {"arg", 3}}));
    EXPECT_EQ(got[1], (json{{"target", "/Menu"}, {"script", "Handler"}, {"op", "Ping"}}));
    EXPECT_EQ(got[4]["arg"], "hi");
}

TEST_F(Buttons, BindingsAddedInCodeAreChecked) {
    // The four refusals are an unknown operation, a missing argument, one of the wrong type (text
    // is not converted to a number) and one too many.
    EXPECT_THROW(button.addBinding(menu, "Nope"), std::invalid_argument);
    EXPECT_THROW(button.addBinding(menu, "Level"), std::invalid_argument);
    EXPECT_THROW(button.addBinding(menu, "Level", std::string("3")), std::invalid_argument);
    EXPECT_THROW(button.addBinding(menu, "Ping", 1), std::invalid_argument);
    button.onClick.clear();
    button.addBinding(menu, "Speed", 4);  // an integer serves for a number
    button.click();
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"Speed4.000000"}));
}

TEST(ButtonBindings, EveryFaultIsReportedAtLoadWithWhereItIs) {
    // Start of the messages that concern the first binding: scene file, object path, field and
    // index.
    const std::string at = "test.json: /Canvas/Play: Button.onClick[0]: ";
    // Each entry gets one thing wrong and gives the full message expected for it. 2.5 is refused
    // where an integer is needed, although an integer is accepted for a number.
    const std::pair<json, std::string> cases[] = {
        {binding("Ping", nullptr, "/Menuu"), at + "no object at '/Menuu'"},
        {binding("Ping", nullptr, "/Menu", "MenuManager"), at + "unknown script type 'MenuManager'"},
        {binding("Play", nullptr, "/Menu", "AudioSource"), at + "no AudioSource on '/Menu'"},
        {binding("Levelselection"), at + "Handler has no operation 'Levelselection'"},
        {binding("Level", "3"), at + "Handler.Level takes an integer, but the binding gives a string"},
        {binding("Level", 2.5), at + "Handler.Level takes an integer, but the binding gives a number"},
        {binding("Level"), at + "Handler.Level takes an integer, but the binding gives no argument"},
        {binding("Ping", 1), at + "Handler.Ping takes no argument, but the binding gives an integer"},
        {binding("Ping", json::array({1})), at + "\"arg\" must be an integer, a number, a string or null"},
        {{{"target", "/Menu"}, {"script", "Handler"}}, at + "a binding needs \"op\" as a string"},
        {{{"target", "/Menu"}, {"script", "Handler"}, {"op", "Ping"}, {"args", 1}}, at + "unknown binding key \"args\""},
        {"/Menu", at + "expected {\"target\": PATH, \"script\": TYPE, \"op\": NAME, \"arg\": VALUE}"},
    };
    for (const auto& [b, expected] : cases) {
        auto errors = test::loadErrors(menuScene({b}));
        // Exactly one error per case, so no follow-up errors. It has to be an ASSERT, because
        // errors[0] is read next and does not exist in an empty list.
        ASSERT_EQ(errors.size(), 1u) << b.dump();
        EXPECT_EQ(errors[0], expected);
    }
    // Here the binding is passed without an array around it. The complaint is then about the whole
    // field, so there is no index in the text searched for.
    auto errors = test::loadErrors(menuScene(binding("Ping")));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Button.onClick: expected array of"), std::string::npos) << errors[0];
}

TEST(ButtonBindings, RelativeTargetsAndBuiltInOperations) {
    // "../Click" starts from the button's own object: up from Play to Canvas, then down to Click.
    // With playOnAwake off, the sound can only be playing because of the click.
    auto rt = test::serviceRuntime(test::sceneOf(
        {{{"name", "Canvas"},
          {"children",
           {{{"name", "Click"}, {"components", {{{"type", "AudioSource"}, {"clip", "click"}, {"playOnAwake", false}}}}},
            {{"name", "Play"},
             {"components", {{{"type", "Button"}, {"onClick", {binding("Play", nullptr, "../Click", "AudioSource")}}}}}}}}}}));
    rt->scene().resolvePath("/Canvas/Play")->getComponent<Button>()->click();
    // Fetched as a plain Component and read through its field description, so the test needs no
    // AudioSource header.
    const auto& src = *rt->scene().resolvePath("/Canvas/Click")->getComponents<Component>()[0];
    EXPECT_EQ(src.typeInfo().field("playing")->get(src), true);
}
