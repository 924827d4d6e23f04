// The mix's WAV file: a canonical header that says what follows and how much, kept right after
// every block (so a run cut short still plays), and a path it cannot write named in the error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "frontend/view/FrontendError.hpp"
#include "frontend/view/WavWriter.hpp"
#include "support/SoundAnalysis.hpp"

namespace fs = std::filesystem;

TEST(WavWriter, TheHeaderSaysWhatFollowsAfterEveryBlock) {
    const fs::path file = fs::temp_directory_path() / ("wav-writer-" + std::to_string(::getpid()) + ".wav");
    {
        frontend::WavWriter wav(file);
        EXPECT_EQ(test::readWav(file).frames(), 0u);
        wav.append({1, -1, 32767, -32768});
        wav.append({100, 200});
        // Not closed yet: what is on disk already reads whole.
        const test::Wav now = test::readWav(file);
        EXPECT_EQ(now.rate, 48000);
        EXPECT_EQ(now.channels, 2);
        EXPECT_EQ(now.bits, 16);
        EXPECT_EQ(now.samples, (std::vector<std::int16_t>{1, -1, 32767, -32768, 100, 200}));
        EXPECT_EQ(wav.frames(), 3u);
    }
    EXPECT_EQ(fs::file_size(file), 44u + 12u);
    fs::remove(file);
}

TEST(WavWriter, AFileItCannotWriteIsNamed) {
    for (const fs::path& bad : {fs::path("/no-such-folder/mix.wav"), fs::temp_directory_path()}) {
        try {
            frontend::WavWriter wav(bad);
            ADD_FAILURE() << bad << " opened";
        } catch (const frontend::FrontendError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
        }
    }
}
