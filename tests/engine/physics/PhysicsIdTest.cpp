// Handles by slot and generation: one kept past its record's removal must find nothing, even
// once the slot holds another record.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsId.hpp"

namespace {

using Table = eng::IdTable<eng::BodyId, int>;

TEST(PhysicsId, AStaleHandleFindsNothingEvenWhenItsSlotIsReused) {
    Table t;
    int a = 1, b = 2;
    const eng::BodyId first = t.add(&a);
    EXPECT_EQ(t.get(first), &a);
    t.remove(first);
    EXPECT_EQ(t.get(first), nullptr);
    const eng::BodyId second = t.add(&b);
    EXPECT_EQ(second.index, first.index);  // the slot is reused...
    EXPECT_NE(second, first);              // ...under another generation
    EXPECT_EQ(t.get(first), nullptr);
    EXPECT_EQ(t.get(second), &b);
}

TEST(PhysicsId, NoHandleAndUnknownSlotsFindNothing) {
    Table t;
    int a = 1;
    t.add(&a);
    EXPECT_FALSE(eng::BodyId{});
    EXPECT_EQ(t.get(eng::BodyId{}), nullptr);
    EXPECT_EQ(t.get(eng::BodyId{7, 1}), nullptr);
    EXPECT_EQ(t.get(eng::BodyId{0, 2}), nullptr);
}

TEST(PhysicsId, ATableFiledUnderAnotherTablesHandlesFollowsThem) {
    Table owner, mirror;
    int a = 1, b = 2;
    const eng::BodyId first = owner.add(&a);
    mirror.put(first, &a);
    mirror.clear(first);
    owner.remove(first);
    EXPECT_EQ(mirror.get(first), nullptr);
    const eng::BodyId second = owner.add(&b);
    mirror.put(second, &b);
    EXPECT_EQ(mirror.get(first), nullptr);
    EXPECT_EQ(mirror.get(second), &b);
}

}  // namespace
