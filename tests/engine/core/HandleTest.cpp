// Generational handles: false once the target is gone, never resurrected by slot reuse,
// and a clear MissingReference when used empty.
#include <gtest/gtest.h>

#include "engine/core/MissingReference.hpp"
#include "engine/core/OriginTable.hpp"
#include "support/EngineFixture.hpp"

using namespace eng;

TEST(Handles, TurnFalseWhenTheRemovalTakesEffectAtTheEndOfTheFrame) {
    auto rt = test::runtimeWith(test::emptyScene());
    SceneObject& o = rt->scene().createObject("Doomed");
    auto& script = o.addComponent<test::Recorder>();
    Ref<SceneObject> objRef = o.ref();
    Ref<test::Recorder> scriptRef(&script);
    Ref<Script> asBase = scriptRef;  // converts to a base handle

    // Removal only marks the object as pending. The handles stay true until frame() carries it
    // out, so code later in the same frame can still use the object.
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
    // Checked again after the creation because a handle that compared only the slot would now turn
    // true and point at the new object.
    EXPECT_FALSE(objRef);
    EXPECT_TRUE(fresh.ref());
}

TEST(Handles, UsingAnEmptyHandleThrowsMissingReferenceNamingItsOrigin) {
    OriginTable names;
    Ref<SceneObject> empty;
    empty.setOrigin(names, "GameController.Map");
    EXPECT_FALSE(empty);
    // The origin is no part of equality: a named empty handle equals an unnamed one.
    EXPECT_TRUE(empty == Ref<SceneObject>());
    try {
        // The arrow operator itself throws, so setActive is never reached on a null object.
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
    // Only the parent is passed to remove, so the child's handle can turn false only through the
    // hierarchy.
    rt->scene().remove(parent);
    rt->frame(0.01f);
    EXPECT_FALSE(c);
    EXPECT_TRUE(rt->scene().roots().empty());
}

namespace {
struct Thing : Object {};
}  // namespace

TEST(HandleTables, ATableThatIsGoneResolvesNothingAndItsPlaceGetsANewId) {
    auto first = std::make_unique<HandleTable>();
    auto thing = std::make_unique<Thing>();
    first->add(*thing);
    // Copied out now, because the object and then its table are destroyed below while the lookups
    // go on using these numbers.
    const std::uint32_t id = first->id(), index = thing->handleIndex(), generation = thing->handleGeneration();
    EXPECT_EQ(HandleTable::lookup(id, index, generation), thing.get());
    // Slot and generation must both match: the right slot with the next generation finds nothing,
    // nor does the neighbouring slot with the right generation.
    EXPECT_EQ(HandleTable::lookup(id, index, generation + 1), nullptr);
    EXPECT_EQ(HandleTable::lookup(id, index + 1, generation), nullptr);
    // Destroying the object takes it out of its table, which the live count of 0 confirms.
    thing.reset();
    EXPECT_EQ(first->liveCount(), 0u);
    first.reset();
    EXPECT_EQ(HandleTable::lookup(id, index, generation), nullptr);

    // Whichever place the next table takes, it never answers to the old id.
    HandleTable next;
    Thing other;
    next.add(other);
    EXPECT_NE(next.id(), id);
    // The new object has the same index and, as the last lookup shows, the same generation as the
    // old one. Only the table id keeps the old numbers from reaching it.
    EXPECT_EQ(other.handleIndex(), index);
    EXPECT_EQ(HandleTable::lookup(id, index, generation), nullptr);
    EXPECT_EQ(HandleTable::lookup(next.id(), index, generation), &other);
}

TEST(HandleTables, TooManyAliveAtOnceIsRefusedUntilOneGoes) {
    std::vector<std::unique_ptr<HandleTable>> tables;
    try {
        // The bound is inclusive, so the loop tries one table more than the limit and must throw
        // even if no other table is alive. A failed make_unique adds nothing to the vector.
        for (std::uint32_t i = 0; i <= HandleTable::kMaxTables; ++i) tables.push_back(std::make_unique<HandleTable>());
        FAIL() << "no limit";
    } catch (const std::length_error&) {
    }
    // Not an exact count, since tables alive elsewhere in the process would bring the refusal
    // earlier.
    EXPECT_LE(tables.size(), HandleTable::kMaxTables);
    tables.pop_back();
    EXPECT_NO_THROW(tables.push_back(std::make_unique<HandleTable>()));
}
