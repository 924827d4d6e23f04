// Upgrade stats to drive parameters.
#include "game/freeplay/UpgradeTuning.hpp"

#include <algorithm>
#include <cmath>

#include "game/progress/PrefKeys.hpp"

namespace game {

float UpgradeTuning::factor(float stored, float displayDefault) {
    // NaN compares false with everything and would slip past the <= 0 test, hence the finite
    // check.
    if (!std::isfinite(stored) || stored <= 0.0f) return 1.0f;
    // With a default of 100, a stored 150 gives 1.5, while 20 is raised to 0.5.
    return std::clamp(stored / displayDefault, kMinFactor, kMaxFactor);
}

UpgradeTuning UpgradeTuning::of(const eng::PrefsStore& prefs, int vehicle) {
    const int n = vehicle + 1;
    auto scale = [&](keys::VehicleStat stat) {
        const FloatPref key = keys::statDisplay(stat, n);
        return factor(read(prefs, key), key.defaultValue);
    };
    UpgradeTuning t;
    // Factor times default is the held stat in km/h: 1.5 * 100 / 3.6 is about 41.7 m/s.
    t.topSpeed = scale(keys::VehicleStat::Speed) * keys::statDisplay(keys::VehicleStat::Speed, n).defaultValue / kKmhPerMps;
    t.motorScale = scale(keys::VehicleStat::Engine);
    t.brakeScale = scale(keys::VehicleStat::Brakes);
    t.steerScale = scale(keys::VehicleStat::Handling);
    return t;
}

}  // namespace game
