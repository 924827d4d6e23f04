// The log volumes' shared steps (TriggerScript5 and TriggerScript1010 keep the same fields):
// handing a log to the vehicle at the pick-up volume and counting the carried log's
// deliveries. Each volume keeps its own counters.
#pragma once

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelManager5.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// The log the vehicle carries, by name.
inline constexpr const char* CarriedLogName = "Mylog";

// The log level's drop sound; skipped when the level script or its source is missing,
// so that a silent scene still counts its deliveries.
void playDropWoodSound();

// Runs the pick-up or the delivery for the touching collider; true when a log was delivered.
template <class Volume>
bool loadLog(Volume& volume, eng::Collider& other) {
    if (!tagged(other, "woodpieces")) return false;
    eng::SceneObject& log = other.object();
    const bool carried = log.name() == CarriedLogName;

    if (!carried) {
        // Only the pick-up volume hands out logs, one at a time.
        if (volume.object().compareTag("pickwood") && !volume.woodonroad->activeInHierarchy()) {
            playDropWoodSound();
            volume.scene().remove(log);
            setActive(volume.woodonroad, true);
        }
        return false;
    }

    playDropWoodSound();
    setActive(volume.woodonroad, false);
    // Deliveries beyond the truck's log places show nothing more.
    if (volume.woodval >= 0 && volume.woodval < static_cast<int>(volume.Woodintruck.size()))
        setActive(volume.Woodintruck[volume.woodval], true);
    volume.woodval += 1;
    volume.v += 1.0f;
    return true;
}

template <class Volume>
void reflectLogVolume(eng::Reflector& r) {
    r.field("woodval", &Volume::woodval);
    r.field("Woodintruck", &Volume::Woodintruck, {.required = true});
    r.field("woodonroad", &Volume::woodonroad, {.required = true});
    r.field("v", &Volume::v);
}

}  // namespace game
