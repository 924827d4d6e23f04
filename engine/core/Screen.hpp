// The screen (or window) size in pixels. The front end or the scenario runner sets it;
// cameras and the touch controls read it.
#pragma once

namespace eng {

struct Screen {
    int width = 1280;
    int height = 720;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace eng
