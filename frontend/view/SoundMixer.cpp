// The software mixer (see the header).
#include "frontend/view/SoundMixer.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

constexpr std::size_t kMostShots = 32;  // past this the oldest one-shot gives way
// The limiter lets go over ~150 ms, slow enough not to pump on an engine's pulses.
const float kLimiterRelease = std::exp(-1.0f / (0.15f * kMixRate));
constexpr float kMaster = 0.9f;

std::int16_t toSample(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

void SoundMixer::addClip(const ClipRecipe& recipe, Pcm pcm) {
    Clip& c = clips_[recipe.name];
    c.recipe = recipe;
    c.pcm = std::move(pcm);
    c.live = recipe.file.empty() && isLiveTone(recipe.tone);
}

void SoundMixer::addCatalogue(const ContentCatalog& catalogue, const std::filesystem::path& root) {
    for (const ClipRecipe& r : catalogue.clips) addClip(r, r.file.empty() && isLiveTone(r.tone) ? Pcm{} : makeClip(r, root));
}

std::size_t SoundMixer::voices() const {
    std::size_t n = shots_.size();
    for (const auto& [key, s] : sources_) n += s.voice.active ? 1 : 0;
    return n;
}

void SoundMixer::stopAll() {
    sources_.clear();
    shots_.clear();
}

void SoundMixer::start(Voice& v, const Clip* clip, double offsetSeconds) const {
    v.clip = clip;
    v.active = true;
    v.position = 0.0;
    if (clip->live) {
        v.live = makeLiveSound(clip->recipe);
        if (v.live && offsetSeconds > 0.0) v.live->seek(offsetSeconds);
    } else {
        v.live.reset();
        v.position = offsetSeconds * clip->pcm.sampleRate;
    }
}

bool SoundMixer::render(Voice& v, float* mono, std::size_t n, const VoiceInputs& in) const {
    std::fill(mono, mono + n, 0.0f);
    if (v.clip->live) {
        if (!v.live) return false;
        std::size_t m = n;
        if (v.secondsLeft >= 0.0) m = std::min(n, static_cast<std::size_t>(std::max(v.secondsLeft, 0.0) * kMixRate));
        v.live->render(mono, m, in);
        if (v.secondsLeft < 0.0) return true;
        v.secondsLeft -= static_cast<double>(n) / kMixRate;
        return v.secondsLeft > 0.0;
    }
    const std::vector<std::int16_t>& pcm = v.clip->pcm.samples;
    if (pcm.empty()) return false;
    const double size = static_cast<double>(pcm.size());
    // Pitch is the playback rate; a clip of another rate is stepped to the mix's.
    const double step = std::max(in.pitch, 0.0f) * v.clip->pcm.sampleRate / kMixRate;
    for (std::size_t i = 0; i < n; ++i) {
        if (v.position >= size) {
            if (!v.loop) return false;
            v.position = std::fmod(v.position, size);
        }
        const auto at = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(at));
        const std::size_t next = at + 1 < pcm.size() ? at + 1 : (v.loop ? 0 : at);
        mono[i] = (pcm[at] + frac * static_cast<float>(pcm[next] - pcm[at])) / 32768.0f;
        v.position += step;
    }
    return v.loop || v.position < size;
}

void SoundMixer::place(const Voice& v, const Listener& l, float gain, float& left, float& right) const {
    if (v.atListener) {
        left = right = gain * 0.8f;
        return;
    }
    const glm::vec3 d = v.at - l.position;
    const float distance = glm::length(d);
    const float fade = distance <= kFullVolumeDistance ? 1.0f : kFullVolumeDistance / distance;
    // The engine is left-handed: up x forward points to the listener's right.
    const glm::vec3 side = glm::cross(l.up, l.forward);
    const float sideLength = glm::length(side);
    const float pan = distance > 1e-3f && sideLength > 1e-6f ? std::clamp(glm::dot(d / distance, side / sideLength), -1.0f, 1.0f) : 0.0f;
    const float angle = (pan + 1.0f) * 0.785398163f;  // equal power: centre is cos = sin = 0.71
    left = gain * fade * std::cos(angle) * 1.41421356f * 0.8f;
    right = gain * fade * std::sin(angle) * 1.41421356f * 0.8f;
}

VoiceInputs SoundMixer::inputsOf(Source& s, const SourceSound& sound, float deflection, double seconds) const {
    VoiceInputs in;
    in.pitch = sound.pitch;
    in.deflection = deflection;
    if (s.lastPosition && seconds > 0.0) s.speedMps = glm::length(sound.position - *s.lastPosition) / static_cast<float>(seconds);
    s.lastPosition = sound.position;
    if (sound.wheels > 0) {
        // Braking, the throttle is off, whatever torque the motor was left with.
        const float torque = sound.brakeTorque > 0.0f ? 0.0f : std::abs(sound.motorTorque);
        s.torqueMost = std::max(s.torqueMost, torque);
        in.throttle = torque / s.torqueMost;
        in.speedMps = std::abs(sound.wheelSpeedMps);
    } else {
        // On tracks (or set down): it moves by its transform, and the arm's pumps load the engine.
        in.speedMps = std::min(s.speedMps, 20.0f);  // a teleport is not a drive
        in.throttle = std::min(in.speedMps / 3.0f, 1.0f);
    }
    // Pulling from a standstill labours the engine most; the arm's hydraulics load it too.
    const float pulling = in.throttle * (1.0f - 0.4f * std::min(in.speedMps / 12.0f, 1.0f));
    in.load = std::clamp(std::max(pulling, 0.6f * deflection), 0.0f, 1.0f);
    return in;
}

void SoundMixer::mix(const SoundFrame& frame, const SoundSwitches& switches, std::size_t frames, std::vector<std::int16_t>& out) {
    const double seconds = static_cast<double>(frames) / kMixRate;
    left_.assign(frames, 0.0f);
    right_.assign(frames, 0.0f);
    mono_.resize(frames);
    // Eases a voice's gains from the last block's to this one's, so a step does not click.
    auto add = [&](Voice& v, float toL, float toR) {
        const float n = static_cast<float>(std::max<std::size_t>(frames, 1));
        for (std::size_t i = 0; i < frames; ++i) {
            const float k = static_cast<float>(i + 1) / n;
            left_[i] += mono_[i] * (v.gainL + (toL - v.gainL) * k);
            right_[i] += mono_[i] * (v.gainR + (toR - v.gainR) * k);
        }
        v.gainL = toL;
        v.gainR = toR;
    };
    auto clipOf = [&](const std::string& name) -> const Clip* {
        auto it = clips_.find(name);
        return it == clips_.end() ? nullptr : &it->second;
    };

    for (auto& [key, s] : sources_) s.seen = false;
    for (const SourceSound& sound : frame.sources) {
        auto [it, fresh] = sources_.try_emplace(sound.key);
        Source& s = it->second;
        s.seen = true;
        const Clip* clip = clipOf(sound.clip);
        const bool stopped = !fresh && sound.stops != s.stops;
        if (!sound.playing || stopped) s.voice.active = false;
        if (stopped)  // a stop silences the source's one-shots too
            std::erase_if(shots_, [&](const Voice& v) { return v.source == sound.key; });
        const bool restart = fresh ? sound.playing : sound.plays != s.plays;
        if (restart && sound.playing && clip) {
            start(s.voice, clip, sound.offsetSeconds);
            s.voice.gainL = s.voice.gainR = 0.0f;
        }
        s.plays = sound.plays;
        s.stops = sound.stops;
        Voice& v = s.voice;
        v.loop = sound.loop;
        v.at = sound.position;
        const VoiceInputs in = inputsOf(s, sound, frame.deflection, seconds);

        for (const OneShotSound& shot : sound.oneShots) {
            const Clip* sc = clipOf(shot.clip);
            if (!sc) continue;  // a placeholder the catalogue lacks: silent
            if (shots_.size() >= kMostShots) shots_.erase(shots_.begin());
            Voice& o = shots_.emplace_back();
            start(o, sc, 0.0);
            o.secondsLeft = sc->live ? sc->recipe.seconds : -1.0;
            o.source = sound.key;
            o.at = sound.position;
            o.pitch = sound.pitch;
            o.volume = shot.volume;
            o.atListener = sc->recipe.music || sound.onInterface;
            // An impact is heard at once, not faded in.
            place(o, frame.listener, switches.gain(o.volume, sc->recipe.music), o.gainL, o.gainR);
        }

        if (!v.active || !v.clip) continue;
        v.active = render(v, mono_.data(), frames, in);
        v.atListener = v.clip->recipe.music || sound.onInterface;
        float toL = 0.0f, toR = 0.0f;
        place(v, frame.listener, switches.gain(sound.volume, v.clip->recipe.music), toL, toR);
        add(v, toL, toR);
    }
    std::erase_if(sources_, [](const auto& entry) { return !entry.second.seen; });

    for (Voice& o : shots_) {
        VoiceInputs in;
        in.pitch = o.pitch;
        in.deflection = frame.deflection;
        o.active = render(o, mono_.data(), frames, in);
        float toL = 0.0f, toR = 0.0f;
        place(o, frame.listener, switches.gain(o.volume, o.clip->recipe.music), toL, toR);
        add(o, toL, toR);
    }
    std::erase_if(shots_, [](const Voice& v) { return !v.active; });

    // The limiter: its envelope is never below the sample, so the sample never passes the ceiling.
    out.reserve(out.size() + frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float l = left_[i] * kMaster, r = right_[i] * kMaster;
        limiter_ = std::max({std::abs(l), std::abs(r), limiter_ * kLimiterRelease});
        const float g = limiter_ > kCeiling ? kCeiling / limiter_ : 1.0f;
        out.push_back(toSample(l * g));
        out.push_back(toSample(r * g));
    }
}

}  // namespace frontend
