// ScheduleCall and timed sequences: due order, scaled and real time, and when they die.
#include <gtest/gtest.h>

#include "support/EngineFixture.hpp"

using namespace eng;
using nlohmann::json;
using test::journal;

namespace {
// Runs delayed calls and coroutine sequences against a real Runtime whose scene holds two Recorder
// components, and checks which run, when and in what order. A test schedules or starts something
// on `a` or `b`, advances the clock with run() or single frames, then reads the shared journal,
// where entries look like "a:Ping" or "b:tick". Time moves only through rt->frame(), so results
// depend on the number of frames and not on the machine's speed. Some tests also freeze the time
// scale, or hide or remove an object, between those steps.
struct Delays : ::testing::Test {
    std::unique_ptr<Runtime> rt = test::runtimeWith(
        {{"objects", json::array({{{"name", "A"}, {"components", json::array({{{"type", "Recorder"}, {"label", "a"}}})}},
                                  {{"name", "B"}, {"components", json::array({{{"type", "Recorder"}, {"label", "b"}}})}}})}});
    // `rt` must stay declared above these references, since members are initialised in declaration
    // order and both are looked up through it.
    test::Recorder& a = *rt->scene().componentsOfType<test::Recorder>()[0];
    test::Recorder& b = *rt->scene().componentsOfType<test::Recorder>()[1];
    void SetUp() override {
        rt->frame(1.0f / 60);
        // Drops whatever was noted during loading and the first frame, so that counts and
        // whole-journal comparisons see only what the test itself causes.
        journal().clear();
    }
    // Matches whole entries, so "a:Ping" does not count b's pings.
    int count(const std::string& e) const { return static_cast<int>(std::count(journal().begin(), journal().end(), e)); }
    void run(double seconds, float dt = 1.0f / 60) {
        // The small margin keeps rounding in the summed steps from adding a frame: 0.5 s at 1/60
        // gives 30 frames, 1.01 s gives 61.
        for (double t = 0; t < seconds - 1e-9; t += dt) rt->frame(dt);
    }
};

// Notes one tick after each wait and then finishes: 0.1 s and 3 times gives ticks at about 0.1,
// 0.2 and 0.3 s.
Sequence ticker(test::Recorder* r, double seconds, int times) {
    for (int i = 0; i < times; ++i) {
        co_await eng::wait(seconds);
        r->note("tick");
    }
}
}  // namespace

TEST_F(Delays, ScheduledCallsRunInDueOrderWithTiesInRequestOrder) {
    b.schedule("Ping", 0.5f);
    a.schedule("Ping", 0.5f);
    a.schedule("Ping", 0.1f);
    EXPECT_TRUE(a.isScheduled("Ping"));
    run(1.0);
    std::vector<std::string> pings;
    for (const auto& l : journal())
        if (l.ends_with("Ping")) pings.push_back(l);
    // The call due at 0.1 comes first although it was requested last; the two due at 0.5 keep
    // their request order, b before a.
    EXPECT_EQ(pings, (std::vector<std::string>{"a:Ping", "b:Ping", "a:Ping"}));
    EXPECT_FALSE(a.isScheduled("Ping"));
}

TEST_F(Delays, CancelAndUnknownOperations) {
    a.schedule("Ping", 0.2f);
    a.cancelScheduled("Ping");
    run(0.5);
    EXPECT_EQ(count("a:Ping"), 0);
    // Operation names are checked when the call is requested, so the mistake surfaces here and not
    // when the delay is over.
    EXPECT_THROW(a.schedule("Pong", 1.0f), std::invalid_argument);
    EXPECT_THROW(a.schedule("Add", 1.0f), std::invalid_argument);  // needs an argument
}

TEST_F(Delays, ScheduledCallsWaitInScaledTimeAndSurviveHidingButNotRemoval) {
    a.schedule("Ping", 1.0f);
    b.schedule("Ping", 1.0f);
    rt->time().setTimeScale(0);
    // Three seconds of frames at scale 0 bring the one-second calls no closer to being due.
    run(3.0);
    EXPECT_EQ(count("a:Ping"), 0);
    rt->time().setTimeScale(1);
    a.object().setActive(false);
    rt->scene().remove(b.object());
    run(1.1);
    EXPECT_EQ(count("a:Ping"), 1);
    EXPECT_EQ(count("b:Ping"), 0);
}

TEST_F(Delays, ACallMadeWithZeroDelayRunsInTheSameFramesProcessingNotInline) {
    a.schedule("Ping", 0.0f);
    EXPECT_EQ(count("a:Ping"), 0);
    rt->frame(1.0f / 60);
    EXPECT_EQ(count("a:Ping"), 1);
}

TEST_F(Delays, SequencesWaitScaledTimeAndStopByName) {
    a.startSequence("Delay", ticker(&a, 0.5, 10));
    a.startSequence("Other", ticker(&a, 0.5, 10));
    run(1.01);
    // 61 frames cover two waits of 0.5 s, so two sequences give 4 ticks; with "Delay" stopped, the
    // next 61 add only the 2 from "Other".
    EXPECT_EQ(count("a:tick"), 4);
    a.stopSequences("Delay");
    run(1.01);
    EXPECT_EQ(count("a:tick"), 6);
    rt->time().setTimeScale(0);
    run(2.0);
    EXPECT_EQ(count("a:tick"), 6);
}

TEST_F(Delays, SequencesRunToTheirFirstWaitAtOnceAndResumeNoEarlierThanNextFrame) {
    // The recorder is passed as a parameter because parameters are copied into the coroutine's own
    // state; a capture would live in the temporary lambda, which is gone before the first resume.
    a.startSequence("s", [](test::Recorder* r) -> Sequence {
        r->note("begin");
        co_await eng::wait(0);
        r->note("after-zero");
        co_await eng::nextFrame();
        r->note("next");
    }(&a));
    // No frame has run yet: startSequence itself carried the body up to its first co_await.
    EXPECT_EQ(journal(), std::vector<std::string>{"a:begin"});
    rt->frame(1.0f / 60);
    EXPECT_EQ(count("a:after-zero"), 1);
    EXPECT_EQ(count("a:next"), 0);
    rt->frame(1.0f / 60);
    EXPECT_EQ(count("a:next"), 1);
    EXPECT_EQ(rt->sequences().running(), 0u);
}

TEST_F(Delays, RealtimeWaitsRunWhileGameTimeIsFrozen) {
    a.startSequence("s", [](test::Recorder* r) -> Sequence {
        co_await eng::waitRealtime(0.5);
        r->note("real");
    }(&a));
    rt->time().setTimeScale(0);
    run(0.4);
    EXPECT_EQ(count("a:real"), 0);
    // Brings the total to 0.6 s of frames, past the 0.5 s wait, with the time scale still at 0.
    run(0.2);
    EXPECT_EQ(count("a:real"), 1);
}

TEST_F(Delays, SequencesStopWhenTheirObjectIsHiddenOrRemovedOrTheSceneUnloads) {
    a.startSequence("s", ticker(&a, 0.1, 100));
    b.startSequence("s", ticker(&b, 0.1, 100));
    a.object().setActive(false);
    run(0.5);
    EXPECT_EQ(count("a:tick"), 0);
    a.object().setActive(true);  // hiding stopped it for good
    run(0.5);
    EXPECT_EQ(count("a:tick"), 0);
    EXPECT_GT(count("b:tick"), 0);
    rt->scene().remove(b.object());
    rt->frame(0.01f);
    EXPECT_EQ(rt->sequences().running(), 0u);
}

TEST_F(Delays, ASequenceThatThrowsIsLoggedAndStopped) {
    LogCapture log;
    a.startSequence("s", [](test::Recorder*) -> Sequence {
        co_await eng::nextFrame();
        // Thrown on a resume, inside rt->frame(); it must end up in the log and not escape into
        // the frame loop.
        throw std::runtime_error("sequence broke");
    }(&a));
    rt->frame(0.01f);
    rt->frame(0.01f);
    EXPECT_TRUE(log.contains("ScriptError in Recorder on '/A': sequence broke"));
    EXPECT_EQ(rt->sequences().running(), 0u);
}

TEST_F(Delays, ASequenceMayStopItself) {
    a.startSequence("self", [](test::Recorder* r) -> Sequence {
        co_await eng::nextFrame();
        // Stopping takes effect at the next co_await: the running body still notes "still-here",
        // but is not resumed after that.
        r->stopSequences("self");
        r->note("still-here");
        co_await eng::nextFrame();
        r->note("never");
    }(&a));
    run(0.1);
    EXPECT_EQ(count("a:still-here"), 1);
    EXPECT_EQ(count("a:never"), 0);
}

TEST_F(Delays, ManyCancelledAndStoppedOnesLeaveTheRestInOrder) {
    // Enough cancelled calls and stopped sequences that their lists get closed up.
    for (int i = 0; i < 300; ++i) {
        a.schedule("Ping", 5.0f);
        a.startSequence("Noise", ticker(&a, 5.0, 1));
    }
    b.schedule("Ping", 0.25f);  // between the second and the third tick
    b.startSequence("Tick", ticker(&b, 0.1, 3));
    a.startSequence("Tick", ticker(&a, 0.1, 3));
    // One cancel by name drops all 300 of a's pings and leaves b's, which was queued behind them.
    a.cancelScheduled("Ping");
    a.stopSequences("Noise");
    EXPECT_EQ(rt->scheduler().pending(), 1u);
    EXPECT_EQ(rt->sequences().running(), 2u);
    run(0.5);
    std::vector<std::string> seen;
    for (const auto& l : journal())
        if (l.ends_with("Ping") || l.ends_with("tick")) seen.push_back(l);
    // b's sequence was started first, so it leads each pair of ticks; the ping due at 0.25 falls
    // between the pairs at 0.2 and 0.3.
    EXPECT_EQ(seen, (std::vector<std::string>{"b:tick", "a:tick", "b:tick", "a:tick", "b:Ping", "b:tick", "a:tick"}));
    EXPECT_EQ(rt->sequences().running(), 0u);
}

// What a tool (the explorer) lists of a script: its pending calls with their due times and
// its running sequences with what each waits for; cancelled and finished ones are gone.
TEST_F(Delays, AScriptsPendingCallsAndRunningSequencesCanBeListed) {
    const double now = rt->time().time();
    a.schedule("Ping", 0.5f);
    a.schedule("Ping", 2.0f);
    b.schedule("Ping", 0.25f);
    EXPECT_EQ(rt->scheduler().pendingFor(b).size(), 1u);
    b.cancelScheduled("Ping");
    const auto calls = rt->scheduler().pendingFor(a);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "Ping");
    // Due times are absolute game times, not remaining delays; `now` still holds because no frame
    // has run since it was read.
    EXPECT_DOUBLE_EQ(calls[0].due, now + 0.5f);
    EXPECT_DOUBLE_EQ(calls[1].due, now + 2.0f);
    EXPECT_TRUE(rt->scheduler().pendingFor(b).empty()) << "a cancelled call is not pending";

    a.startSequence("Delay", ticker(&a, 0.5, 1));
    a.startSequence("Frame", [](test::Recorder*) -> Sequence { co_await eng::nextFrame(); co_await eng::wait(10); }(&a));
    auto seqs = rt->sequences().runningFor(a);
    ASSERT_EQ(seqs.size(), 2u);
    EXPECT_EQ(seqs[0].name, "Delay");
    EXPECT_EQ(seqs[0].kind, WaitRequest::Kind::Scaled);
    EXPECT_DOUBLE_EQ(seqs[0].due, now + 0.5);
    EXPECT_EQ(seqs[1].kind, WaitRequest::Kind::NextFrame);
    // Passes the 0.5 s marks of the first ping and of "Delay", while "Frame" moves on from its
    // next-frame wait to the 10 s one.
    run(0.6);
    seqs = rt->sequences().runningFor(a);
    ASSERT_EQ(seqs.size(), 1u) << "the finished one is gone";
    EXPECT_EQ(seqs[0].name, "Frame");
    EXPECT_EQ(seqs[0].kind, WaitRequest::Kind::Scaled);
    EXPECT_EQ(rt->scheduler().pendingFor(a).size(), 1u) << "the call that ran is gone";
}
