// The four contact callbacks and the one rule for delivering them, shared by the physics
// back end and the scenario runner's "contact" step: only running scripts (started, shown,
// enabled) hear them, each call inside the runtime's script guard.
#pragma once

namespace eng {

class Runtime;
class Script;
class Collider;

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

// Calls `kind` on `script` with `other` if the script is running. Returns whether it did.
bool deliverContact(Runtime& runtime, Script& script, ContactKind kind, Collider& other);

}  // namespace eng
