// The settings that travel with every load of the primary ad network: test devices,
// targeting hints and extra parameters. Plain data; the game builds a fresh one per load.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class Gender { Unknown, Male, Female };

struct AdDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool operator==(const AdDate&) const = default;
};

struct AdRequest {
    // The marker that stands for every emulator or simulator as a test device.
    static constexpr const char* TestDeviceSimulator = "SIMULATOR";

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    std::optional<AdDate> birthday;
    std::optional<bool> tagForChildDirectedTreatment;  // unset: the network's default
    std::vector<std::pair<std::string, std::string>> extras;

    bool operator==(const AdRequest&) const = default;
};

}  // namespace platform
