// The catalogue's sounds (the desktop's keys and mouse are in DesktopInputTest.cpp).
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/view/ClipCatalog.hpp"
#include "support/GameModule.hpp"

namespace fs = std::filesystem;

namespace {

// Loads the shipped sound catalogue and renders its clips to samples, checking length and
// loudness, then checks that unusable files are reported by name. The helper here writes a
// throwaway file, named by process id so that test processes running side by side do not overwrite
// each other's.
fs::path writeCatalog(const std::string& text) {
    const fs::path p = fs::temp_directory_path() / ("clips-" + std::to_string(::getpid()) + ".json");
    std::ofstream(p) << text;
    return p;
}

}  // namespace

TEST(ClipCatalog, TheShippedCatalogueMakesEverySoundAtItsLength) {
    const auto cat = frontend::loadContentCatalog(test::gameModule().catalogue, ".");
    // An empty list would let the loop below pass without checking a single clip.
    ASSERT_FALSE(cat.clips.empty());
    ASSERT_FALSE(cat.sprites.empty());
    for (const auto& recipe : cat.clips) {
        const frontend::Pcm pcm = frontend::makeClip(recipe, ".");
        // The length the headless runner times the clip by.
        EXPECT_NEAR(pcm.seconds(), recipe.seconds, 0.01f) << recipe.name;
        int loudest = 0;
        // Brace initialisation rejects narrowing, so this stops compiling if the samples ever
        // become floating point.
        for (auto s : pcm.samples) loudest = std::max(loudest, std::abs(int{s}));
        EXPECT_GT(loudest, 1000) << recipe.name << " is silent";
    }
    ASSERT_TRUE(cat.findClip("menu-music"));
    EXPECT_TRUE(cat.findClip("menu-music")->music);
    EXPECT_FALSE(cat.findClip("menu-click")->music);
}

TEST(ClipCatalog, AFileThatIsNotThereOrNotSoundSaysWhich) {
    // This file exists but holds JSON text, so it reaches the decoding failure, while gone.ogg
    // covers the missing file.
    const fs::path notSound = writeCatalog("{}");
    for (const std::string& file : {std::string("content/audio/gone.ogg"), notSound.string()}) {
        frontend::ClipRecipe recipe;
        recipe.name = "Horn";
        recipe.file = file;
        // Caught by hand because the message matters too: it must name both the file and the clip.
        try {
            frontend::makeClip(recipe, ".");
            ADD_FAILURE() << file << " decoded";
        } catch (const frontend::ClipCatalogError& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'Horn'"), std::string::npos) << e.what();
        }
    }
    fs::remove(notSound);
    EXPECT_THROW(frontend::loadContentCatalog("content/nowhere.json", "."), frontend::ClipCatalogError);
}
