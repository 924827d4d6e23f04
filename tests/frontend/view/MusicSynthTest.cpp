// The composed music: a piece of whole bars with chords, a bass, a tune that comes back with
// its section, drums when it drives, and the same sound wherever it is started from.
#include <gtest/gtest.h>

#include <set>

#include "frontend/view/MusicSynth.hpp"
#include "support/SoundAnalysis.hpp"

using frontend::MusicSynth;
using Part = MusicSynth::Part;

namespace {

std::vector<MusicSynth::Note> partOf(const MusicSynth& m, Part p, double from = 0.0, double to = 1e9) {
    std::vector<MusicSynth::Note> out;
    for (const auto& n : m.notes())
        if (n.part == p && n.start >= from && n.start < to) out.push_back(n);
    return out;
}

std::vector<float> render(MusicSynth& m, double seconds) {
    std::vector<float> v(static_cast<std::size_t>(seconds * frontend::kMixRate));
    m.render(v.data(), v.size(), frontend::VoiceInputs{});
    return v;
}

}  // namespace

TEST(MusicSynth, APieceOfWholeBarsWithChordsBassAndATune) {
    const MusicSynth calm(220.0f, 84.0f, 183.0f, 7);
    const double bar = 4.0 * 60.0 / 84.0;
    EXPECT_NEAR(calm.lengthSeconds(), 64 * bar, 1e-9);  // 183 s rounds to 64 bars
    std::set<int> tunePitches, chordRoots;
    for (const auto& n : partOf(calm, Part::Lead)) tunePitches.insert(static_cast<int>(std::lround(n.hz)));
    EXPECT_GE(tunePitches.size(), 6u) << "a tune, not a repeated tone";
    for (const auto& n : partOf(calm, Part::Bass)) chordRoots.insert(static_cast<int>(std::lround(n.hz)));
    EXPECT_GE(chordRoots.size(), 4u) << "the chords change";
    for (int b = 0; b < 64; ++b)
        EXPECT_EQ(partOf(calm, Part::Pad, b * bar - 1e-6, (b + 1) * bar - 1e-6).size(), 3u) << "a triad in bar " << b;
    EXPECT_TRUE(partOf(calm, Part::Snare).empty()) << "the calm piece has no back beat";
}

TEST(MusicSynth, ASectionComesBackAsTheSameTuneAndADrivingPieceHasDrums) {
    const MusicSynth drive(196.0f, 112.0f, 206.0f, 11);
    const double bar = 4.0 * 60.0 / 112.0;
    // Eight-bar sections A A B A: the tune of bars 8..15 comes back note for note at 24..31.
    auto tune = [&](int fromBar) {
        std::vector<std::pair<long, int>> t;
        for (const auto& n : partOf(drive, Part::Lead, fromBar * bar, (fromBar + 8) * bar))
            t.emplace_back(std::lround((n.start - fromBar * bar) * 1000.0), static_cast<int>(std::lround(n.hz)));
        return t;
    };
    ASSERT_FALSE(tune(8).empty());
    EXPECT_EQ(tune(8), tune(24)) << "the fourth section is A again";
    EXPECT_NE(tune(8), tune(16)) << "the third is B";
    EXPECT_GT(partOf(drive, Part::Kick).size(), 300u);
    EXPECT_GT(partOf(drive, Part::Snare).size(), 150u);
}

TEST(MusicSynth, SoundsTheSameFromAnOffsetAndIsNeverSilentOnceItPlays) {
    MusicSynth a(196.0f, 112.0f, 30.0f, 3), b(196.0f, 112.0f, 30.0f, 3);
    const auto whole = render(a, 12.0);
    b.seek(10.0);
    const auto fromTen = render(b, 2.0);
    const auto expected = test::slice(whole, 10.0, 12.0);
    ASSERT_EQ(expected.size(), fromTen.size());
    // The same music, to well under a hundredth of its level (a clock summed sample by sample
    // against one set at once).
    double off = 0.0;
    for (std::size_t i = 0; i < expected.size(); ++i) off = std::max(off, static_cast<double>(std::abs(expected[i] - fromTen[i])));
    EXPECT_LT(off, 0.1 * test::rms(expected) * 0.1);
    for (double t = 0.0; t + 1.0 <= 12.0; t += 1.0) EXPECT_GT(test::rms(test::slice(whole, t, t + 1.0)), 0.02) << "second " << t;
    // Two windows a few bars apart are different music, not one short loop.
    const auto w1 = test::slice(whole, 4.0, 6.0), w2 = test::slice(whole, 8.0, 10.0);
    double diff = 0.0;
    for (std::size_t i = 0; i < w1.size(); ++i) diff += std::abs(w1[i] - w2[i]);
    EXPECT_GT(diff / static_cast<double>(w1.size()), 0.01);
}
