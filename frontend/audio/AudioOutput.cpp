// OpenAL mirroring of the scene's audio sources (see the header).
#include "frontend/audio/AudioOutput.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace frontend {
namespace {

constexpr std::size_t kOneShotVoices = 16;
// Within this many world units of the listener a sound plays at its full volume; it fades
// with distance beyond.
constexpr float kFullVolumeDistance = 10.0f;

// The engine is left-handed (z forward), OpenAL right-handed: mirror z.
glm::vec3 toAl(glm::vec3 v) { return {v.x, v.y, -v.z}; }

std::uint64_t keyOf(const eng::AudioSource& s) { return (std::uint64_t{s.handleIndex()} << 32) | s.handleGeneration(); }

}  // namespace

AudioOutput::AudioOutput(bool open) {
    if (!open) return;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        eng::log::warning("audio: no audio device; the game runs silent");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        eng::log::warning("audio: the audio device does not start; the game runs silent");
        return;
    }
    device_ = device;
    context_ = context;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    oneShots_.resize(kOneShotVoices);
    alGenSources(static_cast<ALsizei>(kOneShotVoices), oneShots_.data());
}

AudioOutput::~AudioOutput() {
    if (!device_) return;
    stopAll();
    for (auto& [key, v] : voices_) alDeleteSources(1, &v.source);
    alDeleteSources(static_cast<ALsizei>(oneShots_.size()), oneShots_.data());
    for (auto& [name, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AudioOutput::addClip(const std::string& name, const Pcm& pcm, bool music) {
    if (!device_ || pcm.samples.empty()) return;
    Buffer b;
    b.music = music;
    alGenBuffers(1, &b.buffer);
    alBufferData(b.buffer, AL_FORMAT_MONO16, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)),
                 pcm.sampleRate);
    if (auto old = buffers_.find(name); old != buffers_.end()) alDeleteBuffers(1, &old->second.buffer);
    buffers_[name] = b;
}

const AudioOutput::Buffer* AudioOutput::buffer(const std::string& clip) const {
    auto it = buffers_.find(clip);
    return it == buffers_.end() ? nullptr : &it->second;
}

void AudioOutput::stopAll() {
    if (!device_) return;
    for (auto& [key, v] : voices_) alSourceStop(v.source);
    for (unsigned s : oneShots_) alSourceStop(s);
}

void AudioOutput::update(eng::Scene* scene, const Listener& listener, const SoundSwitches& switches) {
    if (!device_) {
        // Still take the one-shots, so nothing piles up.
        if (scene)
            for (eng::AudioSource* s : scene->componentsOfType<eng::AudioSource>()) s->takeOneShots();
        return;
    }
    const glm::vec3 lp = toAl(listener.position);
    alListener3f(AL_POSITION, lp.x, lp.y, lp.z);
    const glm::vec3 f = toAl(listener.forward), u = toAl(listener.up);
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);

    for (auto& [key, v] : voices_) v.seen = false;
    if (scene) {
        for (eng::AudioSource* s : scene->componentsOfType<eng::AudioSource>()) {
            auto [it, fresh] = voices_.try_emplace(keyOf(*s));
            Voice& v = it->second;
            v.seen = true;
            if (fresh) alGenSources(1, &v.source);
            const Buffer* b = buffer(s->clip.name);
            const bool music = b && b->music;
            const glm::vec3 p = toAl(s->object().transform().position());
            if (music) {  // music plays at the listener, wherever its object is
                alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
                alSource3f(v.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            } else {
                alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
                alSource3f(v.source, AL_POSITION, p.x, p.y, p.z);
                alSourcef(v.source, AL_REFERENCE_DISTANCE, kFullVolumeDistance);
            }
            alSourcef(v.source, AL_PITCH, s->pitch() > 0.0f ? s->pitch() : 0.0001f);
            alSourcef(v.source, AL_GAIN, switches.gain(s->volume(), music));
            alSourcei(v.source, AL_LOOPING, s->loop() ? AL_TRUE : AL_FALSE);
            const bool restart = fresh ? s->playing() : s->playCount() != v.plays;
            if (!s->playing() || s->stopCount() != v.stops) {
                ALint state = 0;
                alGetSourcei(v.source, AL_SOURCE_STATE, &state);
                if (state == AL_PLAYING) alSourceStop(v.source);
            }
            if (restart && s->playing() && b) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, static_cast<ALint>(b->buffer));
                alSourcef(v.source, AL_SEC_OFFSET, s->playbackSeconds());
                alSourcePlay(v.source);
            }
            v.plays = s->playCount();
            v.stops = s->stopCount();
            for (const eng::AudioSource::OneShot& shot : s->takeOneShots()) {
                const Buffer* sb = buffer(shot.clip.name);
                if (!sb) continue;
                const unsigned voice = oneShots_[nextOneShot_++ % oneShots_.size()];
                alSourceStop(voice);
                alSourcei(voice, AL_BUFFER, static_cast<ALint>(sb->buffer));
                alSourcei(voice, AL_SOURCE_RELATIVE, sb->music ? AL_TRUE : AL_FALSE);
                const glm::vec3 at = sb->music ? glm::vec3(0.0f) : p;
                alSource3f(voice, AL_POSITION, at.x, at.y, at.z);
                alSourcef(voice, AL_REFERENCE_DISTANCE, kFullVolumeDistance);
                alSourcef(voice, AL_PITCH, s->pitch() > 0.0f ? s->pitch() : 0.0001f);
                alSourcef(voice, AL_GAIN, switches.gain(shot.volume, sb->music));
                alSourcePlay(voice);
            }
        }
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        it = voices_.erase(it);
    }
}

}  // namespace frontend
