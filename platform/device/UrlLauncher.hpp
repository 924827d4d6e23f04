// Starts whatever opens a web address on this machine. The address has been checked by the
// caller (DesktopDevice); implementations never hand it to a shell.
#pragma once

#include <string>
#include <vector>

namespace platform {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // True when the opener was started.
    virtual bool launch(const std::string& address) = 0;
};

// Starts nothing: keeps the addresses, for tests and the headless runner.
class RecordingUrlLauncher : public UrlLauncher {
public:
    bool launch(const std::string& address) override {
        launched.push_back(address);
        return true;
    }
    std::vector<std::string> launched;
};

}  // namespace platform
