// The Android activity bridge as the game uses it: Java classes by name, a constructor
// without arguments, static string and object fields, and method calls on objects (which is
// also how an activity is started). On the desktop it is emulated (DesktopAndroidBridge).
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace platform {

// An object on the Java side; id 0 is null.
struct JavaObject {
    int id = 0;
    std::string className;
    explicit operator bool() const { return id != 0; }
};

using JavaArg = std::variant<std::string, JavaObject>;

class AndroidBridge {
public:
    // The engine's Android player class; its static "currentActivity" is the running activity.
    static constexpr const char* PlayerClass = "eng.android.GamePlayer";

    virtual ~AndroidBridge() = default;
    // new <className>(), the constructor without arguments.
    virtual JavaObject newObject(const std::string& className) = 0;
    virtual std::string getStaticString(const std::string& className, const std::string& field) = 0;
    virtual JavaObject getStaticObject(const std::string& className, const std::string& field) = 0;
    // <target>.<method>(args...); any result is dropped.
    virtual void call(const JavaObject& target, const std::string& method, const std::vector<JavaArg>& args) = 0;
};

}  // namespace platform
