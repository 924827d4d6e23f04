// The selector grammar: each root, the segments, and what parsing knows before a scene exists.
#include <gtest/gtest.h>

#include "ScenarioHarness.hpp"
#include "engine/scenario/ScenarioError.hpp"
#include "engine/scenario/Selector.hpp"

namespace {
using eng::SelectorRoot;

// Each row pins how one text divides between the root and the segments. Every dotted name or
// bracket after the root is a segment of its own, while an instance number is not:
// "ScenarioProbe#3.items[1].active" counts items, [1] and active, so 3.
TEST(Selector, Roots) {
    struct Case {
        const char* text;
        SelectorRoot root;
        // An object path keeps its leading slash here. The ads, device and input roots hold the
        // name after the dot, and log, scene and timeScale leave it empty.
        const char* rootName;
        std::size_t segments;
    };
    // A path runs to its first dot and may hold spaces. A pref key takes everything after the
    // colon, so "pref:odd.key[0]" has no segments even though it contains a dot and brackets.
    // After "::" the static field's own name is not a segment: "::total" leaves 0 and
    // "::_instance.count" leaves 1.
    const std::vector<Case> cases{
        {"/HUD/Time", SelectorRoot::Path, "/HUD/Time", 0},
        {"/HUD/Time Left.ScenarioProbe.label", SelectorRoot::Path, "/HUD/Time Left", 2},
        {"/Boom.euler[0]", SelectorRoot::Path, "/Boom", 2},
        {"ScenarioProbe", SelectorRoot::Type, "ScenarioProbe", 0},
        {"ScenarioProbe#3.items[1].active", SelectorRoot::Type, "ScenarioProbe", 3},
        {"ScenarioProbe::total", SelectorRoot::Static, "ScenarioProbe", 0},
        {"ScenarioProbe::_instance.count", SelectorRoot::Static, "ScenarioProbe", 1},
        {"pref:Vehspeed1", SelectorRoot::Pref, "Vehspeed1", 0},
        {"pref:odd.key[0]", SelectorRoot::Pref, "odd.key[0]", 0},
        {"log", SelectorRoot::Log, "", 0},
        {"scene", SelectorRoot::Scene, "", 0},
        {"timeScale", SelectorRoot::TimeScale, "", 0},
        {"ads.rewardedShown", SelectorRoot::Ads, "rewardedShown", 0},
        {"device.opened", SelectorRoot::Device, "opened", 0},
        {"input.cursorVisible", SelectorRoot::Input, "cursorVisible", 0},
        {"ScenarioProbe.marks[0].at.name", SelectorRoot::Type, "ScenarioProbe", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The ads names are passed for every row, though only the "ads." row depends on them;
        // without them that row would throw.
        const eng::Selector s = eng::parseSelector(c.text, test::scenarioTypes(), test::adsValues());
        EXPECT_EQ(s.root, c.root);
        EXPECT_EQ(s.rootName, c.rootName);
        EXPECT_EQ(s.segments.size(), c.segments);
        // The selector keeps its source text unchanged, which is what segment offsets are measured
        // against.
        EXPECT_EQ(s.text, c.text);
    }
}

TEST(Selector, SegmentsAndInstance) {
    const auto s = eng::parseSelector("ScenarioProbe#12.items[7].children[0].name", test::scenarioTypes());
    // ASSERT rather than EXPECT, because the next line dereferences the instance and must not run
    // when it is empty.
    ASSERT_TRUE(s.instance);
    EXPECT_EQ(*s.instance, 12u);
    // The five are items, [7], children, [0] and name. A shorter list has to stop the test here,
    // before the indexing below reads past its end.
    ASSERT_EQ(s.segments.size(), 5u);
    EXPECT_EQ(s.segments[0].name, "items");
    EXPECT_TRUE(s.segments[1].isIndex);
    EXPECT_EQ(s.segments[1].index, 7u);
    EXPECT_EQ(s.segments[2].name, "children");
    EXPECT_EQ(s.segments[3].index, 0u);
    EXPECT_EQ(s.segments[4].name, "name");
    // A segment's start is an offset into the text. For [7] it is 22, the position of the bracket,
    // so cutting there gives the selector of the container being indexed.
    EXPECT_EQ(s.text.substr(0, s.segments[1].start), "ScenarioProbe#12.items");
}

// The final type is worked out from the text and the registry alone. It is set when the selector
// ends on a component, whether as the root, after an object path or after a reference field, and
// stays null for a bare object path or for the field buddy.
TEST(Selector, FinalTypeIsKnownForComponents) {
    // Types are compared by address, so parsing and lookup must go through the same registry.
    const auto& types = test::scenarioTypes();
    EXPECT_EQ(eng::parseSelector("ScenarioProbe#0", types).finalType, types.find("ScenarioProbe"));
    EXPECT_EQ(eng::parseSelector("/A.BoxCollider", types).finalType, types.find("BoxCollider"));
    EXPECT_EQ(eng::parseSelector("ScenarioProbe#0.target.Button", types).finalType, types.find("Button"));
    EXPECT_EQ(eng::parseSelector("/A", types).finalType, nullptr);
    EXPECT_EQ(eng::parseSelector("ScenarioProbe#0.buddy", types).finalType, nullptr);
}

TEST(Selector, CallSplitsOffTheOperation) {
    std::string op;
    // The last name is cut off into op and the rest becomes the selector, here
    // "ScenarioProbe::_instance".
    const auto s = eng::parseCallSelector("ScenarioProbe::_instance.Add", test::scenarioTypes(), op);
    EXPECT_EQ(op, "Add");
    EXPECT_EQ(s.root, SelectorRoot::Static);
    // A call has to end in a name. An index at the end, or a dot with nothing after it, leaves no
    // operation to split off.
    EXPECT_THROW(eng::parseCallSelector("ScenarioProbe.items[0]", test::scenarioTypes(), op), eng::SelectorError);
    EXPECT_THROW(eng::parseCallSelector("ScenarioProbe.", test::scenarioTypes(), op), eng::SelectorError);
}

TEST(Selector, Rejected) {
    // The second string is a fragment of the message, not the whole of it. Type names are
    // case-sensitive, and vector bounds are checked while parsing: tint has 4 parts, so [3] is the
    // last index allowed and [4] is refused without any object to look at.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"", "empty"},
        {"/", "needs a name"},
        {"/A//B", "needs a name"},
        {"/A/", "needs a name"},
        {"pref:", "needs a key"},
        {"Unknown", "no type 'Unknown'"},
        {"scenarioprobe", "no type 'scenarioprobe'"},
        {"ScenarioProbe#", "expected a number after '#'"},
        {"ScenarioProbe#x", "expected a number after '#'"},
        {"ScenarioProbe#1234567890", "too large"},
        {"ScenarioProbe:total", "Type::NAME"},
        {"ScenarioProbe::", "expected a static field name"},
        {"ScenarioProbe[0]", "is a component and cannot be indexed"},
        {"ScenarioProbe.items.first", "is an array; it takes [i]"},
        {"ScenarioProbe.offset.x", "is a vector; it takes [i]"},
        {"ScenarioProbe.tint[4]", "past the end of a vector of 4"},
        {"ScenarioProbe.target[0]", "cannot be indexed"},
        {"/A[0]", "an object cannot be indexed"},
        {"/A.children.name", "children is followed by [i]"},
        {"/A.name.length", "has no members"},
        {"/A.position.x", "is a vector; it takes [i]"},
        {"/A.]", "expected a name after '.'"},
        {"/A.x]", "unexpected ']'"},
        {"scene.index", "has no members"},
        {"timeScale[0]", "has no members"},
        {"ads", "is followed by one of"},
        {"ads.", "is followed by one of"},
        {"device.quit.now", "is followed by one of"},
        {"input.mouse", "is followed by one of cursorLocked, cursorVisible"},
        {"ScenarioProbe.marks[0].weight", "is a record; it has no part 'weight'"},
        {"ScenarioProbe.marks[0][1]", "is a record; it has no part '[1]'"},
        {"ScenarioProbe.marks[0].offset.x", "is a vector; it takes [i]"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        try {
            eng::parseSelector(text, test::scenarioTypes(), test::adsValues());
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "parsed";
        } catch (const eng::SelectorError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
}

}  // namespace

// "ads." takes the names it is handed, those of the platform hooks, and no others.
TEST(Selector, AdsValuesAreTheOnesHandedIn) {
    const std::vector<std::string> names{"clicks", "closes"};
    const eng::Selector s = eng::parseSelector("ads.clicks", test::scenarioTypes(), names);
    EXPECT_EQ(s.root, eng::SelectorRoot::Ads);
    EXPECT_EQ(s.rootName, "clicks");
    try {
        // The Roots test accepts this same name with its own list; here it is refused because the
        // list passed in lacks it.
        eng::parseSelector("ads.rewardedShown", test::scenarioTypes(), names);
        ADD_FAILURE() << "parsed";
    } catch (const eng::SelectorError& e) {
        // The message lists the names in the order they were given.
        EXPECT_NE(std::string(e.what()).find("is followed by one of clicks, closes"), std::string::npos) << e.what();
    }
    EXPECT_THROW(eng::parseSelector("ads.clicks", test::scenarioTypes()), eng::SelectorError);  // none handed in
}
