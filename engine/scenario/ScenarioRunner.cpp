/*
 * Turns one scenario document into a finished run and adds its check results to running totals.
 * runFile reads the JSON and hands it to runDocument, which parses it, picks a data folder, builds
 * and fills a Runtime, compares recorded scene digests and lets a ScenarioSession play the steps.
 * Check outcomes come back through a callback; whatever stops a scenario from running ends in
 * couldNotRun, which prints the reason and yields the false that callers return. The locals of
 * runDocument are destroyed in reverse order, so their order of declaration matters: session,
 * hooks, runtime and log go before the folder does.
 */
#include "engine/scenario/ScenarioRunner.hpp"

#include "engine/runtime/Runtime.hpp"
#include "engine/scenario/LogFeed.hpp"
#include "engine/scenario/PrefJson.hpp"
#include "engine/scenario/Scenario.hpp"
#include "engine/scenario/SceneDigest.hpp"
#include "engine/scenario/ScenarioError.hpp"
#include "engine/scenario/ScenarioHooks.hpp"
#include "engine/scenario/ScenarioSession.hpp"
#include "engine/scenario/TempFolder.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/JsonDocument.hpp"
#include "engine/store/DataFolderLock.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/store/SqlitePrefsStore.hpp"

namespace eng {
using nlohmann::json;

namespace {

// Detaches the hooks however the scenario ends, before the runtime goes.
struct HooksAttachment {
    ScenarioHooks& hooks;
    Runtime& runtime;
    HooksAttachment(ScenarioHooks& h, Runtime& r) : hooks(h), runtime(r) { hooks.attach(runtime); }
    ~HooksAttachment() {
        try {
            // A destructor is noexcept by default, so an exception leaving detach would end the
            // whole process and with it the remaining files.
            hooks.detach(runtime);
        } catch (...) {
        }
    }
};

std::string withoutExceptionTag(const std::string& what) {
    // nlohmann's messages start with "[json.exception.parse_error.101] ".
    if (!what.empty() && what[0] == '[') {
        // "[json.exception.parse_error.101] parse error" becomes "parse error": close + 2 skips
        // the bracket and the space. A text that opens with a bracket but has no "] " comes back
        // whole.
        const auto close = what.find("] ");
        if (close != std::string::npos) return what.substr(close + 2);
    }
    return what;
}

const SceneEntry* sceneEntry(const Scenario& s, int index) {
    // The first entry with the index wins. The pointer leads into the scenario's own list, so it
    // is good only while that scenario lives.
    for (const SceneEntry& e : s.scenes)
        if (e.index == index) return &e;
    return nullptr;
}

std::string sceneName(const Scenario& s, const std::map<int, std::string>& gameScenes, int index) {
    // The scenario's own entry is asked first, as in sceneDigestOf, so the name and the digest in
    // one message speak of the same scene.
    if (const SceneEntry* e = sceneEntry(s, index)) return e->inlineScene ? "inline" : e->path;
    auto it = gameScenes.find(index);
    return it == gameScenes.end() ? "no such scene" : it->second;
}

// The digest of the scene a run would load under `index`; "none" when there is none.
std::string sceneDigestOf(const Scenario& s, const std::map<int, std::string>& gameScenes, int index) {
    const SceneEntry* e = sceneEntry(s, index);
    // An inline scene is digested from its dumped JSON, not from the bytes of the scenario file,
    // so changing only the whitespace in that file keeps the digest.
    if (e && e->inlineScene) return textDigest(e->inlineScene->dump());
    auto it = gameScenes.find(index);
    // The scenario's path comes first, then the game's scene of that index; an empty path means
    // that neither has one.
    const std::string path = e ? e->path : it == gameScenes.end() ? std::string() : it->second;
    if (path.empty()) return "none";
    try {
        return fileDigest(path);
    } catch (const std::runtime_error&) {
        // Not an error here: the word is compared like any digest, so a recording with a real
        // digest is turned down with "unreadable" in the message.
        return "unreadable";
    }
}

}  // namespace

ScenarioRunner::ScenarioRunner(RunnerConfig config, std::ostream& out, std::ostream& err)
    : config_(std::move(config)), out_(out), err_(err) {}

// Always returns false, so a caller can report and leave in one statement. Step 0 means that the
// reason belongs to no step, and the step part is left out.
bool ScenarioRunner::couldNotRun(const std::string& file, int step, const std::string& reason) {
    couldNotRun_ = true;
    err_ << file << ": ";
    if (step > 0) err_ << "step " << step << ": ";
    // A scene load reports every error on its own line; indent the ones after the first.
    std::string text = reason;
    // "a\nb" becomes "a\n  b". The search goes on 3 characters later, past the newline and its two
    // spaces; starting again at the same place would find the same newline forever.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 3)) text.replace(at, 1, "\n  ");
    err_ << text << std::endl;
    return false;
}

bool ScenarioRunner::runFile(const std::string& file) {
    json doc;
    try {
        doc = readJsonFile(file);
    } catch (const JsonReadError& e) {
        return couldNotRun(file, 0, e.what());
    }
    return runDocument(file, doc);
}

bool ScenarioRunner::runDocument(const std::string& file, const json& doc) {
    try {
        const Scenario scenario = parseScenario(doc, *config_.types, config_.adsValues);

        // The given folder is this run's alone until the run ends; a temporary one is ours anyway.
        std::optional<TempFolder> temp;
        // Declared before the runtime, so the folder is still held while the runtime and its prefs
        // store are torn down.
        std::optional<DataFolderLock> hold;
        std::filesystem::path folder;
        if (config_.dataDir) {
            folder = *config_.dataDir;
            try {
                hold.emplace(folder);
            } catch (const DataFolderError& e) {
                return couldNotRun(file, 0, std::string("--data-dir ") + e.what());
            }
        } else {
            temp.emplace();
            folder = temp->path();
        }

        LogFeed log;  // before the runtime, so the "log" selector sees every line of the run
        RuntimeOptions options;
        options.seed = scenario.seed;
        options.strict = config_.strict;
        Runtime runtime(*config_.types, options);
        if (config_.assetCatalog) {
            try {
                readAssetCatalog(*config_.assetCatalog, ".", runtime.assets());
            } catch (const AssetCatalogError& e) {
                return couldNotRun(file, 0, e.what());
            }
        }
        runtime.setPrefs(config_.openStore ? config_.openStore(folder) : openPrefsStore(folder));
        if (scenario.screen) {
            runtime.screen().width = scenario.screen->first;
            runtime.screen().height = scenario.screen->second;
        }
        // The game's scenes go in first and the scenario's after them, so an index given by both
        // is registered last with the scenario's own scene.
        for (const auto& [index, path] : config_.gameScenes) runtime.scenes().addFile(index, path);
        for (const SceneEntry& e : scenario.scenes) {
            if (e.inlineScene) runtime.scenes().addInline(e.index, file + " (scene " + std::to_string(e.index) + ")", *e.inlineScene);
            else runtime.scenes().addFile(e.index, e.path);
        }
        // Compared before any prefs are written or hooks made, so a recording that no longer fits
        // stops without putting its prefs into a kept data folder. The first mismatch ends the
        // run.
        for (const auto& [index, recorded] : scenario.sceneDigests) {
            const std::string now = sceneDigestOf(scenario, config_.gameScenes, index);
            if (now != recorded)
                return couldNotRun(file, 0, "scene " + std::to_string(index) + " (" + sceneName(scenario, config_.gameScenes, index) +
                                                ") is not the one this recording was made on (its digest is " + now +
                                                ", the recording's " + recorded + "); record the session again");
        }
        // Written over what the store already holds; with a kept data folder, keys the scenario
        // does not list stay as earlier runs left them.
        for (const auto& [key, value] : scenario.prefs) writePref(runtime.prefs(), key, value);

        std::unique_ptr<ScenarioHooks> hooks = config_.makeHooks();
        HooksAttachment attachment(*hooks, runtime);
        // Outcomes are counted as they arrive, so checks made before a scenario stops stay in the
        // totals. A failed check does not end the run.
        ScenarioSession session(scenario, file, runtime, *hooks, log, config_.strict, [&](const CheckOutcome& c) {
            if (c.passed) {
                ++passed_;
                if (config_.verbose)
                    out_ << "PASS " << file << " step " << c.step << ": " << c.check->text() << ": got " << c.actual << std::endl;
            } else {
                ++failed_;
                out_ << "FAIL " << file << " step " << c.step << ": " << c.check->text() << ": got " << c.actual << std::endl;
            }
        });
        session.run();
        // Reached only when every step was played. The true that follows means that the scenario
        // ran, not that its checks passed.
        runtime.prefs().flush();
        return true;
    } catch (const ScenarioError& e) {
        // Caught ahead of the general handler so that the step number reaches the message.
        return couldNotRun(file, e.step(), e.what());
    } catch (const std::exception& e) {
        return couldNotRun(file, 0, std::string("stopped: ") + withoutExceptionTag(e.what()));
    } catch (...) {
        return couldNotRun(file, 0, "stopped by an unknown error");
    }
}

// Scenarios that could not run are not in these numbers; they show only in the exit code.
void ScenarioRunner::printSummary() { out_ << passed_ << " passed, " << failed_ << " failed" << std::endl; }

}  // namespace eng
