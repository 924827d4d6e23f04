// Switches a vehicle's trail ribbon on as it enters a volume tagged "TrialOn" and off 5 s of
// game time after it enters one tagged "TrailOff" (those spellings are the scenes' own). A
// later "TrialOn" does not cancel a pending switch-off.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class ForTrailing : public eng::Script {
public:
    static constexpr const char* TypeName = "ForTrailing";
    static constexpr float kOffDelaySeconds = 5.0f;

    eng::Ref<eng::SceneObject> myPlayer;  // carries the TrailRenderer
    eng::Ref<eng::SceneObject> Victory;   // wired, unused

    void OnTriggerEnter(eng::Collider& other) override;
    void Of();  // scheduled: the ribbon off

    static void reflect(eng::Reflector& r);

private:
    void setTrail(bool on);
};

}  // namespace game
