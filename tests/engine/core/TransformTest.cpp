// Local and world poses through parents, re-parenting and detaching.
#include <gtest/gtest.h>

#include "support/Expect.hpp"

#include "support/EngineFixture.hpp"

using namespace eng;

namespace {
using test::expectVec;

// Gives each test its own empty scene. The runtime is declared first because members are
// initialised in that order and the scene reference is taken from it.
class TransformTest : public ::testing::Test {
protected:
    std::unique_ptr<Runtime> rt = test::runtimeWith(test::emptyScene());
    Scene& scene = rt->scene();
};
}  // namespace

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    SceneObject& parent = scene.createObject("Parent");
    SceneObject& child = scene.createObject("Child", &parent);
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then shifted
    // by 10 to (12, 0, 0).
    expectVec(child.transform().position(), {12, 0, 0});
    expectVec(child.transform().forward(), {1, 0, 0});

    child.transform().setPosition({10, 0, 4});
    // The same steps undone: the offset from the parent is (0, 0, 4), turning back gives (-4, 0,
    // 0), and dividing by the scale 2 gives (-2, 0, 0).
    expectVec(child.transform().localPosition(), {-2, 0, 0});
    child.transform().setEulerAngles({0, 180, 0});
    // World yaw 180 less the parent's 90 leaves 90.
    expectVec(child.transform().localEulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, DetachAndReparentKeepTheWorldPose) {
    SceneObject& a = scene.createObject("A");
    SceneObject& b = scene.createObject("B");
    SceneObject& c = scene.createObject("C", &a);
    a.transform().setLocalPosition({1, 2, 3});
    a.transform().setLocalEulerAngles({0, 45, 0});
    b.transform().setLocalPosition({-5, 0, 0});
    c.transform().setLocalPosition({0, 1, 0});
    const glm::vec3 world = c.transform().position();
    const glm::quat rot = c.transform().rotation();

    // By default the local pose is recomputed so that the world pose stays.
    c.transform().setParent(&b);
    expectVec(c.transform().position(), world);
    EXPECT_EQ(c.transform().parent(), &b);
    EXPECT_EQ(a.transform().childCount(), 0);
    c.transform().detach();
    expectVec(c.transform().position(), world);
    // Equal unit quaternions have a dot product of 1. The negated quaternion is the same rotation
    // but would give -1 and fail here.
    EXPECT_NEAR(glm::dot(c.transform().rotation(), rot), 1.0f, 1e-5f);
    EXPECT_EQ(c.path(), "/C");

    // Without a parent, local and world position are the same, so this is the old world position.
    const glm::vec3 local = c.transform().localPosition();
    c.transform().setParent(&a, false);  // keeps the local pose instead
    expectVec(c.transform().localPosition(), local);
    expectVec(c.transform().position(), a.transform().transformPoint(local));
    // C is a child of A again by now, so A cannot go under it.
    EXPECT_THROW(a.transform().setParent(&c), std::invalid_argument);  // a cycle
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndAreFoundByNameOrPath) {
    SceneObject& root = scene.createObject("Root");
    SceneObject& x = scene.createObject("X", &root);
    SceneObject& y = scene.createObject("Y", &root);
    SceneObject& z = scene.createObject("Z", &y);
    EXPECT_EQ(&root.transform().child(0), &x);
    EXPECT_EQ(&root.transform().child(1), &y);
    EXPECT_EQ(y.transform().siblingIndex(), 1);
    EXPECT_EQ(root.transform().find("Y/Z"), &z);
    EXPECT_EQ(root.transform().find("Q"), nullptr);
    // Valid indexes are 0 and 1; a bad index throws, while an unknown name just gives null.
    EXPECT_THROW(root.transform().child(2), std::out_of_range);
    EXPECT_TRUE(z.transform().isChildOf(root));
}
