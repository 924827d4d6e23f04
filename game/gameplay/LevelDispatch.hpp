// The fixed table from level number to the level script that runs it, the weather objects
// the level shows, and the intro (if any) that the skip button ends. game/levels registers
// the rows (LevelRows.cpp); gameplay only reads them.
#pragma once

#include <span>

namespace game {

struct LevelDispatch {
    // Indexes into GameController::Weather, inclusive; an empty group has last < first.
    struct WeatherGroup {
        int first;
        int last;
    };
    static constexpr WeatherGroup None{0, -1};
    static constexpr WeatherGroup A{0, 2};
    static constexpr WeatherGroup B{3, 5};
    static constexpr WeatherGroup C{3, 8};

    struct Row {
        const char* script;
        // Calls StartGame() of the script's instance; false when the script has not started.
        bool (*start)();
        // Calls startwait() of the script's instance; empty for levels without an intro.
        bool (*skip)();
        WeatherGroup weather;
    };

    // The row of a level, or nullptr for a number that names no level.
    static const Row* row(int level);
    // Row i serves level i; replaces any rows registered before.
    static void setRows(std::span<const Row> rows);
};

}  // namespace game
