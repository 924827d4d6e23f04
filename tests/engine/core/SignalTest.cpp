#include "engine/core/Signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

namespace {

// A listener's side of a signal can connect and count, but not emit.
template <class S>
concept CanEmit = requires(S& s) { s.emit(1); };
static_assert(CanEmit<eng::Signal<int>> && !CanEmit<eng::Sink<int>>);
static_assert(!std::is_copy_constructible_v<eng::Connection>);

TEST(Signal, EmitCallsWhoWasConnectedWhenItBeganAndStillIs) {
    eng::Signal<int> s;
    std::vector<std::string> heard;
    eng::Connection late;
    eng::Connection second;
    eng::Connection first = s.connect([&](int v) {
        heard.push_back("first " + std::to_string(v));
        second.disconnect();                                                     // so not called
        late = s.connect([&](int w) { heard.push_back("late " + std::to_string(w)); });  // next time
    });
    second = s.connect([&](int v) { heard.push_back("second " + std::to_string(v)); });
    s.emit(1);
    EXPECT_EQ(heard, std::vector<std::string>{"first 1"});

    first.disconnect();
    heard.clear();
    s.emit(2);
    EXPECT_EQ(heard, std::vector<std::string>{"late 2"});
    late.disconnect();
    EXPECT_TRUE(s.empty());
}

TEST(Signal, DroppingTheConnectionTakesTheHandlerOut) {
    eng::Signal<int> s;
    int calls = 0;
    {
        eng::Connection c = s.connect([&](int) { ++calls; });
        s.emit(1);
        EXPECT_TRUE(c.connected());
        EXPECT_EQ(s.size(), 1u);
    }
    EXPECT_TRUE(s.empty());
    s.emit(2);
    EXPECT_EQ(calls, 1);

    // An explicit disconnect is the same, and a second one (or the destructor) does nothing.
    eng::Connection c = s.connect([&](int) { ++calls; });
    eng::Connection other = s.connect([&](int) { calls += 10; });
    c.disconnect();
    c.disconnect();
    EXPECT_FALSE(c.connected());
    s.emit(3);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(s.size(), 1u);
}

TEST(Signal, AReleasedHandlerStaysForTheSignalsLife) {
    eng::Signal<int> s;
    int calls = 0;
    {
        eng::Connection c = s.connect([&](int) { ++calls; });
        c.release();
        EXPECT_FALSE(c.connected());
    }
    s.emit(1);
    s.emit(2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(s.size(), 1u);
}

// Either may go first; whichever is left behind stays safe to use and to destroy.
TEST(Signal, TheSignalAndItsConnectionsMayGoInEitherOrder) {
    for (const bool signalFirst : {true, false}) {
        SCOPED_TRACE(signalFirst ? "signal first" : "connection first");
        auto s = std::make_unique<eng::Signal<int>>();
        int calls = 0;
        auto c = std::make_unique<eng::Connection>(s->connect([&](int) { ++calls; }));
        eng::Connection kept = s->connect([&](int) { calls += 10; });
        if (signalFirst) {
            s.reset();
            EXPECT_FALSE(c->connected());
            EXPECT_FALSE(kept.connected());
            c->disconnect();  // nothing left to take out
            c.reset();
        } else {
            c.reset();
            EXPECT_EQ(s->size(), 1u);
            s->emit(1);
            EXPECT_EQ(calls, 10);
            s.reset();
            EXPECT_FALSE(kept.connected());
        }
    }
}

TEST(Signal, AMovedConnectionOwnsTheHandlerOnce) {
    eng::Signal<int> s;
    std::vector<std::string> heard;
    eng::Connection a = s.connect([&](int) { heard.push_back("a"); });
    eng::Connection moved(std::move(a));
    a = eng::Connection();  // the moved-from one holds nothing: dropping it takes nothing out
    EXPECT_TRUE(moved.connected());
    s.emit(1);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});

    // Assigning over a connection drops the handler it held and takes over the other's.
    eng::Connection b = s.connect([&](int) { heard.push_back("b"); });
    b = std::move(moved);
    EXPECT_EQ(s.size(), 1u);
    heard.clear();
    s.emit(2);
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    eng::Connection& same = b;
    b = std::move(same);  // onto itself: still held
    EXPECT_TRUE(b.connected());

    // Connections kept in a growing vector move as it grows and stay connected.
    std::vector<eng::Connection> many;
    for (int i = 0; i < 20; ++i) many.push_back(s.connect([](int) {}));
    EXPECT_EQ(s.size(), 21u);
    many.clear();
    EXPECT_EQ(s.size(), 1u);
}

TEST(Signal, AHandlerThatDisconnectsItselfFinishesAndIsNotCalledAgain) {
    eng::Signal<int> s;
    std::vector<std::string> heard;
    eng::Connection self;
    // The captured text lives in the handler: it must still be there after the disconnect.
    self = s.connect([&, text = std::string("once, then out of the signal")](int) {
        self.disconnect();
        heard.push_back(text);
    });
    eng::Connection after = s.connect([&](int) { heard.push_back("after"); });
    s.emit(1);
    s.emit(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"once, then out of the signal", "after", "after"}));
}

TEST(Signal, AHandlerMayDropTheSignalItself) {
    auto s = std::make_unique<eng::Signal<int>>();
    std::vector<int> heard;
    eng::Connection first = s->connect([&](int v) {
        s.reset();
        heard.push_back(v);
    });
    eng::Connection second = s->connect([&](int v) { heard.push_back(v * 10); });
    s->emit(4);
    EXPECT_EQ(heard, std::vector<int>{4});  // the second one's signal is gone before its turn
    EXPECT_FALSE(first.connected());
    EXPECT_FALSE(second.connected());
}

// What an owner does: the signal private, a sink for listeners.
class Button {
public:
    eng::Sink<const std::string&> pressed() { return pressed_; }
    void press(const std::string& who) { pressed_.emit(who); }

private:
    eng::Signal<const std::string&> pressed_;
};

TEST(Signal, ASinkConnectsToItsOwnersSignal) {
    Button button;
    std::optional<std::string> heard;
    EXPECT_TRUE(button.pressed().empty());
    {
        eng::Connection c = button.pressed().connect([&](const std::string& who) { heard = who; });
        EXPECT_EQ(button.pressed().size(), 1u);
        button.press("player");
    }
    EXPECT_EQ(heard, "player");
    button.press("nobody");
    EXPECT_EQ(heard, "player");
    EXPECT_TRUE(button.pressed().empty());
}

}  // namespace
