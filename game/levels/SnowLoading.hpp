// The snow volumes' shared steps (SnowVolume, the base of TriggerScript2 and TriggerScript7):
// filling the bucket from a pile and dumping the bucketful into the truck's load stages.
#pragma once

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

// Loads that fill the truck; the one that fills its third stage completes the level.
inline constexpr int SnowLoadsToFill = 3;

// Runs the bucket fill or the dump for the touching collider. False when the contact was
// neither, so the volume's own last step runs.
template <class Volume>
bool loadSnow(Volume& volume, eng::Collider& other) {
    eng::SceneObject* snowInBucket = volume.scene().findWithTag("Snowinexa");
    eng::SceneObject& touching = other.object();

    if (tagged(other, "Snowparticles") && !volume.Snowmesh->activeInHierarchy()) {
        setActive(volume.Snowmesh, true);
        eng::SceneObject* pile = touching.transform().parent();
        volume.lastsnowbox = refTo(pile);
        volume.scene().remove(touching);
        // The pile's next piece comes into view (the taken one is still counted here).
        if (pile && pile->transform().childCount() >= 2) pile->transform().child(1).setActive(true);
        return true;
    }

    if (tagged(other, "snowthrow") && snowInBucket) {
        setActive(volume.Snowmesh, false);
        const eng::Transform& stages = volume.Snowtrans->transform();
        for (int i = 0; i < stages.childCount(); ++i) {
            if (stages.child(i).activeInHierarchy()) continue;
            if (i > 0) stages.child(i - 1).setActive(true);
            stages.child(i).setActive(true);
            volume.schedule("Snoweffect", 2.0f);
            if (i == SnowLoadsToFill - 1) GameController::comptri = true;
            volume.v += 1.0f;
            setProgress(volume.v / static_cast<float>(SnowLoadsToFill));
            break;
        }
        setActive(volume.Snowmesh, false);
        setActive(volume.snowstorm, true);
        return true;
    }
    return false;
}

// The fields and operation both snow volumes list.
template <class Volume>
void reflectSnowVolume(eng::Reflector& r) {
    r.field("Snowmesh", &Volume::Snowmesh, {.required = true});
    r.field("Fallingsnow", &Volume::Fallingsnow);
    r.field("Snowtrans", &Volume::Snowtrans, {.required = true});
    r.field("Snowfountain", &Volume::Snowfountain, {.required = true});
    r.field("snowstorm", &Volume::snowstorm, {.required = true});
    r.field("lastsnowbox", &Volume::lastsnowbox);
    r.field("Snowparti", &Volume::Snowparti);
    r.field("v", &Volume::v);
    r.op("Snoweffect", &Volume::Snoweffect);
}

// "Snoweffect": the dump's effects end.
template <class Volume>
void endSnowEffect(Volume& volume) {
    setActive(volume.Snowfountain, false);
    setActive(volume.snowstorm, false);
}

}  // namespace game
