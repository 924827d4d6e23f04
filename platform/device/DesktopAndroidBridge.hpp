// The Android bridge on the desktop: it records every call in order, as text, and emulates
// the little the game uses: the intent class with its action and extra names, the current
// activity, and starting a plain-text send intent, which shares by putting the text on the
// clipboard. Anything else is recorded and refused. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/AndroidBridge.hpp"

namespace platform {

class DesktopAndroidBridge : public AndroidBridge {
public:
    using ClipboardWriter = std::function<void(const std::string&)>;

    JavaObject newObject(const std::string& className) override;
    std::string getStaticString(const std::string& className, const std::string& field) override;
    JavaObject getStaticObject(const std::string& className, const std::string& field) override;
    void call(const JavaObject& target, const std::string& method, const std::vector<JavaArg>& args) override;

    // Every call so far, e.g. `new android.content.Intent()`, `#1.setType("text/plain")`.
    const std::vector<std::string>& calls() const { return calls_; }
    int shared() const { return shared_; }
    // The last text put on the clipboard; the front end also gets it through the writer.
    const std::string& clipboard() const { return clipboard_; }
    void setClipboardWriter(ClipboardWriter writer) { writer_ = std::move(writer); }

private:
    struct Intent {
        std::string action;
        std::string type;
        std::map<std::string, std::string> extras;
    };
    void startActivity(const Intent& intent);

    std::vector<std::string> calls_;
    std::map<int, Intent> intents_;
    int nextId_ = 1;
    int activityId_ = 0;
    int shared_ = 0;
    std::string clipboard_;
    ClipboardWriter writer_;
};

}  // namespace platform
