/*
 * Keeps the fixed value names in function-local statics, built on first use and returned by
 * reference, so callers may hold on to them.
 */
#include "engine/scenario/SelectorNames.hpp"

namespace eng {

const std::vector<std::string>& deviceValueNames() {
    static const std::vector<std::string> names{"opened", "shared", "quit"};
    return names;
}

const std::vector<std::string>& inputValueNames() {
    static const std::vector<std::string> names{"cursorLocked", "cursorVisible"};
    return names;
}

const std::vector<std::string>& viewValueNames() {
    static const std::vector<std::string> names{"cameras", "cameraCount", "coverage", "visible"};
    return names;
}

// Names listed here must also be in viewValueNames(), which the parser consults first.
bool viewValueTakesObject(const std::string& name) { return name == "coverage" || name == "visible"; }

}  // namespace eng
