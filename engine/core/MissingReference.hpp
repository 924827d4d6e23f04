// Thrown when a script uses an empty or removed handle. The runtime catches it like any
// script error, so a badly wired scene logs a line instead of crashing the game.
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& origin)
        : std::runtime_error("MissingReference: " + (origin.empty() ? std::string("unnamed handle") : origin) +
                             " is empty or its target was removed") {}
};

}  // namespace eng
