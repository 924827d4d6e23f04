// Plays scenario files one after another, each on a fresh Runtime, prints a FAIL line per
// failed check (and with verbose a PASS line per passed one) and keeps the totals across
// files. A scenario that cannot run is reported on the error stream as
// "<file>: step <n>: <reason>" and the next file still runs.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class TypeRegistry;
class PrefsStore;
class ScenarioHooks;

struct RunnerConfig {
    const TypeRegistry* types = nullptr;
    // A fresh set of platform hooks for each scenario.
    std::function<std::unique_ptr<ScenarioHooks>()> makeHooks;
    // The names of the values those hooks answer as "ads." NAME (the platform's ad counts).
    std::vector<std::string> adsValues;
    // The game's own scenes, used for the indexes a scenario does not give.
    std::map<int, std::string> gameScenes;
    // The content's asset catalogue, read into every run's runtime; none: every asset name
    // is a placeholder.
    std::optional<std::filesystem::path> assetCatalog;
    // Opens the store kept in a folder; empty: the engine's store (openPrefsStore).
    std::function<std::unique_ptr<PrefsStore>(const std::filesystem::path& folder)> openStore;
    bool verbose = false;
    bool strict = false;
    // The store's folder, kept between runs; empty: a temporary folder per scenario.
    std::optional<std::filesystem::path> dataDir;
};

class ScenarioRunner {
public:
    ScenarioRunner(RunnerConfig config, std::ostream& out, std::ostream& err);

    // Each returns false if the scenario could not run (the reason is on the error stream).
    bool runFile(const std::string& file);
    bool runDocument(const std::string& file, const nlohmann::json& doc);

    // "N passed, N failed".
    void printSummary();
    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // 0 all passed, 1 a check failed, 2 a scenario could not run.
    int exitCode() const { return couldNotRun_ ? 2 : failed_ > 0 ? 1 : 0; }

private:
    bool couldNotRun(const std::string& file, int step, const std::string& reason);

    RunnerConfig config_;
    std::ostream& out_;
    std::ostream& err_;
    int passed_ = 0;
    int failed_ = 0;
    bool couldNotRun_ = false;
};

}  // namespace eng
