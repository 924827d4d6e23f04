// What the explorer hands a developer and a recording in the scenario format (FORMATS.md):
// selectors that name an object, a component or a field of the running scene, checks of a
// value ("Copy as scenario step") and the acting steps an edit amounts to ("set", "pref"),
// so a recorded session replays the edits made during it.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/PrefsStore.hpp"

namespace eng {
class Component;
class Scene;
class SceneObject;
}  // namespace eng

namespace frontend {

// The object's path when it names only that object and a selector can read it (no '.', '['
// or ']' in it); else its parent's selector and ".children[i]"; nullopt for a top-level
// object that shares its name or has one of those characters.
std::optional<std::string> objectSelector(eng::Scene& scene, const eng::SceneObject& object);
// The object's selector and the type name when it is the first of its type there, else
// "Type#N" (its place among the scene's components of that type, in scene order).
std::optional<std::string> componentSelector(eng::Scene& scene, const eng::Component& component);

// {"expect": SEL, "eq": VALUE}
nlohmann::json checkStep(const std::string& selector, const nlohmann::json& value);
// {"set": SEL, "value": VALUE}
nlohmann::json setStep(const std::string& selector, const nlohmann::json& value);
// {"pref": {KEY: VALUE}}, a float forced as {"float": v} so the replay keeps its type.
nlohmann::json prefStep(const std::string& key, const eng::PrefsStore::Value& value);
// One line, keys in the order the format shows them, numbers in their shortest form.
std::string stepText(const nlohmann::json& step);

}  // namespace frontend
