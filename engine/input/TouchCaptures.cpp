// Finger ownership between the canvas controls and the joystick zones.
#include "engine/input/TouchCaptures.hpp"

#include <algorithm>

namespace eng {

TouchOwner TouchCaptures::ownerOf(int fingerId) const {
    auto it = owners_.find(fingerId);
    return it == owners_.end() ? TouchOwner::None : it->second;
}

bool TouchCaptures::capture(int fingerId, TouchOwner side) {
    if (side == TouchOwner::None) return false;
    TouchOwner& owner = owners_[fingerId];
    if (owner != TouchOwner::None && owner != side) return false;
    owner = side;
    return true;
}

void TouchCaptures::release(int fingerId, TouchOwner side) {
    auto it = owners_.find(fingerId);
    if (it != owners_.end() && it->second == side) owners_.erase(it);
}

bool TouchCaptures::isFresh(int fingerId) const {
    return std::find(fresh_.begin(), fresh_.end(), fingerId) != fresh_.end();
}

void TouchCaptures::beginFrame(const std::vector<Touch>& touches) {
    fresh_.clear();
    std::map<int, TouchPhase> phases;
    for (const Touch& t : touches) {
        if (phases.count(t.fingerId)) continue;  // the first touch of an id counts, as look-ups do
        phases[t.fingerId] = t.phase;
        if (t.phase != TouchPhase::Began) continue;
        auto last = lastPhase_.find(t.fingerId);
        const bool wasDown = last != lastPhase_.end() && last->second != TouchPhase::Ended &&
                             last->second != TouchPhase::Cancelled;
        if (!wasDown) {
            fresh_.push_back(t.fingerId);
            owners_.erase(t.fingerId);  // a new touch on an old id starts unowned
        }
    }
    std::erase_if(owners_, [&](const auto& o) { return !phases.count(o.first); });
    lastPhase_ = std::move(phases);
}

}  // namespace eng
