// The dig-and-dump cycle of the excavator's bucket: digging in the mud, reaching the truck,
// dumping there or into the air, the two timed "Delay" waits and how they cancel each other.
#include <gtest/gtest.h>

#include "VehicleFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "game/vehicle/BucketRotation.hpp"
#include "game/vehicle/MudCollider.hpp"

using nlohmann::json;
using namespace game;

namespace {

json obj(const char* name, bool active = true) { return {{"name", name}, {"active", active}}; }
// The scripts tell colliders apart by their object's tag, so the tag decides what an entry means;
// the box is there to give the handlers a collider to receive.
json tagged(const char* name, const char* tag) {
    return {{"name", name}, {"tag", tag}, {"components", json::array({{{"type", "BoxCollider"}}})}};
}

// Objects the cycle is meant to show start hidden and those it is meant to hide start shown, so
// each check sees a real change. Bucket and digger point at the same "/BucketMud": digging shows
// it and dumping hides it, and the load itself passes between them through the preferences.
json digScene() {
    json bucket = {{"type", "BucketRotation"},   {"ExcavatorSound", "/Sound"}, {"MudImage", "/BucketMud"},
                   {"dustParticles", "/DumpDust"}, {"MudOnTruck", "/TruckMud"}, {"Path", "/Path"},
                   {"EndPoint", "/EndPoint"},      {"DrivingCanvas", "/DrivingCanvas"},
                   {"JoyStick", "/JoyStick"},      {"JoysticCamera", "/ArmCamera"},
                   {"MainCamera", "/MainCamera"}};
    json digger = {{"type", "MudCollider"},
                   {"DustParticles", "/DigDust"},
                   {"MudImage", "/BucketMud"},
                   {"SnowFountain", "/SnowFountain"},
                   {"Snow", "/Snow"}};
    return {{"format", 1},
            {"objects",
             json::array({obj("Sound", false), obj("BucketMud", false), obj("DumpDust", false), obj("TruckMud", false),
                          obj("Path", false), obj("EndPoint", false), obj("DrivingCanvas", false), obj("JoyStick"),
                          obj("ArmCamera"), obj("MainCamera", false), obj("DigDust", false), obj("SnowFountain"),
                          obj("Snow"), tagged("Mud", "MudLarge"), tagged("TruckZone", "MudDetection"),
                          tagged("Ground", "Untagged"),
                          {{"name", "Bucket"},
                           {"rotation", {20, 0, 0}},
                           {"components", json::array({bucket})},
                           {"children", json::array({{{"name", "DigVolume"}, {"components", json::array({digger})}}})}}})}};
}

// Shared setup for the cycle. Trigger entries are delivered by calling the handlers directly,
// while the waits run on real frames of 1/60 s.
struct DigCycle : ::testing::Test {
    std::unique_ptr<eng::Runtime> rt;
    eng::LogCapture log;

    void SetUp() override {
        rt = vehicletest::runtimeWith(digScene());
        // Left over from an earlier visit: both starts clear them.
        write(rt->prefs(), keys::MudActive, 2);
        // Both flags are written before the first frame, in which the scripts start, so the values
        // there afterwards come from the scripts.
        write(rt->prefs(), keys::Triggered, 1);
        rt->frame(1.0f / 60);
        // Empties the log of start-up messages, because the tests compare its whole text.
        log.take();
    }
    eng::SceneObject& at(const char* path) { return vehicletest::object(*rt, path); }
    bool shown(const char* path) { return at(path).activeSelf(); }
    // The load as the tests see it: 1 after a dig, 0 right after a dump, and 2 once the dump's
    // wait has run out. A dump needs exactly 1.
    int mud() { return read(rt->prefs(), keys::MudActive); }
    eng::Collider& collider(const char* path) { return *at(path).getComponent<eng::Collider>(); }
    BucketRotation& bucket() { return *at("/Bucket").getComponent<BucketRotation>(); }
    MudCollider& digger() { return *at("/Bucket/DigVolume").getComponent<MudCollider>(); }

    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 3.9 s is 234 frames even if the product comes
        // out slightly below 234.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) rt->frame(1.0f / 60);
    }
    void dig() { digger().OnTriggerEnter(collider("/Mud")); }
    // Rolls the bucket out to its end in one frame and lets go of the stick.
    void rollOut() {
        // Close enough to the end for a single frame: 25 / 60 is about 0.42 degrees, which takes
        // 302 to about 301.58, and the snap then sets 301. Letting go afterwards keeps later
        // frames from rolling out again.
        at("/Bucket").transform().setLocalEulerAngles({302, 0, 0});
        vehicletest::setChannels(rt->prefs(), 0, 0, -1, 0);
        rt->frame(1.0f / 60);
        vehicletest::setChannels(rt->prefs(), 0, 0, 0, 0);
    }
};

TEST_F(DigCycle, StartsClearTheLoadAndTheTruckFlag) {
    EXPECT_EQ(mud(), 0);
    EXPECT_EQ(read(rt->prefs(), keys::Triggered), 0);
}

TEST_F(DigCycle, DigThenTruckThenDumpLoadsTheTruck) {
    dig();
    EXPECT_EQ(log.take(), "Bucket");
    EXPECT_TRUE(shown("/DigDust"));
    EXPECT_TRUE(shown("/BucketMud"));
    EXPECT_FALSE(shown("/Snow"));
    EXPECT_EQ(mud(), 1);

    // Brackets the dig's wait of 4 s: still running after 3.9 s, over after 4.1 s.
    run(3.9);
    EXPECT_TRUE(shown("/DigDust"));
    EXPECT_TRUE(shown("/SnowFountain"));
    run(0.2);
    EXPECT_FALSE(shown("/DigDust"));
    EXPECT_FALSE(shown("/SnowFountain"));

    // Reaching the truck shows the load on it at once and hands over to the driving controls.
    bucket().OnTriggerEnter(collider("/TruckZone"));
    EXPECT_EQ(log.take(), "Pre Detect\nPre Detect");
    EXPECT_EQ(read(rt->prefs(), keys::Triggered), 1);
    EXPECT_TRUE(shown("/TruckMud"));
    EXPECT_FALSE(shown("/JoyStick"));
    EXPECT_TRUE(shown("/MainCamera"));
    EXPECT_FALSE(shown("/ArmCamera"));
    EXPECT_TRUE(shown("/DrivingCanvas"));
    EXPECT_FALSE(shown("/Path"));

    rollOut();
    // "IsMudPicked" appears because the truck was reached first; a dump into the air logs "full
    // out" alone.
    EXPECT_EQ(log.take(), "IsMudPicked\nfull out");
    EXPECT_TRUE(shown("/TruckMud"));
    EXPECT_EQ(rt->prefs().getInt("VehicleSwitch", -1), 1);
    EXPECT_TRUE(shown("/Path"));
    EXPECT_TRUE(shown("/EndPoint"));
    EXPECT_FALSE(shown("/BucketMud"));
    EXPECT_TRUE(shown("/DumpDust"));
    EXPECT_EQ(mud(), 0);
    EXPECT_NEAR(at("/Bucket").transform().localEulerAngles().x, 301.0f, 1e-3f);

    // Brackets the dump's wait of 2 s. The load is already 0 at the dump and becomes 2 only when
    // the wait ends.
    run(1.9);
    EXPECT_TRUE(shown("/DumpDust"));
    EXPECT_EQ(mud(), 0);
    run(0.2);
    EXPECT_FALSE(shown("/DumpDust"));
    EXPECT_EQ(mud(), 2);
}

TEST_F(DigCycle, DumpIntoTheAirClearsTheLoadButLoadsNoTruck) {
    dig();
    rollOut();
    EXPECT_EQ(log.take(), "Bucket\nfull out");
    EXPECT_FALSE(shown("/BucketMud"));
    EXPECT_TRUE(shown("/DumpDust"));
    EXPECT_EQ(mud(), 0);
    EXPECT_FALSE(shown("/TruckMud"));
    EXPECT_FALSE(shown("/Path"));
    EXPECT_FALSE(shown("/EndPoint"));
    EXPECT_EQ(rt->prefs().get("VehicleSwitch").index(), 0u);  // never written
}

TEST_F(DigCycle, RollingOutEmptyOnlySnaps) {
    // Neither an empty bucket (0) nor one whose dump is complete (2) counts as loaded, so the end
    // of travel does no more than set the angle.
    for (int before : {0, 2}) {
        write(rt->prefs(), keys::MudActive, before);
        rollOut();
        EXPECT_EQ(log.take(), "");
        EXPECT_EQ(mud(), before);
        EXPECT_FALSE(shown("/DumpDust"));
        EXPECT_NEAR(at("/Bucket").transform().localEulerAngles().x, 301.0f, 1e-3f);
    }
}

TEST_F(DigCycle, NoDumpWhenTheCrossAxisBlocksTheBucket) {
    dig();
    // One value beyond each side of the cross-axis band. The bucket neither moves nor snaps from
    // 302, and the load stays 1, so the second pass starts from the same state.
    for (float y1 : {0.7f, -0.6f}) {
        at("/Bucket").transform().setLocalEulerAngles({302, 0, 0});
        vehicletest::setChannels(rt->prefs(), 0, 0, -1, y1);
        rt->frame(1.0f / 60);
        EXPECT_NEAR(at("/Bucket").transform().localEulerAngles().x, 302.0f, 1e-3f);
        EXPECT_EQ(mud(), 1);
    }
}

TEST_F(DigCycle, RefillWithinTwoSecondsIsLostToThePendingDelay) {
    dig();
    rollOut();
    run(1.0);
    dig();
    EXPECT_EQ(mud(), 1);
    EXPECT_TRUE(shown("/BucketMud"));
    run(1.1);
    // The dump was at 0 s and the new dig at 1.0 s; at 2.0 s the old wait writes 2 over the new 1.
    // The mud stays visible, as the wait does not touch the picture.
    EXPECT_EQ(mud(), 2);  // the dump's wait ran out over the new load
    EXPECT_TRUE(shown("/BucketMud"));
    log.take();
    rollOut();
    EXPECT_EQ(log.take(), "");  // mud on show, but nothing to dump
    EXPECT_TRUE(shown("/BucketMud"));
    // A fresh dig sets the load back to 1, which is enough to make dumping work again.
    dig();
    rollOut();
    EXPECT_EQ(log.take(), "Bucket\nfull out");
}

TEST_F(DigCycle, TheFirstDumpsWaitCancelsALaterOne) {
    dig();
    rollOut();  // wait A: due in 2 s
    run(0.5);
    dig();
    rollOut();  // wait B: due 2 s after this
    // A ends at 2.0 s and this run reaches about 2.1 s, while B would have been due at about 2.5
    // s.
    run(1.6);   // A has run and ended B
    EXPECT_EQ(mud(), 2);
    dig();
    // Reaches about 3.6 s. Had B survived, it would have turned the new load from 1 into 2 on the
    // way.
    run(1.5);  // past B's due time
    EXPECT_EQ(mud(), 1);
}

TEST_F(DigCycle, TheFirstDigsWaitCancelsALaterOne) {
    dig();
    run(2.0);
    dig();
    run(2.1);  // the first wait ends both
    EXPECT_FALSE(shown("/DigDust"));
    // Switched on by hand as a probe: the second dig's wait would be due at 6.0 s and would hide
    // it again, so finding it shown at 6.6 s proves that wait is gone.
    at("/DigDust").setActive(true);
    run(2.5);  // past the second dig's due time
    EXPECT_TRUE(shown("/DigDust"));
}

TEST_F(DigCycle, WaitsStandStillWhilePaused) {
    dig();
    rollOut();
    // At this point the dump's 2 s and the dig's 4 s are both pending. Five seconds' worth of
    // frames would finish both if they counted unscaled time.
    rt->time().setTimeScale(0);
    run(5.0);
    EXPECT_EQ(mud(), 0);
    EXPECT_TRUE(shown("/DumpDust"));
    EXPECT_TRUE(shown("/DigDust"));
    rt->time().setTimeScale(1);
    // Long enough for the longer of the two waits, which still has nearly all of its 4 s to go.
    run(4.1);
    EXPECT_EQ(mud(), 2);
    EXPECT_FALSE(shown("/DigDust"));
}

TEST_F(DigCycle, OtherCollidersAreIgnored) {
    // Each handler gets an untagged collider and also the one meant for the other script, so
    // mixing up the two tags would show.
    digger().OnTriggerEnter(collider("/Ground"));
    digger().OnTriggerEnter(collider("/TruckZone"));
    bucket().OnTriggerEnter(collider("/Ground"));
    bucket().OnTriggerEnter(collider("/Mud"));
    EXPECT_EQ(log.take(), "");
    EXPECT_EQ(mud(), 0);
    EXPECT_EQ(read(rt->prefs(), keys::Triggered), 0);
    EXPECT_FALSE(shown("/BucketMud"));
    EXPECT_TRUE(shown("/JoyStick"));
}

TEST_F(DigCycle, EveryTruckEntryRepeatsTheHandOver) {
    bucket().OnTriggerEnter(collider("/TruckZone"));
    // Undoes part of the hand-over by hand, so the second entry has something to change; a handler
    // that acted just once would leave both objects as set here.
    at("/JoyStick").setActive(true);
    at("/DrivingCanvas").setActive(false);
    bucket().OnTriggerEnter(collider("/TruckZone"));
    EXPECT_EQ(log.take(), "Pre Detect\nPre Detect\nPre Detect\nPre Detect");
    EXPECT_FALSE(shown("/JoyStick"));
    EXPECT_TRUE(shown("/DrivingCanvas"));
}

}  // namespace
