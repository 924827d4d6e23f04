// A sound by asset name; unknown names are named placeholders (silent in the front end).
#pragma once

#include <string>

namespace eng {

struct AudioClip {
    std::string name;
    bool placeholder = false;
    bool empty() const { return name.empty(); }
    bool operator==(const AudioClip& o) const { return name == o.name; }
};

}  // namespace eng
