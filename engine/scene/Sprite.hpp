// A picture by asset name. A name the content does not hold is a named placeholder, so
// test scenes need no image files.
#pragma once

#include <string>

namespace eng {

struct Sprite {
    std::string name;
    bool placeholder = false;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite& o) const { return name == o.name; }
};

}  // namespace eng
