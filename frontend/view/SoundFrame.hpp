// What the scene sounds like this frame, as plain data for the mixer: every audio source
// (clip, playing state and its play/stop counters, pitch, volume, where it is or that it belongs
// to the interface, the one-shots
// it was asked for) with what its machine does (the drive torque and road speed of the wheels
// under it), the furthest any arm stick is pushed (the stick channels the game names, read from
// the store), and the listener. Gathering drains each source's one-shot queue, which exists for
// this; nothing else of the scene changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/view/SoundSwitches.hpp"

namespace eng {
class Scene;
class PrefsStore;
}  // namespace eng

namespace frontend {

struct Listener {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

struct OneShotSound {
    std::string clip;
    float volume = 1.0f;
};

struct SourceSound {
    std::uint64_t key = 0;  // the source's handle: the same source keeps its voice
    std::string clip;
    glm::vec3 position{0.0f};
    float pitch = 1.0f;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    bool onInterface = false;  // under a canvas (the HUD's coin, a menu's click): heard at the listener
    std::uint64_t plays = 0;  // AudioSource::playCount(): a change is a fresh start
    std::uint64_t stops = 0;  // AudioSource::stopCount(): a change stops it and its one-shots
    float offsetSeconds = 0.0f;  // where in the clip it plays now
    std::vector<OneShotSound> oneShots;
    // The wheels on the source's object and below it (none: a machine on tracks or none).
    int wheels = 0;
    float motorTorque = 0.0f;  // mean drive torque, newton metres, negative backwards
    float brakeTorque = 0.0f;  // mean brake torque: a wheel drive may brake with its motor's torque still set
    float wheelSpeedMps = 0.0f;  // mean rolling speed, negative backwards
};

struct SoundFrame {
    Listener listener;
    std::vector<SourceSound> sources;
    float deflection = 0.0f;  // 0 .. 1
};

// The scene's sources (none without a scene); `prefs` gives the stick channels `keys` names.
SoundFrame collectSoundFrame(eng::Scene* scene, const Listener& listener, const eng::PrefsStore* prefs, const SoundKeys& keys);

}  // namespace frontend
