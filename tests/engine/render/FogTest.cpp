// The fog's falloff: clear at the eye, thickening smoothly with distance and density.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Fog.hpp"

using eng::Fog;

TEST(Fog, ClearAtTheEyeThickeningSmoothlyWithDistanceAndDensity) {
    EXPECT_EQ(Fog::amount(0.01f, 0.0f), 0.0f);
    EXPECT_EQ(Fog::amount(0.0f, 500.0f), 0.0f);  // no density, no fog
    EXPECT_NEAR(Fog::amount(0.01f, 100.0f), 1.0f - std::exp(-1.0f), 1e-6f);
    EXPECT_GT(Fog::amount(0.01f, 400.0f), 0.9999f);
    EXPECT_LT(Fog::amount(0.01f, 20.0f), 0.05f);  // what is near stays clear
    float before = 0.0f, step = 0.0f;
    for (float d = 10.0f; d <= 300.0f; d += 10.0f) {
        const float f = Fog::amount(0.01f, d);
        EXPECT_GT(f, before) << d;
        // No band: no 10 m step takes more than a fifth of the way.
        step = std::max(step, f - before);
        before = f;
    }
    EXPECT_LT(step, 0.2f);
    EXPECT_GT(Fog::amount(0.02f, 50.0f), Fog::amount(0.01f, 50.0f));
}
