// The snow volume of the excavator's snow levels: bucket fill, dump, and the finish.
#pragma once

#include "game/levels/SnowVolume.hpp"

namespace game {

class TriggerScript2 : public SnowVolume {
public:
    static constexpr const char* TypeName = "TriggerScript2";

protected:
    void otherContact(eng::Collider& other) override;
};

}  // namespace game
