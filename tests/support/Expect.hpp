// Small expectation helpers shared by the engine tests.
#pragma once

#include <gtest/gtest.h>
#include <glm/glm.hpp>

namespace test {

inline void expectVec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace test
