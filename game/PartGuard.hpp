// One part's step of a script whose parts are independent (the tractor's arms, cab and wheel
// drive): a reference the scene left empty, or a wired array too short for its records, costs
// only that step. The step is skipped, the rest of the callback goes on, and the fault is
// logged once per script and field rather than every frame.
#pragma once

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/MissingReference.hpp"

namespace eng {
class Component;
}

namespace game {

class PartGuard {
public:
    // Runs `step`; `field` names the reference it depends on ("audioF", "wheelsF").
    template <class Step>
    void run(const eng::Component& script, const char* field, Step&& step) {
        try {
            step();
        } catch (const eng::MissingReference& e) {
            report(script, field, e.what());
        } catch (const std::out_of_range& e) {  // game::at on a short wired array
            report(script, field, e.what());
        }
    }

private:
    void report(const eng::Component& script, const char* field, const char* what);
    // Field and message: one line for each distinct missing reference, e.g. each wheel slot.
    std::set<std::string> reported_;
};

}  // namespace game
