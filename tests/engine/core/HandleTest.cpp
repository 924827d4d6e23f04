// Generational handles: false once the target is gone, never resurrected by slot reuse,
// and a clear MissingReference when used empty.
#include <gtest/gtest.h>

#include "engine/core/MissingReference.hpp"
#include "support/EngineFixture.hpp"

using namespace eng;

TEST(Handles, TurnFalseWhenTheRemovalTakesEffectAtTheEndOfTheFrame) {
    auto rt = test::runtimeWith(test::emptyScene());
    SceneObject& o = rt->scene().createObject("Doomed");
    auto& script = o.addComponent<test::Recorder>();
    Ref<SceneObject> objRef = o.ref();
    Ref<test::Recorder> scriptRef(&script);
    Ref<Script> asBase = scriptRef;  // converts to a base handle

    rt->scene().remove(o);
    EXPECT_TRUE(objRef);  // still there for the rest of the frame
    EXPECT_TRUE(o.removalPending());
    rt->frame(1.0f / 60);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(scriptRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(objRef.get(), nullptr);

    // A new object may take the slot; the old handle must not see it.
    SceneObject& fresh = rt->scene().createObject("Fresh");
    EXPECT_FALSE(objRef);
    EXPECT_TRUE(fresh.ref());
}

TEST(Handles, UsingAnEmptyHandleThrowsMissingReferenceNamingItsOrigin) {
    Ref<SceneObject> empty;
    empty.setOrigin("GameController.Map");
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == Ref<SceneObject>());
    try {
        empty->setActive(true);
        FAIL() << "no exception";
    } catch (const MissingReference& e) {
        EXPECT_NE(std::string(e.what()).find("GameController.Map"), std::string::npos);
    }
}

TEST(Handles, RemovingAParentRemovesItsChildren) {
    auto rt = test::runtimeWith(test::emptyScene());
    SceneObject& parent = rt->scene().createObject("P");
    SceneObject& child = rt->scene().createObject("C", &parent);
    Ref<SceneObject> c = child.ref();
    rt->scene().remove(parent);
    rt->frame(0.01f);
    EXPECT_FALSE(c);
    EXPECT_TRUE(rt->scene().roots().empty());
}
