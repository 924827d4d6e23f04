// A PNG of what the window shows: the back buffer read right after drawing, before it is
// presented (the front buffer of a hidden or virtual window cannot be trusted).
#pragma once

#include <filesystem>

#include <glm/glm.hpp>

namespace frontend {

// Throws FrontendError naming the file when it cannot be written.
void writeScreenshot(const std::filesystem::path& file, glm::ivec2 size);

}  // namespace frontend
