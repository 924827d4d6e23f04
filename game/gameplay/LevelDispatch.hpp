// The fixed table from level number to the level script that runs it, the weather objects
// the level shows, and the intro (if any) that the skip button ends. game/levels puts the
// rows into the type registry with its types (LevelRows.cpp); gameplay reads them through
// its runtime, so two runtimes with different registries each see their own rows.
#pragma once

#include <vector>

namespace eng {
class TypeRegistry;
}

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

    // Row i serves level i.
    std::vector<Row> rows;

    // The row of a level, or nullptr for a number that names no level.
    const Row* row(int level) const;
    // The rows registered with `types`; no rows when game/levels was not registered there.
    static const LevelDispatch& of(const eng::TypeRegistry& types);
};

}  // namespace game
