// The worker hand-over: events run on the main thread, in due order, only once their real
// time has come, and never after the thread object is gone. Run under ThreadSanitizer too.
#include "platform/ads/AdEventThread.hpp"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AdTestRuntime.hpp"

namespace {

struct AdEventThreadTest : ::testing::Test {
    test::AdTestRuntime rt;
};

TEST_F(AdEventThreadTest, EventsRunOnTheMainThreadInDueOrderOnceTheirTimeHasCome) {
    platform::AdEventThread thread(*rt.runtime);
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<double> ranAt;
    auto note = [&](int id) {
        return [&, id] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            order.push_back(id);
            ranAt.push_back(rt.now());
        };
    };
    thread.after(0.5, note(1));
    thread.after(0.2, note(2));
    thread.after(0.2, note(3));  // same time: request order
    thread.after(0.0, note(4));

    rt.run(0.1);
    EXPECT_EQ(order, (std::vector<int>{4}));
    rt.run(0.25);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3}));
    rt.run(0.25);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
    EXPECT_GE(ranAt[1], 0.2);
    EXPECT_GE(ranAt[3], 0.5);
}

TEST_F(AdEventThreadTest, EventsRequestedFromAnEventRunLater) {
    platform::AdEventThread thread(*rt.runtime);
    int chained = 0;
    thread.after(0.0, [&] { thread.after(0.0, [&] { ++chained; }); });
    rt.frames(6);
    EXPECT_EQ(chained, 1);
}

TEST_F(AdEventThreadTest, NothingRunsOnceTheThreadIsGone) {
    int ran = 0;
    {
        platform::AdEventThread thread(*rt.runtime);
        thread.after(0.0, [&] { ++ran; });
        thread.after(1.0, [&] { ++ran; });
        thread.advanceTo(rt.now() + 0.01);  // the first one is handed over and waits in the queue
    }
    rt.run(2.0);
    EXPECT_EQ(ran, 0);
}

// Many events over many frames from two workers at once: each runs exactly once, in order.
TEST_F(AdEventThreadTest, TwoWorkersHandOverManyEventsExactlyOnce) {
    platform::AdEventThread a(*rt.runtime);
    platform::AdEventThread b(*rt.runtime);
    std::vector<int> seenA, seenB;
    for (int i = 0; i < 400; ++i) {
        a.after(i * 0.005, [&, i] { seenA.push_back(i); });
        b.after(i * 0.004, [&, i] { seenB.push_back(i); });
    }
    rt.run(2.5, 1.0f / 120.0f);
    ASSERT_EQ(seenA.size(), 400u);
    ASSERT_EQ(seenB.size(), 400u);
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(seenA[i], i);
        EXPECT_EQ(seenB[i], i);
    }
}

}  // namespace
