/*
 * Builds the bounds error for at(), for example "GameController.Levels[20]: the array has 20
 * entries".
 */
#include "game/Wired.hpp"

#include <stdexcept>
#include <string>

namespace game {

void throwOutOfRange(const char* field, int index, std::size_t size) {
    throw std::out_of_range(std::string(field) + "[" + std::to_string(index) + "]: the array has " +
                            std::to_string(size) + " entries");
}

}  // namespace game
