// Every key the game keeps in the progress store, with its type and the default its readers
// use, so that no script spells a key or repeats a default by hand. Keys are case-sensitive
// and spelled exactly as the game has always stored them, misspellings included.
//
//   read(prefs, keys::coins)             -> prefs.getInt("coins", 0)
//   write(prefs, keys::Vehspeed(2), 90)  -> prefs.setFloat("Vehspeed2", 90)
//
// Readers with a default of their own (the upgrade purchase) pass it: prefs.getFloat(
// keys::Vehspeed(n).key, theirs). Per-frame readers intern the key once (intern()).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/store/PrefsStore.hpp"

namespace game {

template <class T>
struct PrefDef {
    std::string key;
    T defaultValue;
};
using IntPref = PrefDef<int>;
using FloatPref = PrefDef<float>;

// A key interned in one store, for values read every frame.
template <class T>
struct InternedPref {
    eng::PrefKey key;
    T defaultValue;
};

namespace keys {

// --- economy and level progress -------------------------------------------------------------
inline const IntPref coins{"coins", 0};                  // the coin balance
inline const IntPref Levelunlocked{"Levelunlocked", 0};  // highest playable level, 0 ... 20
inline const IntPref LevelSelected{"LevelSelected", 0};  // level to run, 0 ... 19 (20 after the last)

// --- shop -----------------------------------------------------------------------------------
inline const IntPref selectedcar{"selectedcar", 0};  // vehicle on display when chosen; never read

// The four upgrade stats of a vehicle, each a float family "<prefix>" + n for n = 1 ... 6.
enum class VehicleStat { Speed, Engine, Brakes, Handling };
inline constexpr int kVehicleCount = 6;
// The showroom's defaults by vehicle index 0 ... 5 (n = 1 ... 6).
inline constexpr std::array<std::array<float, kVehicleCount>, 4> kStatDisplayDefaults{{
    {60, 80, 100, 120, 140, 160},              // Vehspeed
    {2000, 2500, 3000, 3500, 4000, 4500},      // velengine
    {6000, 7000, 8000, 10000, 12000, 14000},   // Vehbreak
    {20, 22, 23, 24, 25, 30},                  // Vehhandling
}};

// A family key: the name followed by the number in decimal ("vehiclebuy", 3 -> "vehiclebuy3").
std::string numbered(std::string_view name, int number);
std::string_view statPrefix(VehicleStat stat);  // "Vehspeed", "velengine", "Vehbreak", "Vehhandling"
std::string statKey(VehicleStat stat, int n);   // any n; no default implied
// The key of vehicle number n (1 ... 6) with the showroom's default; throws
// std::out_of_range for another n, which has no display default.
FloatPref statDisplay(VehicleStat stat, int n);
inline FloatPref Vehspeed(int n) { return statDisplay(VehicleStat::Speed, n); }
inline FloatPref velengine(int n) { return statDisplay(VehicleStat::Engine, n); }
inline FloatPref Vehbreak(int n) { return statDisplay(VehicleStat::Brakes, n); }
inline FloatPref Vehhandling(int n) { return statDisplay(VehicleStat::Handling, n); }

// Ownership of vehicle index i (0 ... 5): 1 owned, anything else not owned.
IntPref vehiclebuy(int i);

// The best operator score (0 ... 100) and the best time taken (seconds) of level i (0 ... 19)
// on the completion panel (game/gameplay/OperatorResults), additions; -1 = none yet.
IntPref Bestscore(int level);
FloatPref Besttime(int level);

// --- menu settings and views ----------------------------------------------------------------
inline const IntPref sound{"sound", 1};  // 1 on, 0 off
inline const IntPref music{"music", 1};  // 1 on, 0 off
inline const IntPref map{"map", 0};      // map that holds the player's progress
inline const IntPref levelsel{"levelsel", 0};

// --- reward mailbox -------------------------------------------------------------------------
inline const IntPref rewardvdo{"rewardvdo", 0};  // 0 nothing pending, 1 reward due, 2 no reward
inline constexpr int kRewardNone = 0;
inline constexpr int kRewardDue = 1;
inline constexpr int kRewardFailed = 2;

// --- pickup counters (gameplay) -------------------------------------------------------------
inline const IntPref lvlcoins{"lvlcoins", 0};
inline const IntPref lvldiamonds{"lvldiamonds", 0};

// --- joystick axis channels (gameplay), written and read every frame --------------------------
inline const FloatPref x{"x", 0.0f};    // primary joystick, horizontal
inline const FloatPref y{"y", 0.0f};    // primary joystick, vertical
inline const FloatPref x1{"x1", 0.0f};  // secondary joystick, horizontal
inline const FloatPref y1{"y1", 0.0f};  // secondary joystick, vertical

// Which stick axis drives which arm joint (game/vehicle/ControlPattern): 0 ISO, the design's
// mapping and the default; 1 SAE; 2 ISO with the sticks swapped. Set on the settings page.
inline const IntPref ControlPattern{"ControlPattern", 0};

// --- digging cycle flags (gameplay) ---------------------------------------------------------
inline const IntPref MudActive{"MudActive", 0};  // 0 empty, 1 loaded, 2 emptied
inline const IntPref Triggered{"Triggered", 0};  // 1 the bucket has been at the truck
inline const IntPref VehicleSwitch{"VehicleSwitch", 0};  // 1 a load reached the truck; never read

}  // namespace keys

// --- typed access ---------------------------------------------------------------------------
inline int read(const eng::PrefsStore& prefs, const IntPref& p) { return prefs.getInt(p.key, p.defaultValue); }
inline float read(const eng::PrefsStore& prefs, const FloatPref& p) {
    return prefs.getFloat(p.key, p.defaultValue);
}
inline void write(eng::PrefsStore& prefs, const IntPref& p, int value) { prefs.setInt(p.key, value); }
inline void write(eng::PrefsStore& prefs, const FloatPref& p, float value) { prefs.setFloat(p.key, value); }

template <class T>
InternedPref<T> intern(eng::PrefsStore& prefs, const PrefDef<T>& p) {
    return {prefs.intern(p.key), p.defaultValue};
}
inline int read(const eng::PrefsStore& prefs, const InternedPref<int>& p) {
    return prefs.getInt(p.key, p.defaultValue);
}
inline float read(const eng::PrefsStore& prefs, const InternedPref<float>& p) {
    return prefs.getFloat(p.key, p.defaultValue);
}
inline void write(eng::PrefsStore& prefs, const InternedPref<int>& p, int value) { prefs.setInt(p.key, value); }
inline void write(eng::PrefsStore& prefs, const InternedPref<float>& p, float value) {
    prefs.setFloat(p.key, value);
}

}  // namespace game
