// Opens a web address with the desktop's opener (xdg-open), started directly with the
// address as its one argument: no shell, so nothing in the address is interpreted.
#pragma once

#include <string>

#include "platform/device/UrlLauncher.hpp"

namespace platform {

class XdgOpenLauncher : public UrlLauncher {
public:
    // `program`: a name looked up on PATH, or a path.
    explicit XdgOpenLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool launch(const std::string& address) override;

private:
    std::string program_;
};

}  // namespace platform
