// The numbered key families of the progress store.
#include "game/progress/PrefKeys.hpp"

#include <stdexcept>

namespace game::keys {

std::string numbered(std::string_view name, int number) { return std::string(name) + std::to_string(number); }

// These spellings are part of the stored keys: change one and values already saved under it are no
// longer found, so readers fall back to their defaults.
std::string_view statPrefix(VehicleStat stat) {
    switch (stat) {
        case VehicleStat::Speed: return "Vehspeed";
        case VehicleStat::Engine: return "velengine";
        case VehicleStat::Brakes: return "Vehbreak";
        case VehicleStat::Handling: return "Vehhandling";
    }
    // Reached only by a value outside the four enumerators, such as a cast integer.
    throw std::invalid_argument("unknown vehicle stat");
}

std::string statKey(VehicleStat stat, int n) { return numbered(statPrefix(stat), n); }

FloatPref statDisplay(VehicleStat stat, int n) {
    // Checked before n - 1 is used as an index. Handling with n = 5 gives the key "Vehhandling5"
    // and the default 25; the table's rows must keep the enum's order.
    if (n < 1 || n > kVehicleCount) {
        throw std::out_of_range(statKey(stat, n) + ": no display default (vehicles are numbered 1 to " +
                                std::to_string(kVehicleCount) + ")");
    }
    return {statKey(stat, n), kStatDisplayDefaults[static_cast<std::size_t>(stat)][static_cast<std::size_t>(n - 1)]};
}

IntPref vehiclebuy(int i) { return {numbered("vehiclebuy", i), 0}; }
IntPref Bestscore(int level) { return {numbered("Bestscore", level), -1}; }
FloatPref Besttime(int level) { return {numbered("Besttime", level), -1.0f}; }

}  // namespace game::keys
