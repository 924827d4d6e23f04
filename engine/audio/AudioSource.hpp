// A sound emitter: clip, loop, pitch, volume, play / one-shot / stop and whether it plays.
// The front end turns this into voices (it watches playCount()/stopCount() and drains
// takeOneShots()); headless there is no mixer, so `playing` is kept by the clock:
// - a looping clip plays until stopped;
// - a non-looping clip plays for its length from the asset catalogue, or for
//   kUnknownClipSeconds when the content does not know it (placeholders), divided by the
//   pitch as a real mixer would (pitch 2 plays twice as fast; pitch 0 holds it);
// - audio runs on unscaled time: pausing the game (time scale 0) does not pause sounds.
// Hiding the object or disabling the source stops it; with playOnAwake it starts each time
// it becomes shown and enabled (also when the scene loads), so showing a sound object plays
// its sound and hiding it stops it. A disabled or hidden source ignores play requests.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace eng {

class Reflector;

class AudioSource : public Behaviour {
public:
    static constexpr const char* TypeName = "AudioSource";
    static constexpr float kUnknownClipSeconds = 1.0f;
    static constexpr std::size_t kMaxPendingOneShots = 32;

    AudioClip clip;
    bool playOnAwake = true;

    bool loop() const { return loop_; }
    void setLoop(bool loop);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to [0, 1]

    // Starts `clip` from its beginning (restarts it if it plays); nothing without a clip.
    void play();
    void stop();  // also silences one-shots
    bool playing() const;
    // Position in the clip, seconds (0 when not playing); loops wrap around.
    float playbackSeconds() const;
    // Plays `clip` once over whatever plays, at volume() x volumeScale; does not touch
    // `clip` or `playing`.
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    // --- for the front end and for checks --------------------------------------------
    struct OneShot {
        AudioClip clip;
        float volume;
    };
    // The one-shots asked for since the last call. If nobody takes them (headless), only
    // the newest kMaxPendingOneShots are kept.
    std::vector<OneShot> takeOneShots();
    int oneShotCount() const { return oneShots_; }  // every one-shot played, ever
    const AudioClip& lastOneShot() const { return lastOneShot_; }
    std::uint64_t playCount() const { return plays_; }
    std::uint64_t stopCount() const { return stops_; }

    // --- lifecycle ------------------------------------------------------------------------
    void onAttached() override;
    void onShownChanged(bool shown) override;

    static void reflect(Reflector& r);

protected:
    void onEnabledChanged(bool enabled) override;

private:
    double now() const;
    float clipSeconds() const;
    // Moves the anchor to now, keeping the position (before pitch or loop changes).
    void reanchor();

    bool loop_ = false;
    float pitch_ = 1.0f;
    float volume_ = 1.0f;
    bool playing_ = false;
    double anchorTime_ = 0.0;     // unscaled time at which positionAtAnchor_ held
    double positionAtAnchor_ = 0.0;
    std::vector<OneShot> pendingOneShots_;
    int oneShots_ = 0;
    AudioClip lastOneShot_;
    std::uint64_t plays_ = 0;
    std::uint64_t stops_ = 0;
};

}  // namespace eng
