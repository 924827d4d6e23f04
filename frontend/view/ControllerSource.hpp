// Opening and closing game controllers, behind an interface so the hot-plug handling can be
// tested with synthetic SDL events and no device: SdlControllerSource opens real ones.
#pragma once

#include <optional>

namespace frontend {

class ControllerSource {
public:
    virtual ~ControllerSource() = default;
    // On SDL_CONTROLLERDEVICEADDED: opens the device at that index; its instance id (the
    // `which` of its later events), or nullopt if it does not open.
    virtual std::optional<int> open(int deviceIndex) = 0;
    // On SDL_CONTROLLERDEVICEREMOVED, and for every open one at the end.
    virtual void close(int instanceId) = 0;
};

// SDL's game controllers; initialises SDL's controller subsystem while it lives.
class SdlControllerSource : public ControllerSource {
public:
    SdlControllerSource();
    ~SdlControllerSource() override;
    std::optional<int> open(int deviceIndex) override;
    void close(int instanceId) override;

private:
    bool initialised_ = false;
};

}  // namespace frontend
