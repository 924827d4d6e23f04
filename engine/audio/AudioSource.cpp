// Headless playback bookkeeping for audio sources.
#include "engine/audio/AudioSource.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneHost.hpp"
#include "engine/scene/AssetCatalog.hpp"
#include "engine/time/Time.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

double AudioSource::now() const { return host().time().unscaledTime(); }

float AudioSource::clipSeconds() const {
    auto known = host().assets().clipSeconds(clip.name);
    return known ? *known : kUnknownClipSeconds;
}

// Folds the time since the anchor into the position at the current pitch, so it must run before
// pitch_ changes: 3 s at pitch 2 add 6 s of clip. Otherwise the new pitch would also apply to time
// already elapsed.
void AudioSource::reanchor() {
    if (!playing_) return;
    const double t = now();
    positionAtAnchor_ += (t - anchorTime_) * std::abs(pitch_);
    anchorTime_ = t;
}

void AudioSource::setLoop(bool loop) {
    if (loop == loop_) return;
    reanchor();
    // Leaving a loop lets the current round finish, as it would on a real mixer.
    if (!loop && playing_) {
        const double len = clipSeconds();
        // Without the wrap, position 5 in a 2 s clip would count as already finished; wrapped to
        // 1, it has 1 s left at pitch 1.
        if (len > 0) positionAtAnchor_ = std::fmod(positionAtAnchor_, len);
    }
    loop_ = loop;
}

void AudioSource::setPitch(float pitch) {
    reanchor();
    pitch_ = pitch;
}

// The negated test also sends NaN to 0.
void AudioSource::setVolume(float volume) { volume_ = !(volume > 0.0f) ? 0.0f : (volume > 1.0f ? 1.0f : volume); }

void AudioSource::play() {
    if (!attached() || !isActiveAndEnabled() || clip.empty()) return;
    playing_ = true;
    anchorTime_ = now();
    positionAtAnchor_ = 0.0;
    // Restarts count too, so a watcher of playCount() sees one even though playing() stays true
    // across it.
    ++plays_;
}

void AudioSource::stop() {
    // playing_ stays set after a non-looping clip runs out, so a stop then still counts; with
    // nothing started or queued it does not.
    if (playing_ || !pendingOneShots_.empty()) ++stops_;
    playing_ = false;
    pendingOneShots_.clear();
}

float AudioSource::playbackSeconds() const {
    if (!playing()) return 0.0f;
    const double pos = positionAtAnchor_ + (now() - anchorTime_) * std::abs(pitch_);
    const double len = clipSeconds();
    // A zero length would make fmod return NaN, so the position is then left unwrapped.
    return static_cast<float>(loop_ && len > 0 ? std::fmod(pos, len) : pos);
}

// The end of a clip is worked out from the clock on each call; playing_ alone only says that
// play() was accepted and stop() has not followed.
bool AudioSource::playing() const {
    if (!playing_) return false;
    if (loop_) return true;
    const double pos = positionAtAnchor_ + (now() - anchorTime_) * std::abs(pitch_);
    return pos < clipSeconds();
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!attached() || !isActiveAndEnabled() || oneShot.empty()) return;
    ++oneShots_;
    lastOneShot_ = oneShot;
    // The volume is fixed here, so a later setVolume() does not alter queued one-shots.
    pendingOneShots_.push_back(OneShot{oneShot, volume_ * volumeScale});
    if (pendingOneShots_.size() > kMaxPendingOneShots) pendingOneShots_.erase(pendingOneShots_.begin());
}

std::vector<AudioSource::OneShot> AudioSource::takeOneShots() { return std::exchange(pendingOneShots_, {}); }

void AudioSource::onAttached() {
    if (playOnAwake && isActiveAndEnabled()) play();
}

void AudioSource::onShownChanged(bool shown) {
    if (!enabled()) return;
    if (!shown) stop();
    else if (playOnAwake) play();
}

void AudioSource::onEnabledChanged(bool enabled) {
    if (!enabled) stop();
    else if (playOnAwake) play();
}

void AudioSource::reflect(Reflector& r) {
    r.field("clip", &AudioSource::clip);
    r.property("loop", &AudioSource::loop, &AudioSource::setLoop);
    r.property("pitch", &AudioSource::pitch, &AudioSource::setPitch);
    r.property("volume", &AudioSource::volume, &AudioSource::setVolume);
    r.field("playOnAwake", &AudioSource::playOnAwake);
    r.property("playing", &AudioSource::playing, nullptr);
    r.property("oneShots", &AudioSource::oneShotCount, nullptr);
    r.property("lastOneShot", &AudioSource::lastOneShot, nullptr);
    r.op("Play", &AudioSource::play);
    r.op("Stop", &AudioSource::stop);
}

}  // namespace eng
