// Registration of every script type of the game, one function per game folder.
#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

void registerGameTypes(eng::TypeRegistry& registry);

}  // namespace game
