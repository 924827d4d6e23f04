/*
 * Draws numbers from generators with fixed seeds and checks their bounds, coverage and
 * repeatability, so a failing draw comes back on the next run.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.hpp"

using eng::Random;

TEST(Random, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.range(100, 300);
        ASSERT_GE(v, 100);
        ASSERT_LT(v, 300);
        ++seen[v];
    }
    // The loop admits only 100 to 299, so 200 distinct keys mean no value was missed; at 20000
    // draws each is expected about 100 times.
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(r.range(5, 5), 5);   // empty range gives the minimum
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.range(-3, -2), -3);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        // Two seeds may agree on single draws, so one difference in the hundred is enough.
        differs |= x != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) {
        const float f = a.range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
}
