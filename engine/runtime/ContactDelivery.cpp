#include "engine/runtime/ContactDelivery.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {

bool deliverContact(Runtime& runtime, Script& script, ContactKind kind, Collider& other) {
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

void ScriptContacts::contact(SceneObject& target, ContactKind kind, const Ref<Collider>& other) {
    // Handles, not pointers: a callback may add components to this very object, or (a tool)
    // replace the scene. The scratch list is reused unless a callback delivers contacts itself.
    std::vector<Ref<Script>> local;
    std::vector<Ref<Script>>& scripts = delivering_ == 0 ? scripts_ : local;
    scripts.clear();
    for (const auto& c : target.components())
        if (c->componentType().isScript) scripts.emplace_back(static_cast<Script*>(c.get()));
    ++delivering_;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        Script* s = scripts[i].get();
        Collider* them = other.get();
        if (!them) break;
        if (s) deliverContact(runtime_, *s, kind, *them);
    }
    --delivering_;
}

}  // namespace eng
