// Audio sources headless: how long `playing` lasts, play on show, stop on hide or disable,
// one-shots, and the clamped volume.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/SceneObject.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {
// Each test gets a fresh runtime with four sources: one that plays at load, one that waits for
// play(), a hidden loop and one without a clip. Only "crash" has a known length, and it must be
// set before the scene loads because playback starts there.
struct Audio : ::testing::Test {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>(test::serviceTypes());
    void SetUp() override {
        rt->assets().setClipSeconds("crash", 2.0f);
        test::load(*rt, test::sceneOf(json::parse(R"([
          {"name": "Engine", "components": [{"type": "AudioSource", "clip": "crash"}]},
          {"name": "Tick", "components": [{"type": "AudioSource", "clip": "tick", "playOnAwake": false}]},
          {"name": "Hydraulic", "active": false,
           "components": [{"type": "AudioSource", "clip": "hydraulic", "loop": true}]},
          {"name": "Silent", "components": [{"type": "AudioSource"}]}
        ])")));
    }
    // Both lookups are dereferenced unchecked, so the name must be a root object that has a
    // source.
    AudioSource& src(const char* name) { return *rt->scene().resolvePath(std::string("/") + name)->getComponent<AudioSource>(); }
    void run(float seconds, float dt = 0.05f) {
        // The small slack keeps float rounding from adding a frame: 0.9 s is 18 frames of 0.05 s.
        for (float t = 0; t < seconds - 1e-4f; t += dt) rt->frame(dt);
    }
};
}  // namespace

TEST_F(Audio, PlayOnAwakeStartsShownSourcesAtLoad) {
    EXPECT_TRUE(src("Engine").playing());
    EXPECT_FALSE(src("Tick").playing());
    EXPECT_FALSE(src("Hydraulic").playing()) << "hidden";
    EXPECT_FALSE(src("Silent").playing()) << "no clip";
}

TEST_F(Audio, AClipPlaysForItsLengthOrOneSecondWhenUnknown) {
    src("Tick").play();
    // The checks fall at 0.9, 1.1 and 2.1 s, on either side of the one-second placeholder and past
    // the two seconds of "crash".
    run(0.9f);
    EXPECT_TRUE(src("Tick").playing());
    EXPECT_TRUE(src("Engine").playing());
    run(0.2f);
    EXPECT_FALSE(src("Tick").playing()) << "placeholder: " << AudioSource::kUnknownClipSeconds << " s";
    EXPECT_TRUE(src("Engine").playing());
    run(1.0f);
    EXPECT_FALSE(src("Engine").playing()) << "2 s from the catalogue";
    EXPECT_EQ(src("Engine").playbackSeconds(), 0.0f);
}

TEST_F(Audio, PitchChangesHowFastTheClipRunsOut) {
    AudioSource& s = src("Engine");  // 2 s clip
    s.play();
    run(0.5f);
    s.setPitch(3.0f);  // 1.5 s of clip left, at three times the speed
    // The 1.5 s left last 0.5 s at triple speed. After 0.45 s, 0.15 s of clip remains, and the
    // next 0.1 s uses it up.
    run(0.45f);
    EXPECT_TRUE(s.playing());
    run(0.1f);
    EXPECT_FALSE(s.playing());
    s.setPitch(0.0f);
    s.play();
    run(5.0f);
    EXPECT_TRUE(s.playing()) << "pitch 0 holds the clip";
}

TEST_F(Audio, SoundsRunOnUnscaledTime) {
    src("Tick").play();
    // Game time stands still while the frames still pass 1.2 s, so a sound tied to scaled time
    // would still be playing.
    rt->time().setTimeScale(0.0f);
    run(1.2f);
    EXPECT_FALSE(src("Tick").playing());
}

TEST_F(Audio, ALoopPlaysUntilStoppedAndLeavingItFinishesTheRound) {
    SceneObject& obj = *rt->scene().resolvePath("/Hydraulic");
    obj.setActive(true);  // showing a sound object plays it
    AudioSource& s = src("Hydraulic");
    EXPECT_TRUE(s.playing());
    // Ten full rounds of the one-second placeholder plus 0.25 s, which is the position expected
    // below.
    run(10.25f);
    EXPECT_TRUE(s.playing());
    EXPECT_NEAR(s.playbackSeconds(), 0.25f, 1e-3f);
    // Clearing the loop keeps the position: 0.25 + 0.7 is 0.95, still inside the round, and
    // another 0.1 passes its end.
    s.setLoop(false);
    run(0.7f);
    EXPECT_TRUE(s.playing());
    run(0.1f);
    EXPECT_FALSE(s.playing());
    s.setLoop(true);
    s.play();
    s.stop();
    EXPECT_FALSE(s.playing());
}

TEST_F(Audio, HidingOrDisablingStopsAndShowingAgainRestarts) {
    SceneObject& obj = *rt->scene().resolvePath("/Engine");
    AudioSource& s = src("Engine");
    run(1.0f);
    obj.setActive(false);
    EXPECT_FALSE(s.playing());
    // The ignored call must not be remembered either: the restart on showing comes from
    // playOnAwake, which this source leaves at its default.
    s.play();
    EXPECT_FALSE(s.playing()) << "a hidden source ignores play";
    obj.setActive(true);
    EXPECT_TRUE(s.playing());
    EXPECT_EQ(s.playbackSeconds(), 0.0f) << "from the start";
    // Disabling the component follows the same rule as hiding its object, and enabling it starts
    // the clip again.
    s.setEnabled(false);
    EXPECT_FALSE(s.playing());
    s.playOneShot(AudioClip{"click"});
    EXPECT_EQ(s.oneShotCount(), 0) << "a disabled source ignores one-shots";
    s.setEnabled(true);
    EXPECT_TRUE(s.playing());

    AudioSource& tick = src("Tick");  // without playOnAwake, showing does not play
    rt->scene().resolvePath("/Tick")->setActive(false);
    rt->scene().resolvePath("/Tick")->setActive(true);
    EXPECT_FALSE(tick.playing());
}

TEST_F(Audio, OneShotsPlayOverTheClipWithoutTouchingIt) {
    AudioSource& s = src("Tick");
    // The source's volume scales each one-shot's own: 0.5 times 0.7 is the 0.35 expected below.
    s.setVolume(0.5f);
    s.playOneShot(AudioClip{"door"}, 0.7f);
    s.playOneShot(AudioClip{"click"});
    EXPECT_FALSE(s.playing());
    EXPECT_TRUE(s.clip == AudioClip{"tick"});
    EXPECT_EQ(s.oneShotCount(), 2);
    EXPECT_EQ(s.lastOneShot().name, "click");
    // Taking the shots empties the queue but not the count, which is why it still reads 2 at the
    // end.
    auto shots = s.takeOneShots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip.name, "door");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.35f);
    EXPECT_TRUE(s.takeOneShots().empty());
    s.playOneShot(AudioClip{});  // no clip, no sound
    EXPECT_EQ(s.oneShotCount(), 2);
}

TEST_F(Audio, UntakenOneShotsDoNotPileUpAndStopDropsThem) {
    AudioSource& s = src("Tick");
    // The queue is bounded and drops the oldest, so "c999" is last, while the count covers all
    // 1000 calls.
    for (int i = 0; i < 1000; ++i) s.playOneShot(AudioClip{"c" + std::to_string(i)});
    auto shots = s.takeOneShots();
    ASSERT_EQ(shots.size(), AudioSource::kMaxPendingOneShots);
    EXPECT_EQ(shots.back().clip.name, "c999");
    EXPECT_EQ(s.oneShotCount(), 1000);
    s.playOneShot(AudioClip{"x"});
    // Compared with its earlier value, so the test does not depend on stops counted before. The
    // clip is not playing here, yet stop() counts and clears the waiting shot.
    const auto stops = s.stopCount();
    s.stop();
    EXPECT_TRUE(s.takeOneShots().empty());
    EXPECT_EQ(s.stopCount(), stops + 1);
}

TEST_F(Audio, VolumeIsHeldWithinZeroAndOne) {
    AudioSource& s = src("Tick");
    // NaN needs its own case because it compares false with everything and would slip through a
    // plain clamp; it must end as silence.
    const std::pair<float, float> cases[] = {{0.38f, 0.38f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
    for (const auto& [in, out] : cases) {
        s.setVolume(in);
        EXPECT_EQ(s.volume(), out) << in;
    }
}

TEST(AudioSourceFormat, PropertiesLoadAndPlayingIsReadOnly) {
    // 0.5 and 0.25 are exact in binary, so the float fields compare equal to the JSON numbers.
    const json props = {{"clip", "turnIndicator"}, {"loop", true}, {"pitch", 0.5}, {"volume", 0.25}, {"playOnAwake", false}};
    // The type goes into a copy, so that the loop over the properties does not look for a field
    // called "type".
    json comp = props;
    comp["type"] = "AudioSource";
    auto rt = test::serviceRuntime(test::sceneOf({{{"name", "S"}, {"components", {comp}}}}));
    const AudioSource& s = *rt->scene().resolvePath("/S")->getComponent<AudioSource>();
    for (auto it = props.begin(); it != props.end(); ++it)
        EXPECT_EQ(s.typeInfo().field(it.key())->get(s), it.value()) << it.key();
    EXPECT_EQ(s.typeInfo().field("playing")->get(s), false);

    // Setting the read-only field must give exactly one error, naming the object's path, the
    // component and the field.
    auto errors = test::loadErrors(test::sceneOf({{{"name", "S"}, {"components", {{{"type", "AudioSource"}, {"playing", true}}}}}}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/S: AudioSource.playing: 'playing' is read-only"), std::string::npos) << errors[0];
}
