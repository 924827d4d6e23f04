// Progress store costs, each against a baseline measured in the same run:
//  - a read through an interned key against an index into a plain array (target: <= 3x);
//  - the end-of-frame flush of 4 (and 16) changed keys in one transaction against writing each
//    change in its own transaction on the same file and settings (target: ours >= 4x cheaper);
//  - a flush after a frame that changed nothing (no disk work at all).
// Run the release build: build/release/bench/bench_store_prefs
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/store/SqliteDb.hpp"
#include "engine/store/SqlitePrefsStore.hpp"
#include "engine/store/StoreFile.hpp"

namespace {

namespace fs = std::filesystem;

const char* const kAxes[] = {"x", "y", "x1", "y1"};

// A store holding the game's usual few dozen keys.
void fill(eng::PrefsStore& s) {
    s.setInt("coins", 1200);
    s.setInt("Levelunlocked", 4);
    for (int i = 0; i < 6; ++i) s.setInt("vehiclebuy" + std::to_string(i), i == 0);
    for (int n = 1; n <= 6; ++n) {
        s.setFloat("Vehspeed" + std::to_string(n), 60.0f + n);
        s.setFloat("velengine" + std::to_string(n), 2000.0f + n);
    }
    for (const char* a : kAxes) s.setFloat(a, 0.0f);
}

fs::path benchFolder() {
    static fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

// --- reads --------------------------------------------------------------------------------

// Four reads per iteration, as a vehicle part reads the four axis channels it holds in fields.
void PlainArrayRead(benchmark::State& state) {
    std::vector<float> values(32, 0.5f);
    struct {
        std::uint32_t x = 28, y = 29, x1 = 30, y1 = 31;
    } fields;
    benchmark::DoNotOptimize(fields);
    for (auto _ : state) {
        benchmark::DoNotOptimize(values[fields.x] + 0.0f);
        benchmark::DoNotOptimize(values[fields.y] + 0.0f);
        benchmark::DoNotOptimize(values[fields.x1] + 0.0f);
        benchmark::DoNotOptimize(values[fields.y1] + 0.0f);
    }
}
BENCHMARK(PlainArrayRead);

void InternedRead(benchmark::State& state) {
    eng::PrefsStore store;
    fill(store);
    struct {
        eng::PrefKey x, y, x1, y1;
    } fields{store.intern("x"), store.intern("y"), store.intern("x1"), store.intern("y1")};
    benchmark::DoNotOptimize(fields);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getFloat(fields.x) + 0.0f);
        benchmark::DoNotOptimize(store.getFloat(fields.y) + 0.0f);
        benchmark::DoNotOptimize(store.getFloat(fields.x1) + 0.0f);
        benchmark::DoNotOptimize(store.getFloat(fields.y1) + 0.0f);
    }
}
BENCHMARK(InternedRead);

void NamedRead(benchmark::State& state) {
    eng::PrefsStore store;
    fill(store);
    for (auto _ : state) {
        for (const char* a : kAxes) benchmark::DoNotOptimize(store.getFloat(a) + 0.0f);
    }
}
BENCHMARK(NamedRead);

// --- flushes ------------------------------------------------------------------------------

// The first `count` keys of a frame's changes: the four axis channels, then pickup counters.
std::vector<std::string> changedKeys(std::int64_t count) {
    std::vector<std::string> keys = {"x", "y", "x1", "y1"};
    for (std::int64_t i = 4; i < count; ++i) keys.push_back("counter" + std::to_string(i));
    keys.resize(static_cast<std::size_t>(count));
    return keys;
}

void FlushChangedKeys(benchmark::State& state) {
    auto store = eng::openPrefsStore(benchFolder() / ("ours" + std::to_string(state.range(0))));
    fill(*store);
    std::vector<eng::PrefKey> keys;
    for (const std::string& k : changedKeys(state.range(0))) keys.push_back(store->intern(k));
    float v = 0.0f;
    for (const eng::PrefKey& k : keys) store->setFloat(k, v);
    store->flush();
    for (auto _ : state) {
        v += 1.0f;
        for (const eng::PrefKey& k : keys) store->setFloat(k, v);
        store->flush();
    }
}
BENCHMARK(FlushChangedKeys)->Arg(4)->Arg(16);

// The same file, schema and settings; each change committed on its own.
void OneTransactionPerChange(benchmark::State& state) {
    const fs::path folder = benchFolder() / ("baseline" + std::to_string(state.range(0)));
    const std::vector<std::string> keys = changedKeys(state.range(0));
    {
        auto store = eng::openPrefsStore(folder);
        fill(*store);
        for (const std::string& k : keys) store->setFloat(k, 0.0f);
    }
    eng::StoreFile files(folder, "");
    eng::SqliteDb db;
    std::string error;
    bool notOurs = false;
    if (!files.openForWriting(db, error, notOurs)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::SqliteStatement upsert;
    eng::StoreFile::prepareUpsert(db, upsert);
    float v = 0.0f;
    for (auto _ : state) {
        v += 1.0f;
        for (const std::string& k : keys) {
            eng::StoreFile::bindValue(upsert, k, eng::PrefsStore::Value(v));
            if (!upsert.run()) state.SkipWithError(db.error().c_str());
        }
    }
}
BENCHMARK(OneTransactionPerChange)->Arg(4)->Arg(16);

void FlushNothingChanged(benchmark::State& state) {
    auto store = eng::openPrefsStore(benchFolder() / "idle");
    fill(*store);
    store->flush();
    const eng::PrefKey x = store->intern("x");
    for (auto _ : state) {
        store->setFloat(x, 0.0f);  // the joystick rewrites an unchanged axis
        store->flush();
    }
}
BENCHMARK(FlushNothingChanged);

// Collects each run's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) nanos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanos;
};

}  // namespace

int main(int argc, char** argv) {
    eng::log::setConsoleLevel(eng::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto& t = reporter.nanos;
    if (t.count("InternedRead") && t.count("PlainArrayRead")) {
        std::printf("interned read / plain array read: %.2fx (target at most 3x)\n",
                    t["InternedRead"] / t["PlainArrayRead"]);
    }
    for (const char* n : {"4", "16"}) {
        const std::string ours = std::string("FlushChangedKeys/") + n;
        const std::string baseline = std::string("OneTransactionPerChange/") + n;
        if (!t.count(ours) || !t.count(baseline)) continue;
        std::printf("%s changed keys: one transaction per change / our frame flush: %.2fx%s\n", n,
                    t[baseline] / t[ours], std::string(n) == "4" ? " (target at least 4x)" : "");
    }
    if (t.count("FlushNothingChanged")) {
        std::printf("flush of a frame that changed nothing: %.1f ns, no disk access\n", t["FlushNothingChanged"]);
    }
    std::error_code ec;
    fs::remove_all(benchFolder(), ec);
    return 0;
}
