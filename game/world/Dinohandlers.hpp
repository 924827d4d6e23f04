// Level decor: when the script starts, each of five decor sets shows one random member with
// a chance of one half. The draws go through the run's seeded random, so a seed replays the
// same decor.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class Dinohandlers : public eng::Script {
public:
    static constexpr const char* TypeName = "Dinohandlers";
    static constexpr int kMembersDrawn = 5;  // members 0 … 4 of a set can be drawn

    using DecorSet = std::vector<eng::Ref<eng::SceneObject>>;
    DecorSet Set1, Set2, Set3, Set4, Set5;  // normally hidden
    eng::Ref<eng::SceneObject> run;         // animation reference, not used
    int dinoset = 0;                        // member index drawn last
    int allsets = 0;                        // chance draw made last, 0 or 1

    void Start() override;

    static void reflect(eng::Reflector& r);

private:
    void drawFrom(DecorSet& set, const std::string& name);
};

}  // namespace game
