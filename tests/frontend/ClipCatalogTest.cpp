// The clip catalogue: its faults and its sounds.
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/ClipCatalog.hpp"

namespace fs = std::filesystem;

namespace {

// The process id keeps test processes running in parallel apart. Within one process the name stays
// the same, so a second call overwrites the first file.
fs::path writeCatalog(const std::string& text) {
    const fs::path p = fs::temp_directory_path() / ("clips-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // path is returned.
    std::ofstream(p) << text;
    return p;
}

}  // namespace

TEST(ClipCatalog, ShippedCatalogueMakesEverySound) {
    // The paths are relative, so the test has to run from the folder that holds content.
    const auto cat = frontend::loadClipCatalog("content/clips.json");
    ASSERT_FALSE(cat.clips.empty());
    for (const auto& spec : cat.clips) {
        const frontend::Pcm pcm = frontend::makeClip(spec, "content");
        EXPECT_GT(pcm.seconds(), 0.0f) << spec.name;
        int loudest = 0;
        for (auto s : pcm.samples) loudest = std::max(loudest, std::abs(int{s}));
        // A clip can have the right length and still hold near-silence, so the peak sample is
        // checked too.
        EXPECT_GT(loudest, 1000) << spec.name << " is silent";
    }
    // Stops the test here if the clip is missing, before the lines below dereference the result.
    ASSERT_TRUE(cat.find("Theme"));
    EXPECT_TRUE(cat.find("Theme")->music);
    EXPECT_FALSE(cat.find("Engine")->music);
    const auto* theme = cat.find("Theme");
    // A melody lasts its note count times the length of one note, give or take 10 ms.
    EXPECT_NEAR(frontend::makeClip(*theme, "content").seconds(), theme->noteSeconds * theme->notes.size(), 0.01f);
}

TEST(ClipCatalog, FaultsNameTheClipAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"clips": {"A": {"synth": "kazoo"}}})", "clips.A.synth: expected one of"},
        {R"({"clips": {"A": {"synth": "tone", "seconds": -1}}})", "clips.A.seconds: -1 is outside"},
        {R"({"clips": {"A": {"synth": "tone", "pitch": 2}}})", "clips.A.pitch: unknown field"},
        {R"({"clips": {"A": {}}})", "clips.A: give exactly one of"},
        {R"({"clips": {"A": {"file": "../../etc/passwd"}}})", "clips.A.file: expected a path inside the content folder"},
        {R"({"clips": {"A": {"file": "/etc/passwd"}}})", "clips.A.file: expected a path inside the content folder"},
        {R"({"clips": {"A": {"synth": "melody"}}})", "clips.A: a melody needs"},
        {R"({"clips": [1]})", "expected an object with \"clips\""},
        {R"({"clips": )", "not valid JSON"},
    };
    // A catalogue that loads is a failure in itself. Otherwise the message must name both the
    // faulty entry and the catalogue's path, so that whoever edits the file can find it.
    for (const Case& c : cases) {
        const fs::path p = writeCatalog(c.text);
        try {
            frontend::loadClipCatalog(p);
            ADD_FAILURE() << c.text << " loaded";
        } catch (const frontend::ClipCatalogError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(p.string()), std::string::npos) << e.what();
        }
        // Placed after the catch, so it runs whether the catalogue loaded or was refused with the
        // expected error.
        fs::remove(p);
    }
    // The spec is built directly, without a catalogue, so the missing sound file is met by
    // makeClip itself.
    frontend::ClipSpec missing;
    missing.name = "Gone";
    missing.file = "sounds/gone.ogg";
    EXPECT_THROW(frontend::makeClip(missing, "content"), frontend::ClipCatalogError);
}
