// Sound through OpenAL Soft: each AudioSource of the scene mirrored as an OpenAL source (clip,
// loop, pitch, volume, playing) at its object (music clips at the listener, unfaded), its
// one-shots on a small pool of voices, the listener on the active camera. Clips come from the
// clip catalogue, made once at start; a clip the catalogue lacks (a placeholder) is silent.
// No audio device: the game runs silent and says so once. Reads the engine's audio data; it
// only drains the one-shot queue, which exists for this.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/view/ClipCatalog.hpp"
#include "frontend/view/SoundSwitches.hpp"

namespace eng {
class Scene;
}

namespace frontend {

struct Listener {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class AudioOutput {
public:
    // `open` false (--mute) opens no device at all.
    explicit AudioOutput(bool open = true);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Turns each clip into an OpenAL buffer.
    void addClip(const std::string& name, const Pcm& pcm, bool music);
    // After each Runtime::frame.
    void update(eng::Scene* scene, const Listener& listener, const SoundSwitches& switches);
    // Every voice stops (a scene change, shutting down).
    void stopAll();

private:
    struct Voice {
        unsigned source = 0;
        std::uint64_t plays = 0;
        std::uint64_t stops = 0;
        bool seen = false;
    };
    struct Buffer {
        unsigned buffer = 0;
        bool music = false;
    };
    const Buffer* buffer(const std::string& clip) const;

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::map<std::string, Buffer> buffers_;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::vector<unsigned> oneShots_;  // a pool, reused round-robin
    std::size_t nextOneShot_ = 0;
};

}  // namespace frontend
