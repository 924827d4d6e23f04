// The mix to the device or a file (see the header).
#include "frontend/audio/AudioOutput.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.hpp"

namespace frontend {
namespace {

// The device may fall this far behind the game before a frame's sound is dropped rather than
// queued: a stalled frame costs a gap, never a growing delay.
constexpr double kMostQueuedSeconds = 0.25;
// Sound queued ahead at start, so frames that come late do not starve the device.
constexpr double kLeadSeconds = 0.05;

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft and the ALSA library it may try each print their own complaints when there is
// no sound card; the game's one line says it better. The caller's own settings win.
void quietAudioLibraries() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // ALSA's error handler is process-wide: silence it in the library OpenAL Soft will load.
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(quietAlsa);
        // Kept loaded: the handler must outlive OpenAL's use of the library.
    }
}

}  // namespace

AudioOutput::AudioOutput(const AudioOptions& options) {
    if (!options.wavFile.empty()) {
        wav_ = std::make_unique<WavWriter>(options.wavFile, kMixRate, 2);
        return;
    }
    if (!options.device) return;
    quietAudioLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        eng::log::warning("audio: no audio device; the game plays on silent");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        eng::log::warning("audio: the audio device does not start; the game plays on silent");
        return;
    }
    device_ = device;
    context_ = context;
    // Placement and fading are the mixer's: the stream plays as it is, at the listener.
    alGenSources(1, &stream_);
    alSourcei(stream_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(stream_, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

AudioOutput::~AudioOutput() {
    if (wav_) {
        try {
            wav_->close();
        } catch (...) {  // a destructor does not throw; the file keeps what it had
        }
    }
    if (!device_) return;
    alSourceStop(stream_);
    ALint queued = 0;
    alGetSourcei(stream_, AL_BUFFERS_QUEUED, &queued);
    std::vector<ALuint> buffers(static_cast<std::size_t>(queued));
    if (queued > 0) alSourceUnqueueBuffers(stream_, queued, buffers.data());
    buffers.insert(buffers.end(), free_.begin(), free_.end());
    alDeleteSources(1, &stream_);
    if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void AudioOutput::stopAll() { mixer_.stopAll(); }

void AudioOutput::update(const SoundFrame& frame, const SoundSwitches& switches, float frameSeconds) {
    // Whole sample frames for this game frame; the fractions add up over the frames, so a
    // run of N frames of dt gives N x dt x kMixRate samples, not one short per frame.
    owed_ += std::max(frameSeconds, 0.0f) * kMixRate;
    const auto frames = static_cast<std::size_t>(std::floor(owed_));
    owed_ -= static_cast<double>(frames);
    block_.clear();
    mixer_.mix(frame, switches, frames, block_);
    if (wav_) wav_->append(block_);
    else if (device_) queue(block_);
}

void AudioOutput::queue(const std::vector<std::int16_t>& block) {
    if (block.empty()) return;
    ALint processed = 0;
    alGetSourcei(stream_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(stream_, 1, &b);
        free_.push_back(b);
    }
    ALint queued = 0, state = 0;
    alGetSourcei(stream_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(stream_, AL_SOURCE_STATE, &state);
    // A frame's block is about 1/60 s; more than this many are queued only when the device lags.
    if (queued > static_cast<ALint>(kMostQueuedSeconds * 60.0)) return;
    auto push = [&](const std::vector<std::int16_t>& samples) {
        ALuint buffer = 0;
        if (!free_.empty()) {
            buffer = free_.back();
            free_.pop_back();
        } else {
            alGenBuffers(1, &buffer);
        }
        alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), kMixRate);
        alSourceQueueBuffers(stream_, 1, &buffer);
    };
    // Starting, or starved (a long frame): a little silence first, so the next frames' sound
    // arrives before the device needs it.
    if (state != AL_PLAYING) push(std::vector<std::int16_t>(static_cast<std::size_t>(kLeadSeconds * kMixRate) * 2, 0));
    push(block);
    if (state != AL_PLAYING) alSourcePlay(stream_);
}

}  // namespace frontend
