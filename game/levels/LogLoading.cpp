// The log levels' drop sound, played by both log volumes.
#include "game/levels/LogLoading.hpp"

namespace game {

void playDropWoodSound() {
    LevelManager5* level = LevelManager5::_inst.get();
    if (!level || !level->audiosource) return;
    playOnce(*level->audiosource, level->Dropwoodsound);
}

}  // namespace game
