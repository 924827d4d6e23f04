// The store's end-of-frame flush of the keys a real level changes, against committing each
// change in its own transaction on the same file and settings. The changes are recorded
// from the walkthroughs of the levels played by the headless runner (every frame that
// changed a key, in order); each sample replays all of them both ways, interleaved; best of
// kRepeats, thread CPU time. The 4-key figure of bench_store_prefs stays as it is.
// Run from the project root: build/release/bench/bench_level_store_flush
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameBench.hpp"
#include "engine/core/Log.hpp"
#include "engine/scenario/PrefJson.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "engine/store/SqliteDb.hpp"
#include "engine/store/SqlitePrefsStore.hpp"
#include "engine/store/StoreFile.hpp"
#include "game/scenario/GameRunner.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kRepeats = 7;

using bench::cpuSeconds;

using Frame = std::vector<std::pair<std::string, eng::PrefsStore::Value>>;

// An in-memory store that keeps what each flush would have written.
class RecordingStore final : public eng::PrefsStore {
public:
    explicit RecordingStore(std::vector<Frame>& frames) : frames_(frames) {}
    void flush() override {
        Frame f;
        for (Change& c : takeChanges()) f.emplace_back(std::move(c.key), std::move(c.value));
        if (!f.empty()) frames_.push_back(std::move(f));
    }

private:
    std::vector<Frame>& frames_;
};

fs::path scratch() {
    std::string pattern = (fs::temp_directory_path() / "level-flush-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

}  // namespace

int main() {
    eng::log::setConsoleLevel(eng::LogLevel::Error);

    // The flushes of every level walkthrough, after the scenario's own start-up values.
    std::vector<Frame> frames;
    std::vector<fs::path> walks;
    for (const auto& e : fs::directory_iterator("tests/scenarios/walkthrough"))
        if (e.path().extension() == ".json" && e.path().filename().string().rfind("level", 0) == 0) walks.push_back(e.path());
    std::sort(walks.begin(), walks.end());
    for (const fs::path& w : walks) {
        std::vector<Frame> recorded;
        eng::RunnerConfig config = game::runnerConfig(bench::gameModule());
        config.openStore = [&recorded](const fs::path&) { return std::make_unique<RecordingStore>(recorded); };
        std::ostringstream out, err;
        eng::ScenarioRunner runner(config, out, err);
        if (!runner.runFile(w.string()) || runner.failed() > 0) {
            std::fprintf(stderr, "%s did not pass:\n%s%s", w.c_str(), out.str().c_str(), err.str().c_str());
            return 1;
        }
        if (!recorded.empty()) recorded.erase(recorded.begin());  // the scenario's "prefs"
        frames.insert(frames.end(), recorded.begin(), recorded.end());
    }
    std::size_t changes = 0;
    std::set<std::string> keys;
    for (const Frame& f : frames) {
        changes += f.size();
        for (const auto& [k, v] : f) keys.insert(k);
    }

    const fs::path folder = scratch();
    auto store = eng::openPrefsStore(folder / "ours");
    {
        auto base = eng::openPrefsStore(folder / "baseline");
        for (const Frame& f : frames)
            for (const auto& [k, v] : f) eng::writePref(*base, k, v);
    }
    eng::StoreFile files(folder / "baseline", "");
    eng::SqliteDb db;
    std::string error;
    bool notOurs = false;
    eng::SqliteStatement upsert;
    if (!files.openForWriting(db, error, notOurs) || !eng::StoreFile::prepareUpsert(db, upsert)) {
        std::fprintf(stderr, "baseline store: %s\n", error.c_str());
        return 1;
    }

    std::vector<double> ours, baseline;
    for (int rep = 0; rep < kRepeats; ++rep) {
        double t0 = cpuSeconds();
        for (const Frame& f : frames) {
            for (const auto& [k, v] : f) eng::writePref(*store, k, v);
            store->flush();
        }
        ours.push_back(cpuSeconds() - t0);

        t0 = cpuSeconds();
        for (const Frame& f : frames)
            for (const auto& [k, v] : f) {
                eng::StoreFile::bindValue(upsert, k, v);
                if (!upsert.run()) {
                    std::fprintf(stderr, "baseline write: %s\n", db.error().c_str());
                    return 1;
                }
            }
        baseline.push_back(cpuSeconds() - t0);
    }
    const double o = bench::bestOf(ours);
    const double b = bench::bestOf(baseline);
    std::printf("the keys the levels change: %zu walkthroughs, %zu frames that changed something, %zu changes "
                "(%.2f per frame) over %zu keys; best of %d interleaved, thread CPU time\n",
                walks.size(), frames.size(), changes, double(changes) / double(frames.size()), keys.size(), kRepeats);
    std::printf("frame flush (one transaction per frame)   %8.2f us per frame\n", o / double(frames.size()) * 1e6);
    std::printf("one transaction per change                %8.2f us per frame\n", b / double(frames.size()) * 1e6);
    std::printf("one transaction per change / our frame flush: %.2fx\n", b / o);
    store.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
