// The device services the menu uses: the Android activity bridge (sharing), opening a web
// address, and quitting. Main thread only.
#pragma once

#include <string>

#include "platform/device/AndroidBridge.hpp"

namespace platform {

class Device {
public:
    virtual ~Device() = default;
    virtual AndroidBridge& android() = 0;
    // Opens an http or https address; anything else is refused with a log line. True when
    // the opener was started.
    virtual bool openURL(const std::string& address) = 0;
    // Ends the run.
    virtual void quit() = 0;
};

}  // namespace platform
