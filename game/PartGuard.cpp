/*
 * Turns a fault caught by run() into one error line; the set's insert result drops any field and
 * message pair this guard already reported.
 */
#include "game/PartGuard.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"

namespace game {

void PartGuard::report(const eng::Component& script, const char* field, const char* what) {
    if (!reported_.insert(std::string(field) + '\n' + what).second) return;
    eng::log::error(std::string(script.typeName()) + " on '" + script.object().path() + "': " + field +
                    ": its part is skipped (" + what + ")");
}

}  // namespace game
