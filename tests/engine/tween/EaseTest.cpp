// Easing curves: ends pinned at 0 and 1, the quadratic shapes, and the spring's overshoot.
#include <gtest/gtest.h>

#include "engine/tween/Ease.hpp"

using namespace eng;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutside) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::Spring}) {
        EXPECT_FLOAT_EQ(applyEase(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(applyEase(e, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(applyEase(e, -2.0f), 0.0f);
        EXPECT_FLOAT_EQ(applyEase(e, 3.0f), 1.0f);
    }
}

TEST(Ease, QuadraticShapes) {
    EXPECT_FLOAT_EQ(applyEase(Ease::Linear, 0.3f), 0.3f);
    // At half time InQuad gives 0.5 * 0.5 = 0.25 and OutQuad the mirrored 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(applyEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(applyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, SpringOvershootsAndSettles) {
    float peak = 0.0f;
    // Takes 101 samples from 0.00 to 1.00, so the test does not depend on where the peak lies.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, applyEase(Ease::Spring, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    // Close to the end the spring must already be within 0.02 of its final value.
    EXPECT_NEAR(applyEase(Ease::Spring, 0.99f), 1.0f, 0.02f);
}
