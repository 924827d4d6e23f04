// Gathering the scene's sound (see the header).
#include "frontend/view/SoundFrame.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Canvas.hpp"

namespace frontend {
namespace {

// Takes a snapshot of the sound inputs: the strongest stick deflection, then one entry per audio
// source with its playback state and the wheels at or below its object. addWheels only sums, going
// down through the children and leaving out an inactive object with its whole subtree;
// collectSoundFrame divides by the count afterwards.
void addWheels(const eng::SceneObject& o, SourceSound& s) {
    if (!o.activeInHierarchy()) return;
    for (const eng::WheelCollider* w : o.getComponents<eng::WheelCollider>()) {
        ++s.wheels;
        s.motorTorque += w->motorTorque;
        s.brakeTorque += w->brakeTorque;
        // Turns per minute to metres per second: 60 rpm at radius 0.5 gives about 3.14. The sign
        // is kept, so wheels turning opposite ways cancel out.
        s.wheelSpeedMps += w->rpm() * 6.2831853f * w->radius / 60.0f;
    }
    for (const eng::SceneObject* c : o.transform().children()) addWheels(*c, s);
}

}  // namespace

SoundFrame collectSoundFrame(eng::Scene* scene, const Listener& listener, const eng::PrefsStore* prefs, const SoundKeys& keys) {
    SoundFrame f;
    f.listener = listener;
    if (prefs)
        for (const std::string& key : keys.sticks) f.deflection = std::max(f.deflection, std::min(std::abs(prefs->getFloat(key, 0.0f)), 1.0f));
    // Without a scene the frame still carries the listener and the deflection.
    if (!scene) return f;
    for (eng::AudioSource* a : scene->componentsOfType<eng::AudioSource>()) {
        SourceSound s;
        // Index in the upper 32 bits, generation in the lower: 3 and 2 give 0x300000002.
        s.key = (std::uint64_t{a->handleIndex()} << 32) | a->handleGeneration();
        s.clip = a->clip.name;
        s.position = a->object().transform().position();
        s.pitch = a->pitch();
        s.volume = a->volume();
        s.loop = a->loop();
        s.playing = a->playing();
        s.onInterface = a->object().getComponentInParent<eng::Canvas>() != nullptr;
        s.plays = a->playCount();
        s.stops = a->stopCount();
        s.offsetSeconds = a->playbackSeconds();
        for (const eng::AudioSource::OneShot& shot : a->takeOneShots()) s.oneShots.push_back({shot.clip.name, shot.volume});
        addWheels(a->object(), s);
        // Sums become averages; the check avoids dividing by zero.
        if (s.wheels > 0) {
            s.motorTorque /= static_cast<float>(s.wheels);
            s.brakeTorque /= static_cast<float>(s.wheels);
            s.wheelSpeedMps /= static_cast<float>(s.wheels);
        }
        f.sources.push_back(std::move(s));
    }
    return f;
}

}  // namespace frontend
