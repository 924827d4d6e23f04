// The build settings file on arbitrary bytes: loadBuildSettings yields settings or throws
// SettingsError, whatever the file holds.
#include "FuzzSupport.hpp"
#include "platform/device/BuildSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::scratchFolder() / "settings.json";
    fuzz::writeFile(file, fuzz::asText(data, size));
    try {
        const platform::BuildSettings settings = platform::loadBuildSettings(file);
        (void)settings;
    } catch (const platform::SettingsError&) {
    }
    return 0;
}
