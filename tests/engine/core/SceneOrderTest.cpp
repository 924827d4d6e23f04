// Scene order kept as the scene changes: callbacks follow it after moves, additions and
// removals; paths and names find what they should; and hierarchies far deeper than any call
// stack show, hide, move and go without trouble.
#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"

using namespace eng;
using test::journal;

namespace {
// Keeps the journal's order but only its Update entries, cut down to the label: "A:Update" becomes
// "A", while "A:OnDisable" is dropped.
std::vector<std::string> updates() {
    std::vector<std::string> out;
    for (const std::string& e : journal())
        if (e.ends_with(":Update")) out.push_back(e.substr(0, e.find(':')));
    return out;
}

// The label equals the object's name, so one list of names can be compared with both the journal
// and the scene's object list.
test::Recorder& scripted(Scene& s, const std::string& name, SceneObject* parent = nullptr) {
    auto& r = s.createObject(name, parent).addComponent<test::Recorder>();
    r.label = name;
    return r;
}
}  // namespace

TEST(SceneOrder, CallbacksFollowTheSceneThroughMovesAdditionsAndRemovals) {
    auto rt = test::runtimeWith(test::emptyScene());
    Scene& s = rt->scene();
    scripted(s, "A");
    SceneObject& b = scripted(s, "B").object();
    SceneObject& c = scripted(s, "C").object();
    rt->frame(1.0f / 60);

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> order;
    };
    // Each step starts from the order the one before it left, so steps cannot be swapped or
    // dropped alone. A is looked up by name when the step runs.
    const std::vector<Step> steps = {
        {"a move under an earlier object", [&] { c.transform().setParent(s.find("A")); }, {"A", "C", "B"}},
        {"a new child after its siblings", [&] { scripted(s, "D", s.find("A")); }, {"A", "C", "D", "B"}},
        {"a new top-level object at the end", [&] { scripted(s, "E"); }, {"A", "C", "D", "B", "E"}},
        {"a subtree moved to the end", [&] { s.find("A")->transform().setParent(&b); }, {"B", "A", "C", "D", "E"}},
        {"a removed subtree", [&] { s.remove(*s.find("A")); }, {"B", "E"}},
        {"back to the top level", [&] { scripted(s, "F", &b).object().transform().detach(); }, {"B", "E", "F"}},
    };
    for (const Step& step : steps) {
        step.change();
        rt->frame(1.0f / 60);  // a new script starts; removals go at the end of this frame
        // Drops what the settling frame logged, such as updates of objects that were removed only
        // at its end; the next frame alone is compared.
        journal().clear();
        rt->frame(1.0f / 60);
        EXPECT_EQ(updates(), step.order) << step.what;
        // The object list must agree with the callback order, as the two could drift apart.
        std::vector<std::string> objects;
        for (SceneObject* o : s.objects()) objects.push_back(o->name());
        EXPECT_EQ(objects, step.order) << step.what;
    }
}

TEST(SceneOrder, PathsAndNamesFollowRenamesMovesAndDuplicates) {
    auto rt = test::runtimeWith(test::emptyScene());
    Scene& s = rt->scene();
    SceneObject& rig = s.createObject("Rig");
    SceneObject& arm = s.createObject("Arm", &rig);
    s.createObject("Arm", &rig);
    std::string problem;
    // An absolute path must be unique: two siblings named Arm give null and a message with the
    // count, whereas a transform's find settles for the first.
    EXPECT_EQ(s.resolvePath("/Rig/Arm", nullptr, &problem), nullptr);
    EXPECT_EQ(problem, "path '/Rig/Arm' names 2 objects");
    EXPECT_EQ(rig.transform().find("Arm"), &arm);  // the first of them

    arm.setName("Boom");
    EXPECT_EQ(s.resolvePath("/Rig/Boom"), &arm);
    // The rename leaves a single Arm under Rig, so the path that was ambiguous now resolves to the
    // second one.
    EXPECT_NE(s.resolvePath("/Rig/Arm"), nullptr);
    arm.transform().setParent(nullptr);
    EXPECT_EQ(s.resolvePath("/Boom"), &arm);
    EXPECT_EQ(s.resolvePath("/Rig/Boom"), nullptr);
    EXPECT_EQ(s.find("Boom"), &arm);
    arm.setActive(false);
    EXPECT_EQ(s.find("Boom"), nullptr);  // scripts see shown objects only
    EXPECT_EQ(s.resolvePath("/Boom"), &arm);
}

TEST(SceneOrder, HierarchiesFarDeeperThanTheStackShowHideMoveAndGo) {
    // Built by re-parenting, as a script would; every walk over it must be a loop.
    constexpr int kDepth = 100000;
    auto rt = test::runtimeWith(test::emptyScene());
    Scene& s = rt->scene();
    SceneObject& top = s.createObject("Top");
    // Created before the chain, so First precedes Bottom in scene order; the journal and component
    // checks below rely on that.
    scripted(s, "First", &top);
    SceneObject* at = &top;
    for (int i = 0; i < kDepth; ++i) {
        SceneObject& next = s.createObject("Link");
        next.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        // Passing false keeps the local position, so each link sits 1 above its parent and the
        // last one reaches y = 100000. Keeping the world pose would leave them all at 1.
        next.transform().setParent(at, false);
        at = &next;
    }
    test::Recorder& bottom = scripted(s, "Bottom", at);
    rt->frame(1.0f / 60);
    EXPECT_TRUE(bottom.started());
    // Whole numbers of this size are exact in a float, so adding 1 a hundred thousand times loses
    // nothing.
    EXPECT_FLOAT_EQ(bottom.transform().position().y, static_cast<float>(kDepth));

    journal().clear();
    top.setActive(false);
    EXPECT_FALSE(bottom.object().activeInHierarchy());
    // The links carry no script, so just two entries appear, in scene order.
    EXPECT_EQ(journal(), (std::vector<std::string>{"First:OnDisable", "Bottom:OnDisable"}));
    top.setActive(true);
    EXPECT_TRUE(bottom.isActiveAndEnabled());

    top.transform().setLocalPosition({0.0f, -1.0f, 0.0f});
    // The position was already read once above; moving the top must still reach the bottom: -1 +
    // 100000 = 99999.
    EXPECT_FLOAT_EQ(bottom.transform().position().y, static_cast<float>(kDepth - 1));
    // The last link is a descendant of Top, so this would close a loop.
    EXPECT_THROW(top.transform().setParent(at), std::invalid_argument);
    EXPECT_EQ(top.getComponentInChildren<test::Recorder>(), s.find("First")->getComponent<test::Recorder>());

    // The removal ends the life of what the reference names, so afterwards only the handle may be
    // asked.
    Ref<test::Recorder> gone(&bottom);
    s.remove(top);
    rt->frame(1.0f / 60);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(s.objects().empty());
}
