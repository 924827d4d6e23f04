// The asset catalogue file: drawn and file entries become known names; every bad entry is
// reported with the file, the entry and the field, and nothing is added then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetCatalog.hpp"
#include "engine/scene/AssetCatalogFile.hpp"

using namespace eng;
using nlohmann::json;

namespace {
// A temporary folder with one real file in it. Each read writes the catalogue there, loads it and
// returns the errors, so an empty result means it loaded.
struct CatalogFolder {
    // The process id keeps test programs running side by side apart. Two of these alive in one
    // process would share the folder, and the first destroyed would delete it for both.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("constructsim-assets-" + std::to_string(::getpid()));
    CatalogFolder() {
        std::filesystem::create_directories(root / "art");
        // The content is not a real image; the catalogue accepts the entry on the file being
        // there. The unnamed stream closes at the end of the statement, so the file is complete
        // before any read.
        std::ofstream(root / "art" / "logo.png") << "png";
    }
    ~CatalogFolder() { std::filesystem::remove_all(root); }
    std::vector<std::string> read(const json& doc, AssetCatalog& catalog) const { return read(doc.dump(), catalog); }
    // A std::string argument matches this overload exactly, so raw text reaches the file as it
    // stands instead of being turned into a quoted JSON string.
    std::vector<std::string> read(const std::string& text, AssetCatalog& catalog) const {
        // Replaces the previous catalogue, and is closed before the next statement opens it.
        std::ofstream(root / "assets.json") << text;
        try {
            // The name is given relative to the root, which is why messages begin with
            // "assets.json:" and not with the temporary path.
            readAssetCatalog("assets.json", root, catalog);
        } catch (const AssetCatalogError& e) {
            // Only catalogue errors become a result; any other exception goes on to fail the test.
            return e.errors();
        }
        return {};
    }
};
}  // namespace

TEST(AssetCatalogFile, DrawnAndFileEntriesBecomeKnownNames) {
    CatalogFolder folder;
    AssetCatalog catalog;
    const auto errors = folder.read(json::parse(R"({"format": 1,
        "sprites": {"coin": {"shape": "circle", "color": [1, 0.8, 0.1, 1]}, "logo": {"file": "art/logo.png"}},
        "clips": {"crash": {"tone": "thud", "seconds": 1.5}}})"), catalog);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(catalog.has(AssetKind::Sprite, "coin"));
    EXPECT_TRUE(catalog.has(AssetKind::Sprite, "logo"));
    // Names are kept per kind, so a sprite called coin does not make a clip of that name known.
    EXPECT_FALSE(catalog.has(AssetKind::Clip, "coin"));
    // 1.5 is exact in a float, so comparing for equality holds.
    EXPECT_EQ(catalog.clipSeconds("crash"), 1.5f);
}

TEST(AssetCatalogFile, BadEntriesNameTheFileEntryAndFieldAndAddNothing) {
    CatalogFolder folder;
    AssetCatalog catalog;
    // Six faults in one document show that reading goes on after the first and collects them all.
    // The entry "ok" is valid and is there to show that it is held back with the rest.
    const auto errors = folder.read(json::parse(R"({"format": 1, "extra": 1,
        "sprites": {"ok": {"shape": "box"}, "blob": {"shape": "blob"}, "gone": {"file": "art/none.png"},
                    "both": {"shape": "box", "file": "art/logo.png"}, "pink": {"shape": "box", "color": [2, 0, 0, 1]}},
        "clips": {"short": {"tone": "sine"}}})"), catalog);
    const std::vector<std::string> expected = {
        "assets.json: extra: unknown key",
        "assets.json: sprites.blob.shape: unknown shape",
        "assets.json: sprites.gone.file: no file at 'art/none.png'",
        "assets.json: sprites.both: needs exactly one of \"file\" and \"shape\"",
        "assets.json: sprites.pink.color: expected [r, g, b, a], floats 0 ... 1",
        "assets.json: clips.short.seconds: a clip needs its length in seconds, above 0",
    };
    // The order of the messages is left open. As the expected ones all differ, finding each of
    // them and matching the count below also rules out extra ones.
    for (const auto& e : expected) EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
    EXPECT_EQ(errors.size(), expected.size());
    EXPECT_FALSE(catalog.has(AssetKind::Sprite, "ok"));
}

TEST(AssetCatalogFile, AFieldOfTheWrongTypeOrRangeIsAnErrorNamingIt) {
    // Looking up such a path fails in the system rather than just finding nothing, yet it must
    // still be reported as a missing file.
    const std::string longName(300, 'x');  // over the file system's 255 bytes for a name
    // Each text has a single fault. Numbers are not rounded or cut to fit: 1.9 does not pass as
    // format 1, and 1e300, a valid double, is refused where a float is needed.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {R"({"format": "1"})", "assets.json: format: must be 1"},
        {R"({"format": null})", "assets.json: format: must be 1"},
        {R"({"format": []})", "assets.json: format: must be 1"},
        {R"({"format": 2e30})", "assets.json: format: must be 1"},
        {R"({"format": 1.9})", "assets.json: format: must be 1"},
        {R"({})", "assets.json: format: must be 1"},
        {"[]", "assets.json: the catalogue must be a JSON object"},
        {"null", "assets.json: the catalogue must be a JSON object"},
        {R"({"format": 1, "clips": null})", "assets.json: clips: must be an object of name to entry"},
        {R"({"format": 1, "clips": {"horn": {"tone": "sine", "seconds": 1, "pitch": "high"}}})",
         "assets.json: clips.horn.pitch: expected a number (Hz), got a string"},
        {R"({"format": 1, "clips": {"horn": {"tone": "sine", "seconds": 1, "pitch": 1e300}}})",
         "assets.json: clips.horn.pitch: expected a number (Hz), got a number beyond the float range"},
        {R"({"format": 1, "clips": {"horn": {"tone": "sine", "seconds": 1, "music": []}}})",
         "assets.json: clips.horn.music: expected true or false, got an array"},
        {R"({"format": 1, "clips": {"horn": {"tone": "sine", "seconds": 1e300}}})",
         "assets.json: clips.horn.seconds: a clip needs its length in seconds, above 0"},
        {R"({"format": 1, "clips": {"horn": {"tone": "sine", "seconds": "1"}}})",
         "assets.json: clips.horn.seconds: a clip needs its length in seconds, above 0"},
        {R"({"format": 1, "clips": {"song": {"tone": "music", "seconds": 60, "tempo": 500}}})",
         "assets.json: clips.song.tempo: expected beats a minute, 30 ... 240, got 500"},
        {R"({"format": 1, "clips": {"song": {"tone": "music", "seconds": 60, "tempo": "fast"}}})",
         "assets.json: clips.song.tempo: expected beats a minute, 30 ... 240, got a string"},
        {R"({"format": 1, "clips": {"engine": {"tone": "v8", "seconds": 2}}})", "assets.json: clips.engine.tone: unknown tone"},
        {R"({"format": 1, "sprites": {"logo": {"file": null}}})", "assets.json: sprites.logo.file: expected a path, got null"},
        {R"({"format": 1, "sprites": {"logo": {"file": ")" + longName + R"("}}})",
         "assets.json: sprites.logo.file: no file at '" + longName + "'"},
    };
    CatalogFolder folder;
    for (const auto& c : cases) {
        // A new catalogue for each row, so nothing carries over from the one before.
        AssetCatalog catalog;
        // Comparing whole lists also proves that one fault gives one message, with no follow-on
        // errors.
        EXPECT_EQ(folder.read(c.text, catalog), std::vector<std::string>{c.error}) << c.text;
    }
    // The catalogue's own name too long to open.
    AssetCatalog catalog;
    try {
        // Called directly because the helper above always uses the name assets.json.
        readAssetCatalog(longName, folder.root, catalog);
        ADD_FAILURE() << "read";
    } catch (const AssetCatalogError& e) {
        // The message uses the name as it was passed in, followed by the system's own reason.
        EXPECT_EQ(e.errors(), std::vector<std::string>{longName + ": cannot read the file: File name too long"});
    }
}
