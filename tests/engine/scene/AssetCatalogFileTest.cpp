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
// Gives each test a temporary folder holding one file to refer to, writes a catalogue document
// into it and reads that back into an AssetCatalog. read() turns the outcome into a list of
// messages, empty on success, so a test can compare errors and then ask the catalogue what it
// knows. The destructor deletes the folder with everything in it.
struct CatalogFolder {
    // The process id keeps test runs that happen side by side out of each other's folder. Within
    // one process the path is the same each time, so two of these must not be alive together.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("constructsim-assets-" + std::to_string(::getpid()));
    CatalogFolder() {
        std::filesystem::create_directories(root / "art");
        // These three bytes are not a real picture; the entry is still accepted, so reading the
        // catalogue does not decode the file.
        std::ofstream(root / "art" / "logo.png") << "png";
    }
    ~CatalogFolder() { std::filesystem::remove_all(root); }
    std::vector<std::string> read(const json& doc, AssetCatalog& catalog) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read.
        std::ofstream(root / "assets.json") << doc.dump();
        try {
            readAssetCatalog("assets.json", root, catalog);
        } catch (const AssetCatalogError& e) {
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
    // Names are kept per kind: a sprite called coin does not make a clip of that name known.
    EXPECT_FALSE(catalog.has(AssetKind::Clip, "coin"));
    EXPECT_EQ(catalog.clipSeconds("crash"), 1.5f);
}

TEST(AssetCatalogFile, BadEntriesNameTheFileEntryAndFieldAndAddNothing) {
    CatalogFolder folder;
    AssetCatalog catalog;
    const auto errors = folder.read(json::parse(R"({"format": 1, "extra": 1,
        "sprites": {"ok": {"shape": "box"}, "blob": {"shape": "blob"}, "gone": {"file": "art/none.png"},
                    "both": {"shape": "box", "file": "art/logo.png"}, "pink": {"shape": "box", "color": [2, 0, 0, 1]}},
        "clips": {"short": {"tone": "sine"}}})"), catalog);
    // One message for each fault, with the valid sprite "ok" giving none. The red of 2 in pink
    // lies outside 0 to 1.
    const std::vector<std::string> expected = {
        "assets.json: extra: unknown key",
        "assets.json: sprites.blob.shape: unknown shape",
        "assets.json: sprites.gone.file: no file at 'art/none.png'",
        "assets.json: sprites.both: needs exactly one of \"file\" and \"shape\"",
        "assets.json: sprites.pink.color: expected [r, g, b, a], floats 0 ... 1",
        "assets.json: clips.short.seconds: a clip needs its length in seconds, above 0",
    };
    for (const auto& e : expected) EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
    // The loop above accepts the messages in whatever order; the count rules out additional ones.
    EXPECT_EQ(errors.size(), expected.size());
    EXPECT_FALSE(catalog.has(AssetKind::Sprite, "ok"));
}
