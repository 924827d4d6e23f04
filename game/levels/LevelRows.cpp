// The dispatch rows of the twenty levels: seven level scripts serve them. Registered with the
// level types, so game/gameplay reaches the level scripts without including them.
#include "game/levels/LevelRows.hpp"

#include <iterator>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/gameplay/LevelDispatch.hpp"
#include "game/levels/LevelManager1.hpp"
#include "game/levels/LevelManager2.hpp"
#include "game/levels/LevelManager3.hpp"
#include "game/levels/LevelManager4.hpp"
#include "game/levels/LevelManager5.hpp"
#include "game/levels/LevelManager6.hpp"
#include "game/levels/LevelManager7.hpp"

namespace game {

namespace {

// Runs `op` of the level script's instance; false when that script has not started. A fault
// in the level script is its own error; the controller's steps still run.
template <class Level, void (Level::*op)()>
bool call() {
    Level* level = Level::_inst.get();
    if (!level) return false;
    level->runtime().guarded(*level, [level] { (level->*op)(); });
    return true;
}
template <class Level>
constexpr auto start = call<Level, &Level::StartGame>;
template <class Level>
constexpr auto skip = call<Level, &Level::startwait>;

using D = LevelDispatch;
constexpr D::Row kLm1{"LevelManager1", start<LevelManager1>, skip<LevelManager1>, D::A};
constexpr D::Row kLm2{"LevelManager2", start<LevelManager2>, nullptr, D::None};
constexpr D::Row kLm3B{"LevelManager3", start<LevelManager3>, nullptr, D::B};
constexpr D::Row kLm3C{"LevelManager3", start<LevelManager3>, nullptr, D::C};
constexpr D::Row kLm4None{"LevelManager4", start<LevelManager4>, skip<LevelManager4>, D::None};
constexpr D::Row kLm4B{"LevelManager4", start<LevelManager4>, skip<LevelManager4>, D::B};
constexpr D::Row kLm4C{"LevelManager4", start<LevelManager4>, skip<LevelManager4>, D::C};
constexpr D::Row kLm5B{"LevelManager5", start<LevelManager5>, nullptr, D::B};
constexpr D::Row kLm5C{"LevelManager5", start<LevelManager5>, nullptr, D::C};
constexpr D::Row kLm6A{"LevelManager6", start<LevelManager6>, nullptr, D::A};
constexpr D::Row kLm6C{"LevelManager6", start<LevelManager6>, nullptr, D::C};
constexpr D::Row kLm7{"LevelManager7", start<LevelManager7>, skip<LevelManager7>, D::A};

constexpr D::Row kRows[] = {
    kLm1,  kLm2,  kLm3B, kLm3C, kLm4None, kLm5B, kLm6A, kLm7,  kLm4B, kLm5C,  // levels 0-9
    kLm6C, kLm3C, kLm4C, kLm5C, kLm6C,    kLm3C, kLm7,  kLm4C, kLm5C, kLm6C,  // levels 10-19
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 20);

}  // namespace

void registerLevelRows(eng::TypeRegistry& registry) {
    registry.setData(LevelDispatch{{std::begin(kRows), std::end(kRows)}});
}

}  // namespace game
