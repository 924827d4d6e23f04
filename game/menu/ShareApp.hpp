// The share routine of the main menu: hands the build's share subject and text to the
// device's share sheet through the Android activity bridge, as a plain-text send intent
// started directly (no chooser). The subject and text are build settings.
#pragma once

#include <string>

namespace eng {
class Runtime;
}
namespace platform {
class AndroidBridge;
}

namespace game {

class ShareApp {
public:
    // With this run's bridge and settings; a run without device services logs and skips.
    static void shareText(eng::Runtime& runtime);
    static void shareText(platform::AndroidBridge& bridge, const std::string& subject, const std::string& body);
};

}  // namespace game
