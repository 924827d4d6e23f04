/*
 * Plays a game with seeded random input for a span of wall-clock time and fails on script errors,
 * failed scene loads, unexplained coin losses or lost saves. Monkey::run() builds a runtime over a
 * JournalStore, and play() loops through random input, one frame and the checks. A broken rule
 * travels as a Failure up to run(), which prints the latest inputs and returns 1; a run that
 * cannot start or go on returns 2. Once the runtime is destroyed, the store is opened again and
 * compared with the values the JournalStore recorded as flushed.
 */
#include "engine/scenario/Monkey.hpp"

#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include <CLI/CLI.hpp>

#include "engine/core/Log.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scenario/OptionRanges.hpp"
#include "engine/scenario/PrefJson.hpp"
#include "engine/scenario/ScenarioCli.hpp"
#include "engine/scenario/ScenarioHooks.hpp"
#include "engine/scenario/TempFolder.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/store/DataFolderLock.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/store/SqlitePrefsStore.hpp"
#include "engine/ui/Button.hpp"

namespace eng {

namespace {

using Values = std::map<std::string, PrefsStore::Value>;

Values toMap(const std::vector<std::pair<std::string, PrefsStore::Value>>& v) { return Values(v.begin(), v.end()); }

nlohmann::json toJson(const Values& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values) j[k] = prefToJson(v);
    return j;
}

// Values as the store keeps them: NaN reads back as NaN, so two NaNs are the same value.
bool sameValue(const PrefsStore::Value& a, const PrefsStore::Value& b) {
    if (std::holds_alternative<float>(a) && std::holds_alternative<float>(b)) {
        const float x = std::get<float>(a), y = std::get<float>(b);
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    // Variants of different types are never equal, so an int 1 read back as a float 1.0 counts as
    // a changed value.
    return a == b;
}

std::string describe(const PrefsStore::Value& v) { return v.index() == 0 ? "absent" : prefToJson(v).dump(); }

// The runtime's store: every value in memory as usual, each flush handed to the real store
// beneath it and recorded, so the monkey knows exactly what was written.
class JournalStore final : public PrefsStore {
public:
    // `flushed` outlives the store: the runtime's last flush comes as it goes.
    JournalStore(std::unique_ptr<PrefsStore> inner, std::ostream* journal, Values& flushed)
        : inner_(std::move(inner)), journal_(journal), flushed_(flushed) {
        // Keys already in the folder count as flushed from the start, so the final reread also
        // notices if the run loses one it never touched.
        for (auto& [key, value] : inner_->values()) {
            loadValue(key, value);
            flushed_[key] = value;
        }
        if (journal_) *journal_ << nlohmann::json{{"opened", toJson(flushed_)}}.dump() << std::endl;
    }
    // Changes made while the runtime shuts down are still written and recorded here. The call has
    // to sit in this class, because a base destructor could no longer reach this override.
    ~JournalStore() override { flush(); }

    void flush() override {
        const std::vector<Change> changes = takeChanges();
        if (changes.empty()) return;
        Values pending;
        for (const Change& c : changes) {
            if (c.value.index() == 0) continue;
            pending[c.key] = c.value;
            writePref(*inner_, c.key, c.value);
        }
        // Printed before the real write, and std::endl pushes it out at once. A journal that ends
        // in "pending" with no "flushed" after it therefore means the process stopped with that
        // write's outcome unknown.
        if (journal_) *journal_ << nlohmann::json{{"pending", toJson(pending)}}.dump() << std::endl;
        inner_->flush();
        if (inner_->dirty()) {  // not written: try again with the next flush
            // The changes were already taken out of this store, so without handing them back they
            // would never be tried again. `flushed_` stays as it was, since these values are not
            // known to be on disk.
            markUnsaved(changes);
            return;
        }
        for (auto& [k, v] : pending) flushed_[k] = v;
        // Counts only the flushes that succeeded, so a failed one leaves no gap in the journal's
        // numbers.
        ++flushes_;
        if (journal_) *journal_ << nlohmann::json{{"flushed", flushes_}}.dump() << std::endl;
    }

private:
    std::unique_ptr<PrefsStore> inner_;
    std::ostream* journal_;
    // Owned by run(), which reads it after this store is gone.
    Values& flushed_;
    long long flushes_ = 0;
};

// Not derived from std::exception, so the general handler in run() cannot take a broken rule for a
// run that merely stopped.
struct Failure {
    std::string what;
};

class Monkey {
public:
    Monkey(const RunnerConfig& config, const MonkeyGame& game, const MonkeyOptions& options, std::ostream& out)
        : config_(config), game_(game), options_(options), out_(out), rng_(options.seed) {
        // Collects the keys by probing the numbers 0 to 399 and keeping those that name a real
        // key, so act() can pick among them evenly.
        for (int n = 0; n < 400; ++n)
            if (auto k = keyCodeFromNumber(n); k && *k != KeyCode::None) keys_.push_back(*k);
    }

    // Returns 0 when everything held, 1 when the game or its store broke a rule, and 2 when the
    // run could not start or continue.
    int run(std::ostream& err) {
        std::optional<TempFolder> temp;
        std::optional<DataFolderLock> hold;  // the given folder is this run's alone, its reread included
        std::filesystem::path folder;
        if (config_.dataDir) {
            folder = *config_.dataDir;
            try {
                hold.emplace(folder);
            } catch (const DataFolderError& e) {
                err << "monkey: --data-dir " << e.what() << std::endl;
                return 2;
            }
        } else {
            temp.emplace();
            folder = temp->path();
        }
        LogCapture capture;
        // Declared outside the try block because the runtime's store writes to it until its
        // destructor ends, and the comparison below needs it afterwards.
        Values flushed;
        try {
            RuntimeOptions ro;
            // The game and the input share one seed. The realtime clock is left empty, so the
            // game's real time is the sum of the fixed frame times, and the wall clock in play()
            // only decides when to stop.
            ro.seed = options_.seed;
            ro.strict = config_.strict;
            Runtime runtime(*config_.types, ro);
            if (config_.assetCatalog) readAssetCatalog(*config_.assetCatalog, ".", runtime.assets());
            runtime.setPrefs(std::make_unique<JournalStore>(open(folder), options_.journal ? &out_ : nullptr, flushed));
            runtime.screen().width = 1024;
            runtime.screen().height = 512;
            for (const auto& [index, path] : config_.gameScenes) runtime.scenes().addFile(index, path);
            // Written through the journaling store, so these values are flushed and verified like
            // those the game saves itself.
            for (const auto& [key, value] : game_.startPrefs) writePref(runtime.prefs(), key, value);

            std::unique_ptr<ScenarioHooks> hooks = config_.makeHooks();
            hooks->attach(runtime);
            hooks->configureAds(AdSettings{});
            // The hooks must be detached while the runtime still exists, on both ways out. The
            // bare rethrow keeps the exception's type for the handlers below.
            try {
                play(runtime, *hooks, capture);
            } catch (...) {
                hooks->detach(runtime);
                throw;
            }
            hooks->detach(runtime);
        } catch (const Failure& f) {
            err << "monkey: seed " << options_.seed << ", frame " << frame_ << " (" << placeLabel() << "): " << f.what
                << "\n  last inputs:";
            for (const std::string& a : recent_) err << "\n    " << a;
            err << std::endl;
            return 1;
        } catch (const SceneLoadError& e) {
            err << "monkey: seed " << options_.seed << ": a scene does not load: " << e.what() << std::endl;
            return 2;
        } catch (const std::exception& e) {
            err << "monkey: seed " << options_.seed << ", frame " << frame_ << ": stopped: " << e.what() << std::endl;
            return 2;
        }
        // The runtime and its store are gone: what a new run reads must be what was flushed.
        const Values reread = toMap(open(folder)->values());
        // Goes through the flushed keys only, so a key that exists just in the reopened store is
        // not an error. A missing key becomes an empty value, which describe() prints as "absent".
        for (const auto& [key, value] : flushed) {
            auto it = reread.find(key);
            const PrefsStore::Value got = it == reread.end() ? PrefsStore::Value{} : it->second;
            if (!sameValue(got, value)) {
                err << "monkey: seed " << options_.seed << ": the reopened store lost '" << key << "': flushed "
                    << describe(value) << ", read back " << describe(got) << std::endl;
                return 1;
            }
        }
        // With the journal on, the summary is left out so that the output holds nothing but JSON
        // lines.
        if (!options_.journal)
            out_ << "monkey: seed " << options_.seed << ": " << frame_ << " frames (" << gameSeconds_
                 << " s of game time) in " << options_.seconds << " s; " << presses_ << " presses, " << touches_
                 << " touches, " << keyPresses_ << " keys, " << adChanges_ << " ad settings; " << visits_
                 << " place visits; the reopened store read back all " << flushed.size() << " keys" << std::endl;
        return 0;
    }

private:
    std::unique_ptr<PrefsStore> open(const std::filesystem::path& folder) const {
        return config_.openStore ? config_.openStore(folder) : openPrefsStore(folder);
    }

    std::string placeLabel() const {
        // `place_` only grows and the modulo wraps it around the list; the test for an empty list
        // avoids a modulo by zero.
        return game_.places.empty() ? std::string("no place") : game_.places[place_ % game_.places.size()].label;
    }

    void note(std::string action) {
        recent_.push_back("frame " + std::to_string(frame_) + ": " + std::move(action));
        // Keeps the latest 12 actions, which is what a failure report prints.
        if (recent_.size() > 12) recent_.pop_front();
    }

    // The draw lies in [0, 1), so 0 never happens and 1 always does. Every call uses up random
    // numbers, so adding, removing or reordering calls changes what a given seed plays from there
    // on.
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    template <class T>
    const T& pick(const std::vector<T>& v) {
        // The list must not be empty: size() - 1 would wrap around to a huge index.
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng_)];
    }

    void enter(Runtime& runtime, bool now) {
        const MonkeyPlace& p = game_.places[place_ % game_.places.size()];
        // The place's values go in before the scene is loaded, so that its scripts find them when
        // they start.
        for (const auto& [key, value] : p.prefs) writePref(runtime.prefs(), key, value);
        note("to " + p.label);
        ++visits_;
        // The first place loads at once, and a failure there throws SceneLoadError. Later ones are
        // only requested: the scene changes at the end of the coming frame, and a failure shows up
        // in takeFailedLoads().
        if (now) runtime.loadSceneNow(p.scene);
        else runtime.loadScene(p.scene);
    }

    void play(Runtime& runtime, ScenarioHooks& hooks, LogCapture& capture) {
        if (game_.places.empty()) throw std::runtime_error("the game names no places to play");
        enter(runtime, true);
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::duration<double>(options_.seconds);
        const float dt = 1.0f / 60.0f;
        // At 60 frames a second, 5 seconds make 300 frames. The minimum of 1 matters when
        // placeSeconds is under half a frame: it would round to 0, and the modulo in the loop
        // would divide by zero.
        const std::int64_t placeFrames = std::max<std::int64_t>(1, std::llround(options_.placeSeconds / dt));
        const bool watchCoins = !game_.coinsKey.empty();
        // Catches script errors logged while the first scene loaded, before any input is made.
        check(capture);
        while (std::chrono::steady_clock::now() < end) {
            ++frame_;
            // Comes before the coin count is read, so a place whose own values lower the coins is
            // not reported as a loss.
            if (frame_ % placeFrames == 0) {
                ++place_;
                enter(runtime, false);
            }
            // Before the input: a press runs its button's handlers at once, outside the frame.
            const int coinsBefore = watchCoins ? runtime.prefs().getInt(game_.coinsKey) : 0;
            // A fall in coins is accepted if any purchase value changed in the same frame,
            // whatever the amount. With 100 coins before and 80 after, the run fails only when
            // this snapshot is unchanged.
            const Values boughtBefore = purchases(runtime.prefs());
            act(runtime, hooks);
            hooks.beforeFrame(runtime, dt);
            runtime.frame(dt);
            gameSeconds_ += dt;
            for (const std::string& failed : runtime.takeFailedLoads()) throw Failure{failed};
            check(capture);
            if (watchCoins) {
                const int coins = runtime.prefs().getInt(game_.coinsKey);
                if (coins < coinsBefore && purchases(runtime.prefs()) == boughtBefore)
                    throw Failure{"\"" + game_.coinsKey + "\" fell from " + std::to_string(coinsBefore) + " to " +
                                  std::to_string(coins) + " with no purchase"};
            }
        }
    }

    // A logged script error fails the run.
    void check(LogCapture& capture) {
        const std::string lines = capture.take();
        std::size_t at = lines.find("ScriptError");
        if (at == std::string::npos) return;
        // Cuts out the one line around the match. In "a\nScriptError x\nb" the match is at 2 and
        // the newlines at 1 and 15, so 13 characters are taken from 2. A missing newline on either
        // side means the text's own start or end.
        const std::size_t begin = lines.rfind('\n', at);
        const std::size_t stop = lines.find('\n', at);
        throw Failure{"a script error was logged: " +
                      lines.substr(begin == std::string::npos ? 0 : begin + 1,
                                   stop == std::string::npos ? std::string::npos : stop - (begin == std::string::npos ? 0 : begin + 1))};
    }

    Values purchases(const PrefsStore& prefs) const {
        Values out;
        // With no purchase keys, both snapshots are empty and equal, so every fall in coins counts
        // as a failure.
        if (game_.purchaseKeys.empty()) return out;
        for (auto& [key, value] : prefs.values())
            for (const std::string& prefix : game_.purchaseKeys)
                if (std::string_view(key).starts_with(prefix)) out[key] = value;
        return out;
    }

    // This frame's random input: at most a few things, as a restless player does.
    void act(Runtime& runtime, ScenarioHooks& hooks) {
        VirtualInput& input = runtime.input();
        const glm::vec2 screen(runtime.screen().width, runtime.screen().height);
        for (int id = 0; id < 2; ++id) {
            // A reference, so the position lasts between frames and the finger lifts where it last
            // moved. Each finger does at most one thing a frame: it waits about 33 frames on
            // average, then stays down for about 50.
            glm::vec2& at = fingers_[id];
            if (!down_[id]) {
                if (chance(0.03)) {
                    at = {uniform(0.0f, screen.x), uniform(0.0f, screen.y)};
                    input.fingerDown(id, at);
                    down_[id] = true;
                    ++touches_;
                    note("finger " + std::to_string(id) + " down at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
                }
            } else if (chance(0.02)) {
                input.fingerUp(id, at);
                down_[id] = false;
                note("finger " + std::to_string(id) + " up");
            } else if (chance(0.3)) {
                // The drift is not clamped, so a finger can wander past the screen edge while it
                // is held.
                at += glm::vec2(uniform(-40.0f, 40.0f), uniform(-40.0f, 40.0f));
                input.fingerMove(id, at);
            }
        }
        if (chance(0.02)) {
            const KeyCode k = pick(keys_);
            input.pressKey(k);
            held_.push_back(k);
            ++keyPresses_;
            note("key " + keyCodeName(k) + " down");
        }
        // The key held longest goes up first, and one pressed just above may already go up in this
        // same frame. The test for an empty queue comes first, so no random number is drawn when
        // nothing is held.
        if (!held_.empty() && chance(0.05)) {
            input.releaseKey(held_.front());
            note("key " + keyCodeName(held_.front()) + " up");
            held_.pop_front();
        }
        if (chance(0.02)) {
            const char* axis = chance(0.5) ? "Horizontal" : "Vertical";
            // A uniform draw would hardly ever give exactly 0, so the centred axis gets one chance
            // in five of its own.
            const float v = chance(0.2) ? 0.0f : uniform(-1.0f, 1.0f);
            input.setAxis(axis, v);
            note(std::string("axis ") + axis + " " + std::to_string(v));
        }
        if (chance(0.04) && runtime.hasScene()) {
            std::vector<Button*> open;
            for (Button* b : runtime.scene().componentsOfType<Button>())
                if (b->interactable && b->isActiveAndEnabled()) open.push_back(b);
            if (!open.empty()) {
                Button* b = pick(open);
                // Noted before the click, so the press is listed even if its handlers throw, and
                // the path is read before they can change the scene.
                note("press " + b->object().path());
                b->click();
                ++presses_;
            }
        }
        // Rare on purpose of scale: at 60 frames a second this comes about once in 5.5 seconds, so
        // each setting lasts over many frames.
        if (chance(0.003)) {
            static const std::vector<std::string> endings = {"finished", "skipped", "failed"};
            AdSettings ads;
            ads.fill = chance(0.7);
            ads.loadDelay = uniform(0.0f, 2.0f);
            ads.showTime = uniform(0.0f, 2.0f);
            ads.watch = pick(endings);
            hooks.configureAds(ads);
            ++adChanges_;
            note(std::string("ads fill ") + (ads.fill ? "yes" : "no") + ", watch " + ads.watch);
        }
    }

    const RunnerConfig& config_;
    const MonkeyGame& game_;
    MonkeyOptions options_;
    std::ostream& out_;
    std::mt19937_64 rng_;
    std::vector<KeyCode> keys_;
    std::deque<KeyCode> held_;
    glm::vec2 fingers_[2]{};
    bool down_[2]{};
    std::deque<std::string> recent_;
    // Raised at the top of the loop, so notes made while entering the first place carry frame 0
    // and the first played frame is 1.
    std::int64_t frame_ = 0;
    std::size_t place_ = 0;
    double gameSeconds_ = 0.0;
    long long presses_ = 0, touches_ = 0, keyPresses_ = 0, adChanges_ = 0, visits_ = 0;
};

}  // namespace

int runMonkey(const RunnerConfig& config, const MonkeyGame& game, const MonkeyOptions& options, std::ostream& out,
              std::ostream& err) {
    return Monkey(config, game, options, out).run(err);
}

// Looks at the raw arguments without parsing them, and accepts both "--monkey 10" and
// "--monkey=10". The program name at index 0 is skipped.
bool isMonkeyCommand(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--monkey" || std::string_view(argv[i]).starts_with("--monkey=")) return true;
    return false;
}

int runMonkeyCommand(int argc, const char* const* argv, RunnerConfig config, const MonkeyGame& game, std::ostream& out,
                     std::ostream& err) {
    CLI::App app("Plays the real game with random input for a while and checks it stays sound.", "constructsim-sim");
    MonkeyOptions options;
    numberFrom(app.add_option("--monkey", options.seconds, "seconds of wall-clock time to play")->required(), 0.0, false);
    app.add_option("--seed", options.seed, "the seed of the random input and of the game");
    numberFrom(app.add_option("--place-seconds", options.placeSeconds, "game seconds in each place (the menu, a level) before the next"),
               0.0, true);
    app.add_flag("--journal", options.journal, "print every flush of the store on stdout (JSON lines)");
    // A returned code ends the command here, before the console log level is changed or a store is
    // opened.
    if (auto code = parseRunnerCommand(app, argc, argv, config, out, err)) return *code;
    // Each frame's warnings would drown the report; errors still show.
    log::setConsoleLevel(LogLevel::Error);
    return runMonkey(config, game, options, out, err);
}

}  // namespace eng
