// The three control patterns as a table.
#include "game/vehicle/ControlPattern.hpp"

namespace game {

namespace {
using C = ArmChannel;
// By pattern, the channel read for each joint in the design's channel order (x, y, x1, y1).
constexpr C kTable[kControlPatterns][4] = {
    {C::x, C::y, C::x1, C::y1},   // ISO: swing, dipper | bucket, boom
    {C::x, C::y1, C::x1, C::y},   // SAE: swing, boom | bucket, dipper
    {C::x1, C::y1, C::x, C::y},   // ISO swapped: bucket, boom | swing, dipper
};
}  // namespace

ControlPattern controlPatternOf(int stored) {
    return stored >= 0 && stored < kControlPatterns ? static_cast<ControlPattern>(stored) : ControlPattern::ISO;
}

std::string_view nameOf(ControlPattern p) {
    switch (p) {
        case ControlPattern::SAE: return "SAE";
        case ControlPattern::ISOSwapped: return "ISO, sticks swapped";
        case ControlPattern::ISO: break;
    }
    return "ISO";
}

ArmChannel physicalChannel(ControlPattern p, ArmChannel designChannel) {
    return kTable[static_cast<int>(p)][static_cast<int>(designChannel)];
}

ArmChannel otherAxisOnStick(ArmChannel physical) {
    switch (physical) {
        case C::x: return C::y;
        case C::y: return C::x;
        case C::x1: return C::y1;
        case C::y1: return C::x1;
    }
    return C::x;
}

}  // namespace game
