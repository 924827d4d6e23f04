// The game module as the tests take it: made without the runner's probe, so the game's own
// tests (which do not link the runner) build it too; a test that plays scenarios adds it.
#pragma once

#include "engine/scene/TypeRegistry.hpp"
#include "game/Module.hpp"

namespace test {

// Made once: its scenes, catalogue and words.
inline const game::Module& gameModule() {
    static const game::Module module = game::makeModule();
    return module;
}

// A registry of its own with every type of the game (engine, platform, game).
inline eng::TypeRegistry gameTypes() { return game::makeModule().types; }

}  // namespace test
