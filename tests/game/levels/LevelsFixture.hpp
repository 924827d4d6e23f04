// The gameplay fixture with one level's content under test, and a way to deliver a physics
// callback from a named object's collider to the scripts of another object.
#pragma once

#include <string>

#include "game/gameplay/GameplayFixture.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/runtime/Script.hpp"

namespace levelstest {

using gameplaytest::json;
using gameplaytest::node;

// A body that neither falls nor meets anything, so only delivered contacts reach scripts.
inline json vehicle(const std::string& name, const std::string& tag, json children = json::array(),
                    json extra = json::array()) {
    json comps = json::array({{{"type", "RigidBody"}, {"gravity", false}}, {{"type", "BoxCollider"}}});
    for (auto& c : extra) comps.push_back(c);
    json n = node(name, true, comps, std::move(children));
    n["tag"] = tag;
    return n;
}

inline json piece(const std::string& name, const std::string& tag, bool active = true) {
    json n = node(name, active, {{{"type", "BoxCollider"}}});
    n["tag"] = tag;
    return n;
}

// The twenty level objects with `content` (named "L<index>") in place of level `index`.
inline json levelsWith(int index, json content) {
    json levels = gameplaytest::numbered("L", 20, false);
    content["name"] = "L" + std::to_string(index);
    content["active"] = false;
    levels[index] = std::move(content);
    return levels;
}

class Levels : public gameplaytest::Gameplay {
protected:
    enum class Contact { Enter, Stay, Exit, Collision };

    // Boots the fixture with `content` as level `index` and runs the first frame.
    void play(int index, json content, json extraRoots = json::array()) {
        json scene = gameplaytest::gameplayScene(levelsWith(index, std::move(content)));
        for (auto& o : extraRoots) scene["objects"].push_back(o);
        boot(scene);
        prefs().setInt("LevelSelected", index);
        frames(1);
    }

    void touch(const std::string& on, const std::string& other, Contact kind = Contact::Enter) {
        eng::Collider* collider = at(other).getComponent<eng::Collider>();
        ASSERT_NE(collider, nullptr) << other << " has no collider";
        for (eng::Script* s : at(on).getComponents<eng::Script>()) {
            runtime->guarded(*s, [&] {
                switch (kind) {
                    case Contact::Enter: s->OnTriggerEnter(*collider); break;
                    case Contact::Stay: s->OnTriggerStay(*collider); break;
                    case Contact::Exit: s->OnTriggerExit(*collider); break;
                    case Contact::Collision: s->OnCollisionEnter(*collider); break;
                }
            });
        }
    }

    template <class T>
    T& component(const std::string& path) {
        T* c = at(path).getComponent<T>();
        if (!c) throw std::runtime_error(path + " has no " + T::TypeName);
        return *c;
    }

    int scriptErrors() {
        int n = 0;
        for (const std::string& line : log.lines())
            if (line.find("ScriptError") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace levelstest
