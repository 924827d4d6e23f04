// The busiest frame of the real game's logic (scripts, physics, contacts, tweens, store
// flush: everything in Runtime::frame) for each of the twenty levels and for the menu, as a
// share of a 60 Hz frame; goal at most 2% for every one. Each level is driven by its
// walkthrough (tests/scenarios/walkthrough), played through the headless runner: the menu's
// frames are those the walkthroughs spend in scene 0. A frame in which a scene loads is
// loading, not logic, and is left out (reported apart). Every walkthrough is played kRepeats
// times, interleaved; a frame's cost is its least disturbed sample (thread CPU time).
// Run from the project root: build/release/bench/bench_level_frame_budget
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameBench.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scenario/ScenarioHooks.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "platform/scenario/ScenarioServices.hpp"
#include "game/scenario/GameRunner.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kRepeats = 9;
constexpr double kFrame60 = 1.0 / 60.0;

using bench::cpuSeconds;

struct FrameSample {
    int scene = -1;  // -1: a scene loaded in this frame
    double seconds = 0.0;
};

// The platform's hooks, timing each frame from the end of beforeFrame (the runner calls
// Runtime::frame right after it) to the start of the next one (or the end of the run).
// What the runner does between two frames (a check, a touch) counts too: a few microseconds.
class TimingHooks final : public eng::ScenarioHooks {
public:
    explicit TimingHooks(std::vector<FrameSample>& out) : out_(out) {}
    void attach(eng::Runtime& r) override { inner_.attach(r); }
    void beforeFrame(eng::Runtime& r, float dt) override {
        close(r);
        inner_.beforeFrame(r, dt);
        sceneBefore_ = sceneOf(r);
        started_ = cpuSeconds();
    }
    void detach(eng::Runtime& r) override {
        close(r);
        inner_.detach(r);
    }
    void configureAds(const eng::AdSettings& s) override { inner_.configureAds(s); }
    nlohmann::json adsValue(std::string_view n) override { return inner_.adsValue(n); }
    nlohmann::json deviceValue(std::string_view n) override { return inner_.deviceValue(n); }

private:
    static const void* sceneOf(eng::Runtime& r) { return r.hasScene() ? &r.scene() : nullptr; }
    void close(eng::Runtime& r) {
        if (started_ < 0.0) return;
        const double spent = cpuSeconds() - started_;
        started_ = -1.0;
        const bool loaded = sceneOf(r) != sceneBefore_;
        out_.push_back({loaded || !r.hasScene() ? -1 : r.scene().index(), spent});
    }
    platform::ScenarioServices inner_;
    std::vector<FrameSample>& out_;
    const void* sceneBefore_ = nullptr;
    double started_ = -1.0;
};

struct Walkthrough {
    std::string file;
    int level = -1;
    std::vector<FrameSample> best;  // per frame, the least of the samples
};

}  // namespace

int main() {
    eng::log::setConsoleLevel(eng::LogLevel::Error);

    std::vector<Walkthrough> walks;
    for (const auto& e : fs::directory_iterator("tests/scenarios/walkthrough")) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".json") continue;
        Walkthrough w;
        w.file = e.path().string();
        if (name.rfind("level", 0) == 0) w.level = std::stoi(name.substr(5, 2));
        walks.push_back(w);
    }
    std::sort(walks.begin(), walks.end(), [](const Walkthrough& a, const Walkthrough& b) { return a.file < b.file; });
    if (walks.empty()) {
        std::fprintf(stderr, "no walkthroughs: run from the project root\n");
        return 1;
    }

    for (int rep = 0; rep < kRepeats; ++rep) {
        for (Walkthrough& w : walks) {
            std::vector<FrameSample> samples;
            eng::RunnerConfig config = game::runnerConfig(bench::gameModule());
            config.makeHooks = [&samples] { return std::make_unique<TimingHooks>(samples); };
            std::ostringstream out, err;
            eng::ScenarioRunner runner(config, out, err);
            if (!runner.runFile(w.file) || runner.failed() > 0) {
                std::fprintf(stderr, "%s did not pass:\n%s%s", w.file.c_str(), out.str().c_str(), err.str().c_str());
                return 1;
            }
            if (rep == 0) w.best = samples;
            else if (samples.size() != w.best.size()) {
                std::fprintf(stderr, "%s: %zu frames, then %zu: the run is not deterministic\n", w.file.c_str(),
                             w.best.size(), samples.size());
                return 1;
            } else
                for (std::size_t i = 0; i < samples.size(); ++i)
                    w.best[i].seconds = std::min(w.best[i].seconds, samples[i].seconds);
        }
    }

    // The busiest logic frame of each level (over its walkthroughs) and of the menu.
    std::map<int, double> busiest;  // level -> seconds; -1 the menu
    std::map<int, long> frames;
    double loading = 0.0;
    for (const Walkthrough& w : walks)
        for (const FrameSample& f : w.best) {
            if (f.scene < 0) {
                loading = std::max(loading, f.seconds);
                continue;
            }
            // A menu walkthrough's frames in a level belong to no level's row, nor the menu's.
            const int key = f.scene == 0 ? -1 : w.level;
            if (f.scene == 0 || w.level >= 0) {
                busiest[key] = std::max(busiest[key], f.seconds);
                ++frames[key];
            }
        }

    std::printf("busiest frame of logic (Runtime::frame) per level, driven by the walkthroughs; best of %d "
                "interleaved runs per frame, thread CPU time; share of a 60 Hz frame (goal at most 2%%)\n",
                kRepeats);
    bool allMet = true;
    for (const auto& [key, seconds] : busiest) {
        const double share = seconds / kFrame60 * 100.0;
        allMet = allMet && share <= 2.0;
        std::printf("%-9s %6ld frames  busiest %8.1f us  %6.2f%% of a 60 Hz frame%s\n",
                    key < 0 ? "menu" : ("level " + std::to_string(key)).c_str(), frames[key], seconds * 1e6, share,
                    share <= 2.0 ? "" : "  (over the goal)");
    }
    std::printf("frames that load a scene (not counted above): busiest %.1f us\n", loading * 1e6);
    std::printf("%s\n", allMet ? "every level and the menu within 2%" : "some frames over the 2% goal");
    return 0;
}
