// The explorer's hold on the frame loop: what each turn hands Runtime::frame.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "frontend/view/FrameHold.hpp"

using frontend::FrameHold;

// Each row prepares a new hold and lists what its turns should return, where nullopt is a turn
// that runs no frame. A step yields one frame of kStepSeconds and leaves the hold paused, even if
// it was running before. Slow motion scales the real time, 0.02 s x 0.25 = 0.005 s, within
// kSlowest and 1: a factor of 0 is raised to kSlowest, while 4 and NaN count as 1.
TEST(FrameHold, EachTurnGetsTheFrameTimeItShould) {
    struct Case {
        const char* what;
        void (*set)(FrameHold&);
        std::vector<std::optional<float>> turns;  // each turn given 0.02 s of real time
    } cases[] = {
        {"running", [](FrameHold&) {}, {0.02f, 0.02f}},
        {"paused", [](FrameHold& h) { h.setPaused(true); }, {std::nullopt, std::nullopt}},
        {"a step while paused", [](FrameHold& h) { h.setPaused(true); h.requestStep(); },
         {FrameHold::kStepSeconds, std::nullopt}},
        {"a step while running pauses after it", [](FrameHold& h) { h.requestStep(); }, {FrameHold::kStepSeconds, std::nullopt}},
        {"slow motion", [](FrameHold& h) { h.setSlowMotion(0.25f); }, {0.005f, 0.005f}},
        {"slower than the slowest", [](FrameHold& h) { h.setSlowMotion(0.0f); }, {0.02f * FrameHold::kSlowest}},
        {"faster than real time is real time", [](FrameHold& h) { h.setSlowMotion(4.0f); }, {0.02f}},
        {"not a number is real time", [](FrameHold& h) { h.setSlowMotion(std::nanf("")); }, {0.02f}},
        {"a step keeps its length in slow motion", [](FrameHold& h) { h.setSlowMotion(0.1f); h.requestStep(); },
         {FrameHold::kStepSeconds, std::nullopt}},
    };
    for (const Case& c : cases) {
        FrameHold hold;
        c.set(hold);
        for (std::size_t i = 0; i < c.turns.size(); ++i) {
            const std::optional<float> got = hold.nextFrame(0.02f);
            // Stops the test on a mismatch, because the expected value is dereferenced below
            // whenever a frame was returned.
            ASSERT_EQ(got.has_value(), c.turns[i].has_value()) << c.what << ", turn " << i;
            if (got) {
                EXPECT_FLOAT_EQ(*got, *c.turns[i]) << c.what << ", turn " << i;
            }
        }
    }
}
