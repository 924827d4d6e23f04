// The desktop device services (see the header).
#include "platform/device/DesktopDevice.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "platform/device/WebAddress.hpp"

namespace platform {

// Passes addresses that satisfy isWebAddress to the launcher and quit requests to the callback,
// keeping a record of both. Either collaborator may be empty.
DesktopDevice::DesktopDevice(std::unique_ptr<UrlLauncher> launcher, std::function<void()> onQuit)
    : launcher_(std::move(launcher)), onQuit_(std::move(onQuit)) {}

bool DesktopDevice::openURL(const std::string& address) {
    if (!isWebAddress(address)) {
        eng::log::warning("Refused to open '" + printableAddress(address) + "': only http and https addresses are opened");
        return false;
    }
    // lastOpened_ changes only after a successful launch; without a launcher the answer is false.
    if (!launcher_ || !launcher_->launch(address)) return false;
    lastOpened_ = address;
    return true;
}

void DesktopDevice::quit() {
    // Set first, so the callback already sees the request.
    quit_ = true;
    if (onQuit_) onQuit_();
}

}  // namespace platform
