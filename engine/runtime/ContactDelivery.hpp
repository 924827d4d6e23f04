// The one rule for delivering contact callbacks, shared by the physics world's contacts
// (through ScriptContacts, the runtime's ContactSink) and the scenario runner's "contact"
// step: only running scripts (started, shown, enabled) hear them, each call inside the
// runtime's script guard.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

class Runtime;
class Script;
class Collider;

// Calls `kind` on `script` with `other` if the script is running. Returns whether it did.
bool deliverContact(Runtime& runtime, Script& script, ContactKind kind, Collider& other);

// Tells every script on the target object, in component order.
class ScriptContacts : public ContactSink {
public:
    explicit ScriptContacts(Runtime& runtime) : runtime_(runtime) {}
    void contact(SceneObject& target, ContactKind kind, const Ref<Collider>& other) override;

private:
    Runtime& runtime_;
    std::vector<Ref<Script>> scripts_;  // scratch, reused unless a callback delivers itself
    int delivering_ = 0;
};

}  // namespace eng
