/*
 * Checks that an emit calls the handlers present when it began, so a handler may connect or
 * disconnect others and the change counts from the next emit.
 */
#include "engine/core/Signal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Signal, EmitReachesTheHandlersConnectedWhenItBegan) {
    eng::Signal<int> s;
    std::vector<std::string> heard;
    int late = 0;
    // Captured by reference because the first handler is connected before this id exists; it reads
    // the value during the emit.
    int second = 0;
    const int first = s.connect([&](int v) {
        heard.push_back("first " + std::to_string(v));
        s.disconnect(second);                                               // still called this time
        late = s.connect([&](int w) { heard.push_back("late " + std::to_string(w)); });  // next time
    });
    second = s.connect([&](int v) { heard.push_back("second " + std::to_string(v)); });
    s.emit(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1"}));

    s.disconnect(first);
    heard.clear();
    s.emit(2);
    EXPECT_EQ(heard, std::vector<std::string>{"late 2"});
    s.disconnect(late);
    EXPECT_TRUE(s.empty());
}
