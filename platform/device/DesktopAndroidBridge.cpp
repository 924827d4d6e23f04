// The desktop emulation of the Android bridge (see the header).
#include "platform/device/DesktopAndroidBridge.hpp"

#include <stdexcept>

#include "engine/core/Log.hpp"

namespace platform {

namespace {
// Emulates just enough of the Java side to share text. Objects are plain ids: newObject() creates
// an intent in intents_, call() fills in its action, type and extras, and calling startActivity on
// the activity object hands the intent to the private startActivity(), which updates the
// clipboard. Each public bridge call is written to calls_ before it is judged, so refused calls
// show up in the record too.
constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kActivityClass = "android.app.Activity";

const std::map<std::string, std::string>& intentStatics() {
    static const std::map<std::string, std::string> statics = {
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"},
    };
    return statics;
}

// Text is quoted and objects are shown by id: the string abc gives "abc" in quotes, object 1 gives
// #1, and id 0 gives null.
std::string describe(const JavaArg& arg) {
    if (const auto* s = std::get_if<std::string>(&arg)) return "\"" + *s + "\"";
    const auto& o = std::get<JavaObject>(arg);
    return o ? "#" + std::to_string(o.id) : "null";
}

// Null covers both a missing argument and one that is an object, so call() can test presence and
// type together.
const std::string* textArg(const std::vector<JavaArg>& args, std::size_t i) {
    return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

// Being noreturn, this lets getStaticString() end in a refusal without a return value.
[[noreturn]] void refuse(const std::string& what) { throw std::runtime_error("android bridge (desktop): " + what); }
}  // namespace

JavaObject DesktopAndroidBridge::newObject(const std::string& className) {
    calls_.push_back("new " + className + "()");
    if (className != kIntentClass) refuse("no class " + className);
    // Intents and the activity draw from one counter that starts at 1, so their ids cannot collide
    // and 0 stays null.
    const int id = nextId_++;
    intents_[id] = {};
    return {id, className};
}

std::string DesktopAndroidBridge::getStaticString(const std::string& className, const std::string& field) {
    calls_.push_back(className + "." + field);
    if (className == kIntentClass)
        if (auto it = intentStatics().find(field); it != intentStatics().end()) return it->second;
    refuse("no static string " + className + "." + field);
}

JavaObject DesktopAndroidBridge::getStaticObject(const std::string& className, const std::string& field) {
    calls_.push_back(className + "." + field);
    if (className != PlayerClass || field != "currentActivity") refuse("no static object " + className + "." + field);
    // The activity gets its id on first request and keeps it. If one intent was made before, that
    // is id 2.
    if (activityId_ == 0) activityId_ = nextId_++;
    return {activityId_, kActivityClass};
}

void DesktopAndroidBridge::call(const JavaObject& target, const std::string& method, const std::vector<JavaArg>& args) {
    std::string line = describe(target) + "." + method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + describe(args[i]);
    calls_.push_back(line + ")");

    // The null test on the target matters: until the activity is requested activityId_ is 0, which
    // a null object would match.
    if (target && target.id == activityId_ && method == "startActivity" && args.size() == 1) {
        const auto* intent = std::get_if<JavaObject>(&args[0]);
        // A string argument gives a null pointer here, and a null or activity object has no entry
        // in intents_; all of these end in the refusal below.
        auto it = intent ? intents_.find(intent->id) : intents_.end();
        if (it == intents_.end()) refuse("startActivity needs an intent");
        startActivity(it->second);
        return;
    }
    auto it = intents_.find(target.id);
    if (it == intents_.end()) refuse("no method " + method + " on " + describe(target));
    Intent& intent = it->second;
    const std::string* a = textArg(args, 0);
    const std::string* b = textArg(args, 1);
    // The argument count is tested as well as the types, so a surplus argument is refused instead
    // of ignored. A repeated putExtra with the same name replaces the earlier value.
    if (method == "setAction" && a && args.size() == 1) intent.action = *a;
    else if (method == "setType" && a && args.size() == 1) intent.type = *a;
    else if (method == "putExtra" && a && b && args.size() == 2) intent.extras[*a] = *b;
    else refuse("no method " + method + " with these arguments on an intent");
}

void DesktopAndroidBridge::startActivity(const Intent& intent) {
    // Any other action or type is only logged: the clipboard and the share count stay as they
    // were, and nothing is thrown.
    if (intent.action != intentStatics().at("ACTION_SEND") || intent.type != "text/plain") {
        eng::log::info("No app on this desktop handles the intent " + intent.action);
        return;
    }
    auto text = intent.extras.find(intentStatics().at("EXTRA_TEXT"));
    // An intent without the text extra still counts as a share and leaves the clipboard empty.
    clipboard_ = text != intent.extras.end() ? text->second : std::string();
    ++shared_;
    // Calling an empty std::function would throw, and the writer is optional.
    if (writer_) writer_(clipboard_);
    eng::log::info("Shared: the text is on the clipboard");
}

}  // namespace platform
