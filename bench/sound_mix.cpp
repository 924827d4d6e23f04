// What the software mixer costs a frame: a busy loading site (the excavator's engine working
// its pump, the dump truck pulling away, the play music, a crash each second) against the
// cheapest frame, one plain clip looping, mixed the same number of frames in the same run.
// Reported as the ratio between the two and as the share of a 60 Hz frame the busy mix takes.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "frontend/view/ClipCatalog.hpp"
#include "frontend/view/SoundMixer.hpp"

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kFrames = 600;  // ten seconds at 60 Hz
constexpr int kRepeats = 7;

frontend::SourceSound source(std::uint64_t key, const char* clip, glm::vec3 at) {
    frontend::SourceSound s;
    s.key = key;
    s.clip = clip;
    s.loop = true;
    s.playing = true;
    s.plays = 1;
    s.position = at;
    return s;
}

double run(const frontend::ContentCatalog& catalogue, bool busy) {
    frontend::SoundMixer mixer;
    mixer.addCatalogue(catalogue, ".");
    std::vector<std::int16_t> out;
    out.reserve(800 * 2);
    const double t0 = cpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
        frontend::SoundFrame f;
        if (busy) {
            f.deflection = 1.0f;
            f.sources.push_back(source(1, "excavator_engine", {4, 0, 6}));
            f.sources.push_back(source(2, "excavator_hydraulics", {4, 2, 6}));
            frontend::SourceSound truck = source(3, "truck_engine", {-3, 0, 8});
            truck.wheels = 4;
            truck.motorTorque = 900.0f;
            truck.wheelSpeedMps = 5.0f;
            truck.pitch = 1.4f;
            f.sources.push_back(truck);
            f.sources.push_back(source(4, "play-music", {}));
            if (i % 60 == 0) f.sources[0].oneShots.push_back({"crash", 1.0f});
        } else {
            f.sources.push_back(source(1, "rain", {0, 0, 5}));
        }
        out.clear();
        mixer.mix(f, {}, 800, out);
    }
    return (cpuSeconds() - t0) / kFrames;
}

}  // namespace

int main() {
    const frontend::ContentCatalog catalogue = frontend::loadContentCatalog("content/assets.json", ".");
    std::vector<double> plain, busy;
    for (int r = 0; r < kRepeats; ++r) {
        plain.push_back(run(catalogue, false));
        busy.push_back(run(catalogue, true));
    }
    // The least disturbed sample: on a shared machine every disturbance only adds time.
    const double p = *std::min_element(plain.begin(), plain.end()), b = *std::min_element(busy.begin(), busy.end());
    std::printf("%d frames of 800 stereo samples, best of %d runs, thread CPU time\n", kFrames, kRepeats);
    std::printf("one clip looping        %9.2f us/frame\n", p * 1e6);
    std::printf("busy loading site       %9.2f us/frame   ratio %.2fx the one clip, %.1f %% of a 60 Hz frame\n", b * 1e6, b / p,
                100.0 * b * 60.0);
    return 0;
}
