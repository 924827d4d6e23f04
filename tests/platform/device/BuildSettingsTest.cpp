// The build settings file: the project's own file loads, and every kind of broken file is
// refused with the file and the key named, nothing half-read.
#include "platform/device/BuildSettings.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Takes the project's real settings document, damages one part of it in memory and checks the text
// that parseBuildSettings throws. Paths start at CONSTRUCTSIM_ROOT, or at the working directory
// when that variable is unset, so the result depends on where the tests are started. The first and
// last tests go through loadBuildSettings instead: the first to prove that the shipped file is
// accepted, the last to cover failures that come before there is a document to check.
std::filesystem::path projectFile(const char* relative) {
    const char* root = std::getenv("CONSTRUCTSIM_ROOT");
    return std::filesystem::path(root ? root : ".") / relative;
}

// A file that cannot be opened makes the JSON parser throw its own error here, not a
// SettingsError, so a wrong root shows up as an unexpected exception.
nlohmann::json projectSettings() {
    std::ifstream in(projectFile(platform::BuildSettings::DefaultPath));
    return nlohmann::json::parse(in);
}

// An accepted document gives an empty string, in which no expected message can be found, so a case
// that should be refused fails. Exceptions of other types pass through to the test.
std::string errorsOf(const nlohmann::json& doc) {
    try {
        platform::parseBuildSettings(doc, "settings.json");
    } catch (const platform::SettingsError& e) {
        return e.what();
    }
    return "";
}

TEST(BuildSettingsTest, TheProjectsSettingsLoad) {
    const platform::BuildSettings s = platform::loadBuildSettings(projectFile(platform::BuildSettings::DefaultPath));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(s.storePage.rfind("https://", 0), 0u);
    EXPECT_EQ(s.testDeviceId.size(), 32u);
    EXPECT_FALSE(s.primarySampleAds.rewardedVideoId.empty());
    // The live and sample blocks must hold different ids; a sample id pasted into the live block
    // fails here.
    EXPECT_NE(s.primaryAds.appId, s.primarySampleAds.appId);
    EXPECT_NE(std::find(s.videoPlacements.begin(), s.videoPlacements.end(), "rewardedVideo"), s.videoPlacements.end());
}

TEST(BuildSettingsTest, ABrokenDocumentNamesTheFileAndTheKey) {
    struct Case {
        const char* name;
        void (*edit)(nlohmann::json&);
        const char* error;
    };
    // Keys are compared with case, so bannerID is unknown although bannerId exists. The two device
    // ids fail for different reasons: the first has 16 digits instead of 32, the second has 32
    // characters but ends in G.
    const Case cases[] = {
        {"missing key", [](nlohmann::json& j) { j["share"].erase("body"); }, "settings.json: share.body: missing"},
        {"empty id", [](nlohmann::json& j) { j["ads"]["primary"]["bannerId"] = ""; },
         "settings.json: ads.primary.bannerId: expected a non-empty string"},
        {"number for a string", [](nlohmann::json& j) { j["ads"]["video"]["gameId"] = 12; },
         "settings.json: ads.video.gameId: expected a non-empty string"},
        {"unknown key", [](nlohmann::json& j) { j["ads"]["primary"]["bannerID"] = "x"; },
         "settings.json: ads.primary.bannerID: unknown key"},
        {"link that is not a web address", [](nlohmann::json& j) { j["links"]["storePage"] = "file:///etc/passwd"; },
         "settings.json: links.storePage: expected an http or https address"},
        {"short test device id", [](nlohmann::json& j) { j["ads"]["testDeviceId"] = "0123456789ABCDEF"; },
         "settings.json: ads.testDeviceId: expected 32 hexadecimal digits"},
        {"test device id not hexadecimal", [](nlohmann::json& j) { j["ads"]["testDeviceId"] = "0123456789ABCDEF0123456789ABCDEG"; },
         "settings.json: ads.testDeviceId: expected 32 hexadecimal digits"},
        {"default placement not a placement", [](nlohmann::json& j) { j["ads"]["video"]["defaultPlacement"] = "banner"; },
         "settings.json: ads.video.defaultPlacement: 'banner' is not one of ads.video.placements"},
        {"empty placements", [](nlohmann::json& j) { j["ads"]["video"]["placements"] = nlohmann::json::array(); },
         "settings.json: ads.video.placements: expected a non-empty array of strings"},
        {"section not an object", [](nlohmann::json& j) { j["links"] = "https://example.com"; }, "settings.json: links: expected an object"},
        {"wrong format", [](nlohmann::json& j) { j["format"] = 2; }, "settings.json: format: expected 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so an edit cannot leak into the next one.
        nlohmann::json doc = projectSettings();
        c.edit(doc);
        EXPECT_NE(errorsOf(doc).find(c.error), std::string::npos) << errorsOf(doc);
    }
}

TEST(BuildSettingsTest, EveryProblemIsReportedAtOnce) {
    nlohmann::json doc = projectSettings();
    doc["share"].erase("subject");
    // The second fault is in another section than the first, and the count of two below holds only
    // if parsing goes on after the first problem.
    doc["ads"]["testDeviceId"] = "x";
    try {
        platform::parseBuildSettings(doc, "settings.json");
        FAIL() << "accepted";
    } catch (const platform::SettingsError& e) {
        EXPECT_EQ(e.errors().size(), 2u);
    }
}

TEST(BuildSettingsTest, AFileThatCannotBeReadOrParsedIsNamed) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("settings-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto broken = dir / "broken.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(broken) << "{ \"format\": 1, ";
    // The inner handler checks the message and throws again; without that, EXPECT_THROW would see
    // nothing thrown and fail.
    EXPECT_THROW(
        {
            try {
                platform::loadBuildSettings(broken);
            } catch (const platform::SettingsError& e) {
                EXPECT_NE(std::string(e.what()).find(broken.string() + ": not valid JSON"), std::string::npos);
                throw;
            }
        },
        platform::SettingsError);
    EXPECT_THROW(
        {
            try {
                platform::loadBuildSettings(dir / "absent.json");
            } catch (const platform::SettingsError& e) {
                EXPECT_NE(std::string(e.what()).find("absent.json: cannot read the file"), std::string::npos);
                throw;
            }
        },
        platform::SettingsError);
    // Reading this device to its end would not finish, so the kind of file has to be checked
    // before its contents are read.
    EXPECT_THROW(
        {
            try {
                platform::loadBuildSettings("/dev/zero");
            } catch (const platform::SettingsError& e) {
                EXPECT_NE(std::string(e.what()).find("/dev/zero: not a regular file"), std::string::npos) << e.what();
                throw;
            }
        },
        platform::SettingsError);
    std::filesystem::remove_all(dir);
}

}  // namespace
