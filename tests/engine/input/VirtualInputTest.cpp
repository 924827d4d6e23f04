// VirtualInput: what feeders write is seen from the next frame on; keys change at most
// once per frame and no tap is lost; axes hold or last one frame; touch phases.
#include <gtest/gtest.h>

#include "engine/input/VirtualInput.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;

namespace {
// What one key reports within a single frame. The constants below list held, down and up in that
// order: a key that went down also counts as held, one that went up no longer does.
struct KeyState {
    bool held, down, up;
    bool operator==(const KeyState&) const = default;
};
KeyState state(const VirtualInput& in, KeyCode k) { return {in.getKey(k), in.getKeyDown(k), in.getKeyUp(k)}; }
constexpr KeyState kIdle{false, false, false}, kWentDown{true, true, false}, kHeld{true, false, false},
    kWentUp{false, false, true};
}  // namespace

TEST(VirtualInputKeys, PressAndReleaseShowInTheFollowingFrames) {
    VirtualInput in;
    in.pressKey(KeyCode::F);
    EXPECT_EQ(state(in, KeyCode::F), kIdle);  // nothing before the frame begins
    in.beginFrame();
    EXPECT_EQ(state(in, KeyCode::F), kWentDown);
    in.beginFrame();
    EXPECT_EQ(state(in, KeyCode::F), kHeld);
    in.releaseKey(KeyCode::F);
    in.beginFrame();
    EXPECT_EQ(state(in, KeyCode::F), kWentUp);
    in.beginFrame();
    EXPECT_EQ(state(in, KeyCode::F), kIdle);
}

// Each case queues all its events before the first frame, then expects them played out one change
// at a time. The double tap's four events thus fill four frames, and the fifth is idle.
TEST(VirtualInputKeys, ChangesBetweenTwoFramesAreSpreadOneFrameEach) {
    struct Case {
        const char* name;
        bool heldBefore;
        std::vector<bool> events;  // true = press
        std::vector<KeyState> frames;
    };
    const Case cases[] = {
        {"a tap between frames is down, then up", false, {true, false}, {kWentDown, kWentUp, kIdle}},
        {"release and press again while held", true, {false, true}, {kWentUp, kWentDown, kHeld}},
        {"double tap", false, {true, false, true, false}, {kWentDown, kWentUp, kWentDown, kWentUp, kIdle}},
        {"press while held is nothing", true, {true}, {kHeld}},
        {"release while not held is nothing", false, {false}, {kIdle}},
    };
    for (const Case& c : cases) {
        VirtualInput in;
        // The first frame shows the press and the second clears its down flag, so the case starts
        // from plain held.
        if (c.heldBefore) {
            in.pressKey(KeyCode::H);
            in.beginFrame();
            in.beginFrame();
        }
        for (bool press : c.events) press ? in.pressKey(KeyCode::H) : in.releaseKey(KeyCode::H);
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            in.beginFrame();
            EXPECT_EQ(state(in, KeyCode::H), c.frames[f]) << c.name << ", frame " << f;
        }
    }
}

TEST(VirtualInputKeys, KeysAreIndependentAndReleaseAllCoversPendingPresses) {
    VirtualInput in;
    in.pressKey(KeyCode::A);
    in.beginFrame();
    in.pressKey(KeyCode::B);
    // A is held and B has only a press waiting. B's release queues behind that press instead of
    // cancelling it, so B is down for one frame and up in the next.
    in.releaseAllKeys();
    in.beginFrame();
    EXPECT_EQ(state(in, KeyCode::A), kWentUp);
    EXPECT_EQ(state(in, KeyCode::B), kWentDown);  // its press was already on its way
    in.beginFrame();
    EXPECT_EQ(state(in, KeyCode::B), kWentUp);
}

TEST(VirtualInputAxes, NamedAxesHoldAndDeltasLastOneFrame) {
    VirtualInput in;
    // These names can be read before any feeder has written to them; other names must be set
    // first.
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        EXPECT_EQ(in.getAxis(axis), 0.0f) << axis;
    in.setAxis("Horizontal", 0.5f);
    EXPECT_EQ(in.getAxis("Horizontal"), 0.0f);
    in.beginFrame();
    EXPECT_EQ(in.getAxis("Horizontal"), 0.5f);
    in.beginFrame();
    EXPECT_EQ(in.getAxis("Horizontal"), 0.5f);  // until changed

    // Deltas written between two frames add up, 2 + 1.5 = 3.5, and fall back to 0 by themselves,
    // unlike a value given with setAxis. These fractions are exact in binary, so plain equality
    // will do.
    in.addAxisDelta("Mouse X", 2.0f);
    in.addAxisDelta("Mouse X", 1.5f);
    in.beginFrame();
    EXPECT_EQ(in.getAxis("Mouse X"), 3.5f);
    in.beginFrame();
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
}

TEST(VirtualInputAxes, AnUnknownAxisIsAnErrorNamingIt) {
    VirtualInput in;
    try {
        in.getAxis("Horizontel");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Input Axis Horizontel is not setup");
    }
    // Writing creates the axis; only reading an unknown one throws, so a misspelt name shows up at
    // the reader.
    in.setAxis("Throttle", 1.0f);  // a feeder may add its own
    in.beginFrame();
    EXPECT_EQ(in.getAxis("Throttle"), 1.0f);
}

// --- touches ------------------------------------------------------------------------------
namespace {
using P = TouchPhase;
// One step of a touch script. Frame uses the kind alone and Cancel has no position, so the
// remaining fields keep their defaults.
struct Ev {
    enum { Down, Move, Up, Cancel, Frame } kind;
    int id = 0;
    glm::vec2 at{0.0f};
};
// Down and up share the same default position, so a script that names none lifts the finger where
// it landed.
Ev down(int id, glm::vec2 p = {10, 10}) { return {Ev::Down, id, p}; }
Ev move(int id, glm::vec2 p) { return {Ev::Move, id, p}; }
Ev up(int id, glm::vec2 p = {10, 10}) { return {Ev::Up, id, p}; }
Ev cancel(int id) { return {Ev::Cancel, id}; }
Ev frame() { return {Ev::Frame}; }

// Plays the events; after each frame, the touch list as "id:phase" words.
std::vector<std::string> play(const std::vector<Ev>& events) {
    // Each script starts with a new input, so no finger carries over from another case.
    VirtualInput in;
    std::vector<std::string> frames;
    for (const Ev& e : events) {
        switch (e.kind) {
            case Ev::Down: in.fingerDown(e.id, e.at); break;
            case Ev::Move: in.fingerMove(e.id, e.at); break;
            case Ev::Up: in.fingerUp(e.id, e.at); break;
            case Ev::Cancel: in.fingerCancel(e.id); break;
            case Ev::Frame: {
                in.beginFrame();
                std::string s;
                for (const Touch& t : in.touches())
                    s += (s.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + touchPhaseName(t.phase);
                // Added for each Frame event even when no finger is listed, so an empty string
                // stands for a frame without touches.
                frames.push_back(s);
            }
        }
    }
    return frames;
}
}  // namespace

TEST(VirtualInputGamepad, ThePadIsSeenFromTheNextFrameAndHoldsUntilReplaced) {
    VirtualInput in;
    Gamepad pad;
    pad.connected = true;
    pad.leftStick = {0.5f, -1.0f};
    pad.buttons = {"a"};
    in.setGamepad(pad);
    // Like keys and axes, the pad written above stays invisible until the next beginFrame.
    EXPECT_FALSE(in.gamepad().connected);
    in.beginFrame();
    EXPECT_EQ(in.gamepad(), pad);
    EXPECT_EQ(in.padStick(0), glm::vec2(0.5f, -1.0f));
    in.beginFrame();
    EXPECT_EQ(in.gamepad(), pad);
    // One stick written alone keeps the rest; past full deflection it is clamped.
    in.setPadStick(1, {2.0f, 0.25f});
    in.beginFrame();
    // Each component is clamped by itself, 2.0 to 1.0 with 0.25 untouched; the stick is not scaled
    // down to length 1.
    EXPECT_EQ(in.padStick(1), glm::vec2(1.0f, 0.25f));
    EXPECT_EQ(in.padStick(0), glm::vec2(0.5f, -1.0f));
    // There are two sticks, 0 and 1; another index reads as centred instead of throwing.
    EXPECT_EQ(in.padStick(2), glm::vec2(0.0f));
    in.setGamepad(Gamepad{});  // unplugged
    in.beginFrame();
    // Replacing the pad with a default one clears the sticks too, so no old deflection lingers
    // after it is unplugged.
    EXPECT_FALSE(in.gamepad().connected);
    EXPECT_EQ(in.padStick(0), glm::vec2(0.0f));
}

TEST(VirtualInputTouches, FingerEventsGiveUnityStylePhases) {
    struct Case {
        const char* name;
        std::vector<Ev> events;
        std::vector<std::string> frames;
    };
    // Each expected list has one entry per frame() in its script. An ended or cancelled touch is
    // listed for exactly one frame and then leaves. For the id put down again, the first frame
    // after the lift must still show "0:ended", so the new touch begins one frame later.
    const Case cases[] = {
        {"a hold",
         {down(0), frame(), frame(), move(0, {20, 10}), frame(), frame(), up(0), frame(), frame()},
         {"0:began", "0:stationary", "0:moved", "0:stationary", "0:ended", ""}},
        {"a move to the same place is no move", {down(0), frame(), move(0, {10, 10}), frame()}, {"0:began", "0:stationary"}},
        {"a tap between two frames still begins", {down(0), up(0), frame(), frame(), frame()}, {"0:began", "0:ended", ""}},
        {"cancel", {down(3), frame(), cancel(3), frame(), frame()}, {"3:began", "3:cancelled", ""}},
        {"two fingers keep touch-down order",
         {down(5), frame(), down(2), frame(), up(5), frame(), frame()},
         {"5:began", "5:stationary 2:began", "5:ended 2:stationary", "2:stationary"}},
        {"an id lifted and put down again waits one frame",
         {down(0), frame(), up(0), down(0, {50, 50}), frame(), frame(), frame()},
         {"0:began", "0:ended", "0:began", "0:stationary"}},
        {"events for fingers that are not down are ignored",
         {move(7, {1, 1}), up(7), cancel(7), frame(), down(1), frame(), up(1), frame(), move(1, {3, 3}), up(1), frame()},
         {"", "1:began", "1:ended", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(play(c.events), c.frames) << c.name;
}

TEST(VirtualInputTouches, PositionsAreThoseOfTheLastEventBeforeTheFrame) {
    VirtualInput in;
    in.fingerDown(0, {100, 80});
    in.beginFrame();
    in.fingerMove(0, {110, 80});
    in.fingerMove(0, {120, 90});
    // Both moves fall before this frame and merge into one Moved touch at the last position; (110,
    // 80) is never seen.
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0), (Touch{0, {120, 90}, TouchPhase::Moved}));
    in.fingerUp(0, {130, 95});
    in.beginFrame();
    // The lift carries a position of its own, which replaces the last moved one.
    EXPECT_EQ(in.getTouch(0), (Touch{0, {130, 95}, TouchPhase::Ended}));
    // The ended touch is still listed, so index 0 is valid and 1 is the first one past the end.
    EXPECT_THROW(in.getTouch(1), std::out_of_range);
    EXPECT_THROW(in.getTouch(-1), std::out_of_range);
}

TEST(VirtualInputTouches, AScriptedListHoldsUntilReplacedAndFingerEventsTakeOver) {
    VirtualInput in;
    const std::vector<Touch> list = {{0, {100, 80}, TouchPhase::Began}, {1, {5, 5}, TouchPhase::Cancelled}};
    in.setTouches(list);
    EXPECT_EQ(in.touchCount(), 0);
    in.beginFrame();
    EXPECT_EQ(in.touches(), list);
    in.beginFrame();
    EXPECT_EQ(in.touches(), list);  // phases exactly as given, frame after frame
    // An empty list is a replacement as well: it clears the touches that would otherwise repeat
    // every frame.
    in.setTouches({});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);

    in.setTouches(list);
    in.beginFrame();
    // One finger event drops the whole scripted list: ids 0 and 1 vanish at the next frame without
    // an ended phase, and just finger 4 remains.
    in.fingerDown(4, {1, 2});
    in.beginFrame();
    EXPECT_EQ(in.touches(), (std::vector<Touch>{{4, {1, 2}, TouchPhase::Began}}));
}

TEST(VirtualInputTouches, PhaseNames) {
    for (P p : {P::Began, P::Moved, P::Stationary, P::Ended, P::Cancelled})
        EXPECT_EQ(touchPhaseFromName(touchPhaseName(p)), p);
    // Names are lowercase and "cancelled" has two l's; other spellings give no phase.
    EXPECT_FALSE(touchPhaseFromName("Began"));
    EXPECT_FALSE(touchPhaseFromName("canceled"));
}

// --- in the frame -------------------------------------------------------------------------
namespace {
// Logs what getKeyDown answers in each callback, which shows where in the frame new input takes
// effect.
struct KeyWatcher : Script {
    static constexpr const char* TypeName = "KeyWatcher";
    std::vector<std::string> seen;
    void FixedUpdate() override { seen.push_back(std::string("fixed:") + (input().getKeyDown(KeyCode::F) ? "down" : "-")); }
    void Update() override { seen.push_back(std::string("update:") + (input().getKeyDown(KeyCode::F) ? "down" : "-")); }
    static void reflect(Reflector&) {}
};
}  // namespace

TEST(VirtualInputFrame, InputBecomesVisibleAfterTheFixedStepsAndBeforeUpdate) {
    TypeRegistry types;
    // The scene below asks for the script by its type name, so the type must be registered before
    // loading.
    types.add<KeyWatcher>();
    Runtime rt(types);
    test::load(rt, test::sceneOf({{{"name", "W"}, {"components", {{{"type", "KeyWatcher"}}}}}}));
    auto& w = *rt.scene().componentsOfType<KeyWatcher>()[0];
    rt.frame(0.02f);
    // The first frame gets the script started; its entries are dropped so that the log begins with
    // the key press.
    w.seen.clear();
    rt.input().pressKey(KeyCode::F);
    rt.frame(0.02f);
    rt.frame(0.02f);
    // In the first frame the fixed step runs before the input advances and sees nothing, then
    // Update sees the press. In the second the fixed step still reads the previous frame's input,
    // so it sees the press once, and Update no longer does.
    EXPECT_EQ(w.seen, (std::vector<std::string>{"fixed:-", "update:down", "fixed:down", "update:-"}));
}

TEST(TouchCaptures, AFingerBelongsToOneSideUntilItsTouchIsOver) {
    VirtualInput in;
    auto frame = [&](std::vector<Touch> touches) {
        // The list must be set before the frame begins, as that is when it takes effect and
        // ownership is brought up to date.
        in.setTouches(std::move(touches));
        in.beginFrame();
    };
    TouchCaptures& c = in.captures();
    frame({{3, {10, 10}, TouchPhase::Began}});
    EXPECT_TRUE(c.isFresh(3));
    // The first side to capture the touch gets it; the result tells whether the asking side holds
    // it.
    EXPECT_TRUE(c.capture(3, TouchOwner::Zone));
    EXPECT_TRUE(c.capture(3, TouchOwner::Zone)) << "the same side may share it";
    EXPECT_FALSE(c.capture(3, TouchOwner::Canvas));
    frame({{3, {10, 10}, TouchPhase::Began}});  // a scripted list repeating "began"
    // A touch is fresh only in its first frame. Id 3 was already listed and had not ended, so a
    // repeated Began neither makes it fresh nor frees it.
    EXPECT_FALSE(c.isFresh(3));
    EXPECT_EQ(c.ownerOf(3), TouchOwner::Zone);
    frame({{3, {10, 10}, TouchPhase::Ended}});
    EXPECT_EQ(c.ownerOf(3), TouchOwner::Zone) << "held through its last frame";
    frame({{3, {50, 50}, TouchPhase::Began}});  // the id starts a new touch
    // The frame before listed the id as Ended, so this Began is a new touch and the old owner is
    // gone.
    EXPECT_TRUE(c.isFresh(3));
    EXPECT_EQ(c.ownerOf(3), TouchOwner::None);
    EXPECT_TRUE(c.capture(3, TouchOwner::Canvas));
    // The caller names its side, so one side cannot free a touch that the other holds.
    c.release(3, TouchOwner::Zone);  // not the holder: nothing happens
    EXPECT_EQ(c.ownerOf(3), TouchOwner::Canvas);
    frame({});  // a finger that leaves the list is free
    EXPECT_EQ(c.ownerOf(3), TouchOwner::None);
}

TEST(TouchCaptures, FingerEventsStartOneFreshTouchEach) {
    VirtualInput in;
    in.fingerDown(0, {5, 5});
    in.beginFrame();
    EXPECT_TRUE(in.captures().isFresh(0));
    in.fingerMove(0, {6, 5});
    in.beginFrame();
    EXPECT_FALSE(in.captures().isFresh(0));
    // Up and down again between two frames: the old touch ends, then the new one begins.
    in.fingerUp(0, {6, 5});
    in.fingerDown(0, {7, 5});
    in.beginFrame();
    // This frame still shows the old touch, now ended, while the new press waits; it becomes the
    // fresh touch one frame later.
    EXPECT_FALSE(in.captures().isFresh(0));
    in.beginFrame();
    EXPECT_TRUE(in.captures().isFresh(0));
}
