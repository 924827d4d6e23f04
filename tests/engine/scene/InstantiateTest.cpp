// Copies made while the game runs: the hierarchy, every reflected value, handles into the
// copied hierarchy pointed at the copy, handles elsewhere kept, and the copy's own start.
#include <gtest/gtest.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Math.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"
#include "engine/scene/Instantiate.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace {

using nlohmann::json;

struct Wired : eng::Script {
    static constexpr const char* TypeName = "Wired";
    std::string label;
    int count = 0;
    std::vector<float> weights;
    eng::Ref<eng::SceneObject> inside;   // wired into its own hierarchy
    eng::Ref<eng::SceneObject> outside;  // wired to the rest of the scene
    eng::Ref<Wired> peer;                // a script on a child
    std::vector<eng::Ref<eng::SceneObject>> list;
    int starts = 0;
    void Start() override { ++starts; }
    static void reflect(eng::Reflector& r) {
        r.field("label", &Wired::label);
        r.field("count", &Wired::count);
        r.field("weights", &Wired::weights);
        r.field("inside", &Wired::inside);
        r.field("outside", &Wired::outside);
        r.field("peer", &Wired::peer);
        r.field("list", &Wired::list);
    }
};

const eng::TypeRegistry& types() {
    static eng::TypeRegistry r = [] {
        eng::TypeRegistry t;
        t.add<Wired>();
        return t;
    }();
    return r;
}

json scene() {
    json wired = {{"type", "Wired"},      {"label", "crate"},        {"count", 4},       {"weights", {0.5, 2}},
                  {"inside", "./Lid"},    {"outside", "/Ground"},    {"peer", "./Lid"},  {"list", {"./Lid", "/Ground", nullptr}},
                  {"enabled", false}};
    json lid = {{"name", "Lid"}, {"position", {0, 1, 0}}, {"components", {{{"type", "Wired"}, {"label", "lid"}}}}};
    json crate = {{"name", "Crate"},   {"tag", "Burf"},  {"position", {1, 2, 3}}, {"rotation", {0, 90, 0}},
                  {"scale", {2, 2, 2}}, {"components", {wired}}, {"children", {lid, {{"name", "Hidden"}, {"active", false}}}}};
    return {{"format", 1}, {"objects", {crate, {{"name", "Ground"}}}}};
}

class Instantiate : public ::testing::Test {
protected:
    std::unique_ptr<eng::Runtime> rt;
    void SetUp() override {
        rt = std::make_unique<eng::Runtime>(types());
        rt->scenes().addInline(0, "copy", scene());
        rt->loadSceneNow(0);
        rt->frame(1.0f / 60.0f);
    }
    // Looked up before copying: a copy shares its original's name, so the path becomes ambiguous.
    eng::SceneObject& at(const char* path) {
        eng::SceneObject* o = rt->scene().resolvePath(path);
        if (!o) throw std::runtime_error(std::string("no single object at ") + path);
        return *o;
    }
};

TEST_F(Instantiate, CopiesTheHierarchyAndItsValuesAsANewRoot) {
    eng::SceneObject& original = at("/Crate");
    eng::SceneObject& copy = eng::instantiate(original, {10, 0, 0}, glm::quat(1, 0, 0, 0));

    EXPECT_EQ(copy.transform().parent(), nullptr);
    EXPECT_EQ(copy.name(), "Crate");
    EXPECT_EQ(copy.tag(), "Burf");
    EXPECT_NEAR(glm::distance(copy.transform().position(), glm::vec3(10, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(copy.transform().localScale(), glm::vec3(2)), 0.0f, 1e-5f);
    ASSERT_EQ(copy.transform().childCount(), 2);
    EXPECT_EQ(copy.transform().child(0).name(), "Lid");
    EXPECT_FALSE(copy.transform().child(1).activeSelf());
    // The child keeps its local pose under the moved copy.
    EXPECT_NEAR(glm::distance(copy.transform().child(0).transform().position(), glm::vec3(10, 2, 0)), 0.0f, 1e-5f);

    const Wired& w = *copy.getComponent<Wired>();
    EXPECT_EQ(w.label, "crate");
    EXPECT_EQ(w.count, 4);
    EXPECT_EQ(w.weights, (std::vector<float>{0.5f, 2.0f}));
    EXPECT_FALSE(w.enabled());
    // The original is untouched.
    EXPECT_NEAR(glm::distance(original.transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_EQ(original.transform().childCount(), 2);
}

TEST_F(Instantiate, HandlesIntoTheCopyFollowItAndOthersKeepTheirTarget) {
    eng::SceneObject& original = at("/Crate");
    eng::SceneObject& ground = at("/Ground");
    eng::SceneObject& copy = eng::instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    eng::SceneObject& lidCopy = copy.transform().child(0);
    const Wired& w = *copy.getComponent<Wired>();
    EXPECT_EQ(w.inside.get(), &lidCopy);
    EXPECT_EQ(w.outside.get(), &ground);
    EXPECT_EQ(w.peer.get(), lidCopy.getComponent<Wired>());
    ASSERT_EQ(w.list.size(), 3u);
    EXPECT_EQ(w.list[0].get(), &lidCopy);
    EXPECT_EQ(w.list[1].get(), &ground);
    EXPECT_FALSE(w.list[2]);
    // An empty handle of the copy still names its field when used.
    EXPECT_EQ(w.list[2].origin(), original.getComponent<Wired>()->list[2].origin());
}

TEST_F(Instantiate, TheCopysScriptsStartInTheNextFrame) {
    eng::SceneObject& original = at("/Crate");
    eng::SceneObject& copy = eng::instantiate(original, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    Wired& lid = *copy.transform().child(0).getComponent<Wired>();
    EXPECT_EQ(lid.starts, 0);
    rt->frame(1.0f / 60.0f);
    EXPECT_EQ(lid.starts, 1);
    EXPECT_EQ(original.transform().child(0).getComponent<Wired>()->starts, 1);
    // The disabled script of the copy does not start, like its original.
    EXPECT_EQ(copy.getComponent<Wired>()->starts, 0);
}

}  // namespace
