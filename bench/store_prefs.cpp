// Progress store costs, each against a baseline measured in the same run:
//  - a read through an interned key against an index into a plain array (target: <= 3x);
//  - the end-of-frame flush of 4 changed keys in one transaction against writing each change
//    in its own transaction on the same file and settings (target: ours >= 4x cheaper);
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

void FlushFourChangedKeys(benchmark::State& state) {
    const fs::path folder = benchFolder() / "ours";
    auto store = eng::openPrefsStore(folder);
    fill(*store);
    store->flush();
    const eng::PrefKey keys[] = {store->intern("x"), store->intern("y"), store->intern("x1"), store->intern("y1")};
    float v = 0.0f;
    for (auto _ : state) {
        v += 1.0f;
        for (const eng::PrefKey& k : keys) store->setFloat(k, v);
        store->flush();
    }
}
BENCHMARK(FlushFourChangedKeys);

// The same file, schema and settings; each change committed on its own.
void OneTransactionPerChange(benchmark::State& state) {
    const fs::path folder = benchFolder() / "baseline";
    { fill(*eng::openPrefsStore(folder)); }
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
    const std::string keys[] = {"x", "y", "x1", "y1"};
    float v = 0.0f;
    for (auto _ : state) {
        v += 1.0f;
        for (const std::string& k : keys) {
            eng::StoreFile::bindValue(upsert, k, eng::PrefsStore::Value(v));
            if (!upsert.run()) state.SkipWithError(db.error().c_str());
        }
    }
}
BENCHMARK(OneTransactionPerChange);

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
    if (t.count("OneTransactionPerChange") && t.count("FlushFourChangedKeys")) {
        std::printf("one transaction per change / our frame flush: %.2fx (target at least 4x)\n",
                    t["OneTransactionPerChange"] / t["FlushFourChangedKeys"]);
    }
    if (t.count("FlushNothingChanged")) {
        std::printf("flush of a frame that changed nothing: %.1f ns, no disk access\n", t["FlushNothingChanged"]);
    }
    std::error_code ec;
    fs::remove_all(benchFolder(), ec);
    return 0;
}
