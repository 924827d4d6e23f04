// The share routine (see the header). The calls and their order are what the Android side
// expects of a send intent; the desktop bridge records them.
#include "game/menu/ShareApp.hpp"

#include "engine/core/Log.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/device/AndroidBridge.hpp"

namespace game {

void ShareApp::shareText(eng::Runtime& runtime) {
    platform::PlatformServices* services = platform::PlatformServices::of(runtime);
    if (!services) {
        eng::log::warning("ShareApp: this run has no device services; share skipped");
        return;
    }
    const platform::BuildSettings& settings = services->settings();
    shareText(services->device().android(), settings.shareSubject, settings.shareBody);
}

void ShareApp::shareText(platform::AndroidBridge& bridge, const std::string& subject, const std::string& body) {
    const std::string intentClass = "android.content.Intent";
    const platform::JavaObject intent = bridge.newObject(intentClass);
    bridge.call(intent, "setAction", {bridge.getStaticString(intentClass, "ACTION_SEND")});
    bridge.call(intent, "setType", {std::string("text/plain")});
    bridge.call(intent, "putExtra", {bridge.getStaticString(intentClass, "EXTRA_SUBJECT"), subject});
    bridge.call(intent, "putExtra", {bridge.getStaticString(intentClass, "EXTRA_TEXT"), body});
    const platform::JavaObject activity = bridge.getStaticObject(platform::AndroidBridge::PlayerClass, "currentActivity");
    bridge.call(activity, "startActivity", {intent});
}

}  // namespace game
