// The software mixer on hand-made frames: pitch as the playback rate, the live engines and
// pumps following their machine, placement around the listener, the switches, one-shots
// starting on their frame, the limiter, and the same frames always giving the same samples.
#include <gtest/gtest.h>

#include <functional>

#include "frontend/view/ClipCatalog.hpp"
#include "frontend/view/SoundMixer.hpp"
#include "support/SoundAnalysis.hpp"

using frontend::ClipRecipe;
using frontend::SoundFrame;
using frontend::SoundMixer;
using frontend::SourceSound;

namespace {

ClipRecipe recipe(const std::string& name, const std::string& tone, float seconds, float pitch = 440.0f, bool music = false) {
    ClipRecipe r;
    r.name = name;
    r.tone = tone;
    r.seconds = seconds;
    r.pitch = pitch;
    r.music = music;
    return r;
}

// A mixer with one clip of each kind the tests use.
struct Mix {
    SoundMixer mixer;
    std::vector<std::int16_t> out;
    frontend::SoundSwitches switches;
    Mix() {
        for (const ClipRecipe& r : {recipe("tone", "sine", 4.0f, 440.0f), recipe("truck", "diesel", 2.0f, 40.0f),
                                    recipe("digger", "tracked-diesel", 2.0f, 32.0f), recipe("pump", "pump", 1.5f, 340.0f),
                                    recipe("crash", "impact", 1.2f), recipe("song", "music", 4.0f, 220.0f, true)})
            mixer.addClip(r, frontend::makeClip(r, "."));
    }
    // `seconds` of 60 Hz frames, each made by `frameAt(frame index)`.
    void run(double seconds, const std::function<SoundFrame(int)>& frameAt) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) mixer.mix(frameAt(i), switches, 800, out);
    }
    std::vector<float> mono() const { return test::monoOf(out); }
};

SourceSound source(const std::string& clip, std::uint64_t key = 1) {
    SourceSound s;
    s.key = key;
    s.clip = clip;
    s.loop = true;
    s.playing = true;
    s.plays = 1;
    s.position = {0.0f, 0.0f, 5.0f};  // ahead of the listener, inside full volume
    return s;
}

SoundFrame frameOf(std::vector<SourceSound> sources, float deflection = 0.0f) {
    SoundFrame f;
    f.sources = std::move(sources);
    f.deflection = deflection;
    return f;
}

// The steady part (after the first half second) of a source played alone for `seconds`.
std::vector<float> steady(SourceSound s, double seconds = 1.5, float deflection = 0.0f) {
    Mix m;
    m.run(seconds, [&](int) { return frameOf({s}, deflection); });
    return test::slice(m.mono(), 0.5, seconds);
}

}  // namespace

TEST(SoundMixer, NothingPlayingIsSilenceAndEachFrameIsAsLongAsAsked) {
    Mix m;
    m.run(1.0, [](int) { return SoundFrame{}; });
    EXPECT_EQ(m.out.size(), 60u * 800u * 2u);
    EXPECT_EQ(test::peakOf(m.out), 0);
}

TEST(SoundMixer, PitchIsThePlaybackRate) {
    struct Case {
        float pitch;
        double hz;
    };
    for (const Case c : {Case{1.0f, 440.0}, Case{1.5f, 660.0}, Case{0.5f, 220.0}}) {
        SourceSound s = source("tone");
        s.pitch = c.pitch;
        EXPECT_NEAR(test::fundamentalHz(steady(s, 1.0), 100.0, 1000.0), c.hz, c.hz * 0.01) << "pitch " << c.pitch;
    }
}

TEST(SoundMixer, AnEngineFiresAtItsFrequencyTimesThePitchTheScriptsWrite) {
    // The wheel drive's idle and running pitches (0.8 and 1.6) on a 40 Hz firing frequency.
    for (const float pitch : {0.8f, 1.0f, 1.6f}) {
        SourceSound s = source("truck");
        s.pitch = pitch;
        EXPECT_NEAR(test::fundamentalHz(steady(s), 15.0, 150.0), 40.0 * pitch, 40.0 * pitch * 0.03) << "pitch " << pitch;
    }
}

TEST(SoundMixer, ThrottleAndLoadMakeTheEngineLouderAndBrighter) {
    SourceSound idle = source("truck");
    idle.wheels = 4;
    SourceSound pulling = idle;
    pulling.motorTorque = 900.0f;  // full torque from a standstill: the most load there is
    SourceSound braking = pulling;
    braking.brakeTorque = 3000.0f;  // the wheel drive brakes a released throttle, its torque left set
    const auto a = steady(idle), b = steady(pulling), c = steady(braking);
    EXPECT_GT(test::rms(b), test::rms(a) * 1.3);
    EXPECT_GT(test::brightness(b), test::brightness(a) * 1.3);
    EXPECT_NEAR(test::rms(c), test::rms(a), test::rms(a) * 0.05) << "braking is not pulling";
}

TEST(SoundMixer, ThePumpIsLouderAndHigherTheFurtherTheStickIsPushed) {
    const SourceSound pump = source("pump");
    const auto rest = steady(pump, 1.5, 0.0f), half = steady(pump, 1.5, 0.5f), full = steady(pump, 1.5, 1.0f);
    EXPECT_GT(test::rms(rest), 0.005) << "a running pump is never quite silent";
    EXPECT_GT(test::rms(half), test::rms(rest) * 1.5);
    EXPECT_GT(test::rms(full), test::rms(half) * 1.2);
    EXPECT_GT(test::fundamentalHz(full, 200.0, 600.0), test::fundamentalHz(rest, 200.0, 600.0) * 1.2);
}

TEST(SoundMixer, TracksClatterWithSpeedAndTheEngineLeavesTheBeeperToItsClip) {
    // Backing up sounds like driving on: the alarm is the machine's own clip, and an engine
    // beeping too would sound it twice, out of step.
    SourceSound forward = source("truck");
    forward.wheels = 4;
    forward.wheelSpeedMps = 2.0f;
    SourceSound backing = forward;
    backing.wheelSpeedMps = -2.0f;
    EXPECT_LT(test::brightness(steady(backing)), test::brightness(steady(forward)) * 1.2);

    // A tracked machine moving (its transform, 3 m/s) against the same machine standing.
    Mix still, moving;
    still.run(1.5, [](int) { return frameOf({source("digger")}); });
    moving.run(1.5, [](int i) {
        SourceSound s = source("digger");
        s.position.x = 3.0f * static_cast<float>(i) / 60.0f;
        return frameOf({s});
    });
    EXPECT_GT(test::brightness(test::slice(moving.mono(), 0.5, 1.5)), test::brightness(test::slice(still.mono(), 0.5, 1.5)) * 1.3);
}

TEST(SoundMixer, DistanceFadesASourceAndItsSideIsTheLouderEar) {
    SourceSound near = source("tone"), far = source("tone");
    far.position = {0.0f, 0.0f, 40.0f};
    // Full volume within 10 units, then 10 / distance: a quarter at 40.
    EXPECT_NEAR(test::rms(steady(far)) / test::rms(steady(near)), 0.25, 0.02);

    // The interface's sounds (a source under a canvas) are the player's, not the world's.
    SourceSound hud = far;
    hud.onInterface = true;
    EXPECT_NEAR(test::rms(steady(hud)) / test::rms(steady(near)), 1.0, 0.02);

    SourceSound right = source("tone");
    right.position = {8.0f, 0.0f, 0.0f};  // the engine's +x is the listener's right
    Mix m;
    m.run(1.0, [&](int) { return frameOf({right}); });
    EXPECT_GT(test::rms(test::channelOf(m.out, 1)), 5.0 * test::rms(test::channelOf(m.out, 0)));
}

TEST(SoundMixer, TheSwitchesSilenceEffectsOrMusicAndMuteSilencesAll) {
    struct Case {
        bool effects, music, mute;
        bool effectHeard, musicHeard;
    };
    for (const Case c : {Case{true, true, false, true, true}, Case{false, true, false, false, true}, Case{true, false, false, true, false},
                         Case{true, true, true, false, false}}) {
        for (const std::string clip : {"tone", "song"}) {
            Mix m;
            m.switches.effects = c.effects;
            m.switches.music = c.music;
            m.switches.mute = c.mute;
            m.run(0.5, [&](int) { return frameOf({source(clip)}); });
            const bool expected = clip == "song" ? c.musicHeard : c.effectHeard;
            EXPECT_EQ(test::peakOf(m.out) > 100, expected) << clip << " effects " << c.effects << " music " << c.music << " mute " << c.mute;
        }
    }
}

TEST(SoundMixer, AOneShotStartsAtTheStartOfItsFramesSoundAndAStopEndsIt) {
    Mix m;
    SourceSound s = source("tone");
    s.playing = false;
    s.plays = 0;
    m.run(1.0, [&](int i) {
        SourceSound f = s;
        if (i == 30) f.oneShots.push_back({"crash", 1.0f});
        if (i >= 45) f.stops = 1;  // stopped a quarter second after the crash
        return frameOf({f});
    });
    const auto mono = m.mono();
    const double onset = test::onsetSeconds(mono, 0.0, 0.05f);
    EXPECT_NEAR(onset, 0.5, 0.002) << "frame 30 of 60 per second";
    EXPECT_GT(test::rms(test::slice(mono, 0.5, 0.75)), 0.05);
    EXPECT_EQ(test::peakOf(std::vector<std::int16_t>(m.out.begin() + 46 * 800 * 2, m.out.end())), 0);
}

TEST(SoundMixer, ManyLoudSourcesAtOnceNeverClip) {
    Mix m;
    m.run(2.0, [](int i) {
        std::vector<SourceSound> all;
        for (std::uint64_t k = 0; k < 24; ++k) {
            SourceSound s = source(k % 3 == 0 ? "truck" : (k % 3 == 1 ? "pump" : "song"), k + 1);
            s.position = {0.0f, 0.0f, 1.0f};
            s.wheels = 4;
            s.motorTorque = 900.0f;
            if (i % 10 == 0) s.oneShots.push_back({"crash", 1.0f});
            all.push_back(s);
        }
        return frameOf(all, 1.0f);
    });
    EXPECT_LE(test::peakOf(m.out), static_cast<int>(SoundMixer::kCeiling * 32767.0f) + 1);
    EXPECT_GT(test::rms(m.mono()), 0.2) << "loud, only never past full scale";
}

TEST(SoundMixer, TheSameFramesGiveTheSameSamples) {
    auto frames = [](int i) {
        SourceSound truck = source("truck", 1), song = source("song", 2);
        truck.wheels = 4;
        truck.motorTorque = i > 30 ? 900.0f : 0.0f;
        truck.pitch = 0.8f + 0.01f * static_cast<float>(i % 60);
        if (i == 40) truck.oneShots.push_back({"crash", 0.7f});
        return frameOf({truck, song}, i > 50 ? 1.0f : 0.0f);
    };
    Mix a, b;
    a.run(1.5, frames);
    b.run(1.5, frames);
    EXPECT_EQ(a.out, b.out);
}

TEST(SoundMixer, AClipTheCatalogueLacksIsSilentAndASourceThatGoesEndsItsVoice) {
    Mix m;
    m.run(0.5, [](int) {
        SourceSound s = source("placeholder");
        s.oneShots.push_back({"no-such-clip", 1.0f});
        return frameOf({s});
    });
    EXPECT_EQ(test::peakOf(m.out), 0);
    m.run(0.1, [](int) { return frameOf({source("tone", 2)}); });
    EXPECT_EQ(m.mixer.voices(), 1u);
    m.run(0.1, [](int) { return SoundFrame{}; });
    EXPECT_EQ(m.mixer.voices(), 0u);
}
