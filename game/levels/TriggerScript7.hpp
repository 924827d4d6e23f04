// The snow volume of levels 7 and 16: bucket fill, dump, and the start of part two.
#pragma once

#include "game/levels/SnowVolume.hpp"

namespace game {

class TriggerScript7 : public SnowVolume {
public:
    static constexpr const char* TypeName = "TriggerScript7";

protected:
    void otherContact(eng::Collider& other) override;
};

}  // namespace game
