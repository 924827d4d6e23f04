// constructsim --audio-out: the mix of a scenario played in the window, written to a WAV file
// frame-locked (48000 x each frame's time), so the same scenario gives the same file; and the
// refusal of a file it could not write, before any window opens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/DesktopGame.hpp"
#include "support/SoundAnalysis.hpp"

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path = fs::temp_directory_path() / ("audio-out-test-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(AudioOut, AScenarioGivesTheSameFileFrameForFrameWithTheMenusMusicInIt) {
    Folder dir;
    const fs::path scenario = dir.path / "menu.json";
    // The menu (its music plays from the start): 90 frames at 1/60 s, then 30 at 1/30 s.
    std::ofstream(scenario) << R"({"name": "menu sound", "scenes": {"0": "content/scenes/menu.json"},
        "steps": [{"frames": 90}, {"frames": 30, "dt": 0.0333333333}]})";
    const fs::path a = dir.path / "a.wav", b = dir.path / "b.wav";
    for (const fs::path& out : {a, b}) {
        const test::Outcome r = test::game("--fast --scenario " + scenario.string() + " --audio-out " + out.string(), false);
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(r.out.find("ALSA"), std::string::npos) << r.out;
    }
    const test::Wav wav = test::readWav(a);
    EXPECT_EQ(wav.rate, 48000);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.bits, 16);
    // Each frame its own time's worth: 90 x 800 + 30 x 1600 (to a sample, the fractions carried).
    EXPECT_NEAR(static_cast<double>(wav.frames()), 90 * 800 + 30 * 1600, 2.0);
    const auto mono = test::monoOf(wav.samples);
    EXPECT_GT(test::rms(test::slice(mono, 0.5, 2.5)), 0.01) << "the menu's music is not heard";
    EXPECT_LT(test::peakOf(wav.samples), 32767);
    EXPECT_EQ(bytesOf(a), bytesOf(b)) << "the same scenario gave another file";
}

TEST(AudioOut, AFileItCannotWriteIsRefusedByName) {
    for (const std::string& bad : {std::string("/no-such-folder/out.wav"), fs::temp_directory_path().string()}) {
        const test::Outcome r = test::shell(test::kEnv + CONSTRUCTSIM_DESKTOP " --frames 1 --audio-out " + bad);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find("--audio-out"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(bad), std::string::npos) << r.out;
    }
}

TEST(AudioOut, WithoutASoundCardTheGameSaysSoInOneLineAndPlaysOn) {
    // Where no device opens, the sound libraries' own complaints stay quiet.
    const test::Outcome r = test::game("--frames 20", false);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("ALSA"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("AL lib"), std::string::npos) << r.out;
    std::size_t lines = 0;
    for (std::size_t at = r.out.find("audio:"); at != std::string::npos; at = r.out.find("audio:", at + 1)) ++lines;
    EXPECT_LE(lines, 1u) << r.out;  // none where a device opened
}

TEST(AudioOut, TheDeviceIsFedTheSameMixAsTheFile) {
    // OpenAL Soft's own file back end stands in for a sound card: what it writes is what a
    // device would have played.
    Folder dir;
    const fs::path scenario = dir.path / "menu.json", device = dir.path / "device.wav", file = dir.path / "file.wav";
    std::ofstream(scenario) << R"({"name": "menu sound", "scenes": {"0": "content/scenes/menu.json"}, "steps": [{"frames": 150}]})";
    std::ofstream(dir.path / "alsoft.conf") << "[general]\ndrivers=wave\nfrequency=48000\nchannels=stereo\nsample-type=int16\n[wave]\nfile="
                                            << device.string() << "\n";
    const test::Outcome played = test::game("--scenario " + scenario.string(), false, "ALSOFT_CONF=" + (dir.path / "alsoft.conf").string() + " ");
    ASSERT_EQ(played.code, 0) << played.out;
    EXPECT_EQ(played.out.find("no audio device"), std::string::npos) << played.out;
    const test::Outcome written = test::game("--fast --scenario " + scenario.string() + " --audio-out " + file.string(), false);
    ASSERT_EQ(written.code, 0) << written.out;

    const test::Wav heard = test::readWav(device), expected = test::readWav(file);
    ASSERT_EQ(heard.rate, 48000);
    ASSERT_EQ(heard.channels, 2);
    // The device's file also holds the silence before the scene and any gaps a slow frame
    // left, so its length differs; its loudest sample is the mix's own.
    EXPECT_GT(test::peakOf(expected.samples), 1000);
    EXPECT_NEAR(test::peakOf(heard.samples), test::peakOf(expected.samples), 2);
    EXPECT_GE(heard.frames(), expected.frames() * 9 / 10);
}
