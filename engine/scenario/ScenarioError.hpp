// Why a scenario could not run (bad JSON, an unknown verb or selector, a scene that does not
// load). The runner turns it into exit code 2 with "<file>: step <n>: <reason>".
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class ScenarioError : public std::runtime_error {
public:
    // step 0: the scenario as a whole (its header, or the start scene before step 1).
    ScenarioError(int step, const std::string& reason) : std::runtime_error(reason), step_(step) {}
    int step() const { return step_; }

private:
    int step_;
};

// A selector that names nothing this engine knows (grammar, type, field). Thrown while
// parsing and while resolving; the step that used it turns it into a ScenarioError.
class SelectorError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
