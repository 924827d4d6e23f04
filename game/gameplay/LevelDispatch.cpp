// The dispatch table's storage. game/levels fills it (LevelRows.cpp) when its types are
// registered, so gameplay names no level script.
#include "game/gameplay/LevelDispatch.hpp"

#include <vector>

namespace game {

namespace {
std::vector<LevelDispatch::Row>& rows() {
    static std::vector<LevelDispatch::Row> r;
    return r;
}
}  // namespace

void LevelDispatch::setRows(std::span<const Row> levelRows) { rows().assign(levelRows.begin(), levelRows.end()); }

const LevelDispatch::Row* LevelDispatch::row(int level) {
    if (level < 0 || level >= static_cast<int>(rows().size())) return nullptr;
    return &rows()[static_cast<std::size_t>(level)];
}

}  // namespace game
