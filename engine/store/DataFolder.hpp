// Where the game keeps its files by default: the user's data folder.
#pragma once

#include <filesystem>

namespace eng {

// $XDG_DATA_HOME/constructsim when that is an absolute path, else ~/.local/share/constructsim;
// empty when neither is known (no HOME and no password entry).
std::filesystem::path defaultDataFolder();

}  // namespace eng
