/*
 * Reads the level table out of a type registry; without one, a shared empty table makes each row
 * lookup return nullptr, so callers need one check.
 */
#include "game/gameplay/LevelDispatch.hpp"

#include "engine/scene/TypeRegistry.hpp"

namespace game {

const LevelDispatch::Row* LevelDispatch::row(int level) const {
    if (level < 0 || level >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<std::size_t>(level)];
}

const LevelDispatch& LevelDispatch::of(const eng::TypeRegistry& types) {
    static const LevelDispatch none;
    const LevelDispatch* d = types.data<LevelDispatch>();
    return d ? *d : none;
}

}  // namespace game
