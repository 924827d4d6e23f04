// Selectors and steps in the scenario format (see the header).
#include "frontend/view/ScenarioStepText.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "engine/scene/ValueText.hpp"

namespace frontend {
using nlohmann::json;

namespace {

// A selector's object path runs to the first '.' or '['; ']' would end an index.
bool readableAsPath(const std::string& path) { return path.find_first_of(".[]") == std::string::npos; }

// Reads the parent without a null check, so the object must have one; objectSelector returns early
// for top-level objects.
int childIndex(const eng::SceneObject& object) {
    const eng::SceneObject* parent = object.transform().parent();
    const auto& siblings = parent->transform().children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == &object) return static_cast<int>(i);
    return -1;
}

// The verb first, then the rest as the format writes them.
std::string text(const json& step, const char* first) {
    // step.at throws if the verb is missing; stepText checks for it before calling.
    std::string s = "{";
    s.append(json(first).dump()).append(": ").append(eng::valueText(step.at(first)));
    // nlohmann::json iterates its keys in sorted order, which would put "eq" ahead of "expect";
    // hence the verb is written separately and skipped here.
    for (auto it = step.begin(); it != step.end(); ++it)
        if (it.key() != first) s.append(", ").append(json(it.key()).dump()).append(": ").append(eng::valueText(it.value()));
    return s.append("}");
}

}  // namespace

std::optional<std::string> objectSelector(eng::Scene& scene, const eng::SceneObject& object) {
    const std::string path = object.path();
    // Siblings may share a name, and a path resolves to one object only, so it must lead back to
    // this very one.
    if (readableAsPath(path) && scene.resolvePath(path) == &object) return path;
    if (!object.transform().parent()) return std::nullopt;
    // Climbs until an ancestor can be named by its path. If Car is readable, its fourth child with
    // a duplicate name becomes Car.children[3]; if no ancestor is readable, the nullopt passes
    // down.
    const auto parent = objectSelector(scene, *object.transform().parent());
    const int at = childIndex(object);
    if (!parent || at < 0) return std::nullopt;
    return std::string(*parent).append(".children[").append(std::to_string(at)).append("]");
}

std::optional<std::string> componentSelector(eng::Scene& scene, const eng::Component& component) {
    const eng::TypeInfo& type = component.typeInfo();
    const eng::SceneObject& owner = component.object();
    const eng::Component* firstHere = nullptr;
    for (const auto& c : owner.components())
        if (&c->typeInfo() == &type) {
            firstHere = c.get();
            break;
        }
    // The short form can only mean the first component of its type on the object. Later ones, and
    // those whose owner has no selector, fall through to the scene-wide number.
    if (firstHere == &component)
        if (const auto o = objectSelector(scene, owner)) return *o + "." + type.name;
    std::size_t n = 0;
    for (eng::SceneObject* o : scene.objects())
        for (const auto& c : o->components()) {
            // Compared before counting, so n is the number of earlier ones: the third of its type
            // gets #2.
            if (c.get() == &component) return std::string(type.name).append("#").append(std::to_string(n));
            if (&c->typeInfo() == &type) ++n;
        }
    // The component belongs to no object the scene lists.
    return std::nullopt;
}

json checkStep(const std::string& selector, const json& value) {
    json step = json::object();
    step["expect"] = selector;
    step["eq"] = value;
    return step;
}

json setStep(const std::string& selector, const json& value) {
    json step = json::object();
    step["set"] = selector;
    step["value"] = value;
    return step;
}

json prefStep(const std::string& key, const eng::PrefsStore::Value& value) {
    json v;
    if (const int* i = std::get_if<int>(&value)) v = *i;
    else if (const float* f = std::get_if<float>(&value)) v = {{"float", *f}};
    else if (const std::string* s = std::get_if<std::string>(&value)) v = *s;
    json step = json::object();
    // A braced list of string and value pairs becomes a JSON object, here with the key's text as
    // its single member.
    step["pref"] = {{key, v}};
    return step;
}

// The first verb found leads the line; a step with none of the three is written whole by
// valueText.
std::string stepText(const json& step) {
    for (const char* verb : {"expect", "set", "pref"})
        if (step.contains(verb)) return text(step, verb);
    return eng::valueText(step);
}

}  // namespace frontend
