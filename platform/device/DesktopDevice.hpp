// The device services on the desktop and in the headless runner: the emulated Android bridge
// (a share puts the text on the clipboard), addresses opened through a launcher (the desktop
// opener, or a recording one), and quitting through the given callback (the runtime's quit).
// It keeps what happened for tests and the runner's "device." selectors.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/device/DesktopAndroidBridge.hpp"
#include "platform/device/Device.hpp"
#include "platform/device/UrlLauncher.hpp"

namespace platform {

class DesktopDevice : public Device {
public:
    DesktopDevice(std::unique_ptr<UrlLauncher> launcher, std::function<void()> onQuit);

    DesktopAndroidBridge& android() override { return bridge_; }
    bool openURL(const std::string& address) override;
    void quit() override;

    const std::string& lastOpened() const { return lastOpened_; }  // empty until one is opened
    int shared() const { return bridge_.shared(); }
    bool quitRequested() const { return quit_; }

private:
    DesktopAndroidBridge bridge_;
    std::unique_ptr<UrlLauncher> launcher_;
    std::function<void()> onQuit_;
    std::string lastOpened_;
    bool quit_ = false;
};

}  // namespace platform
