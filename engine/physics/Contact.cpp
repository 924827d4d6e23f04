/*
 * Passes one physics contact to one script by mapping its kind to the matching callback, which
 * runs inside the runtime's guard.
 */
#include "engine/physics/Contact.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Script.hpp"
#include "engine/physics/Collider.hpp"

namespace eng {

bool deliverContact(Runtime& runtime, Script& script, ContactKind kind, Collider& other) {
    // The result tells the caller whether the script was eligible, not how its callback fared.
    if (!script.started() || !script.isActiveAndEnabled()) return false;
    runtime.guarded(script, [&] {
        switch (kind) {
            case ContactKind::TriggerEnter: script.OnTriggerEnter(other); break;
            case ContactKind::TriggerStay: script.OnTriggerStay(other); break;
            case ContactKind::TriggerExit: script.OnTriggerExit(other); break;
            case ContactKind::CollisionEnter: script.OnCollisionEnter(other); break;
        }
    });
    return true;
}

}  // namespace eng
