// The build's settings: the outward links, the share text and every ad id, read once at
// start from one JSON file (content/settings.json) so that none of them lives in code.
// Errors name the file and the key; a file with any error yields no settings at all.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

struct PrimaryAdIds {
    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedVideoId;
};

struct BuildSettings {
    static constexpr const char* DefaultPath = "content/settings.json";

    std::string storePage;      // the game's store page
    std::string developerPage;  // the maker's page of games
    std::string shareSubject;
    std::string shareBody;
    PrimaryAdIds primaryAds;
    // The primary network's published sample ids, for test builds.
    PrimaryAdIds primarySampleAds;
    std::string testDeviceId;  // 32 hexadecimal digits
    std::string videoGameId;
    std::vector<std::string> videoPlacements;  // as configured on the video network's side
    std::string videoDefaultPlacement;
};

class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(std::vector<std::string> errors);
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

// Throws SettingsError listing every problem, each as "<file>: <key>: <what>".
BuildSettings loadBuildSettings(const std::filesystem::path& file);
BuildSettings parseBuildSettings(const nlohmann::json& document, std::string_view fileName);

}  // namespace platform
