// Path follower for pedestrians and staged vehicles: heads for its current point of a guide
// path at `speed`, turning smoothly towards it, and takes the next point (wrapping to the
// first) once within `reachDistance`. Other scripts stop it by storing 0 in `speed`.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class Gizmopathscript;

class pedistriansmovementscript : public eng::Script {
public:
    static constexpr const char* TypeName = "pedistriansmovementscript";

    eng::Ref<Gizmopathscript> Pathtofollow;
    int CurrentWayPointID = 0;
    float speed = 0.0f;
    float reachDistance = 3.0f;
    float roatationspeed = 5.0f;
    std::string pathName;
    glm::vec3 last_position{0.0f};
    glm::vec3 current_position{0.0f};

    void Start() override;
    void Update() override;

    // One walk step over `dt` seconds; Update runs it with the frame's scaled time.
    void walk(float dt);

    static void reflect(eng::Reflector& r);

private:
    bool warned_ = false;
    void warnOnce(const std::string& what);
};

}  // namespace game
