// For in-process tests that need a real window (SDL, OpenGL, ImGui): the test runs itself
// again inside its own virtual X server (xvfb-run, Mesa's software renderer) and passes when
// that run passes. Call at the top of the test:
//   if (!test::insideVirtualDisplay()) return;
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/DesktopGame.hpp"

namespace test {

inline constexpr const char* kInsideDisplay = "CONSTRUCTSIM_INSIDE_XVFB";

// True inside the virtual display: the caller goes on with the test. False outside, once the
// test has run inside one and its outcome was checked here.
inline bool insideVirtualDisplay() {
    if (std::getenv(kInsideDisplay)) return true;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        ADD_FAILURE() << "cannot find this test's own executable";
        return false;
    }
    Outcome r;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int server = 3300 + static_cast<int>((::getpid() * 7 + attempt * 131) % 3000);
        r = shell(kEnv + kInsideDisplay + "=1 xvfb-run -n " + std::to_string(server) + " -s '-screen 0 1600x900x24' " +
                  std::string(exe) + " --gtest_filter=" + filter);
        const bool xvfbFailed = r.out.find("Xvfb failed to start") != std::string::npos ||
                                r.out.find("already active") != std::string::npos ||
                                r.out.find("xvfb-run: error") != std::string::npos;
        if (!xvfbFailed) break;
    }
    EXPECT_EQ(r.code, 0) << "inside the virtual display:\n" << r.out;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
    return false;
}

}  // namespace test
