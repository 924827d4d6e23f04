/*
 * Binds command-line options to the fields of an Options, lets CLI11 parse into them, then applies
 * the rules that span several options. Checks on a single value are attached to its option and run
 * during the parse, so a bad value arrives as a ParseError. The window size takes a detour through
 * a local string, because one argument fills two fields. A field whose option is absent keeps its
 * default, and the later rules rely on that.
 */
#include "DesktopOptions.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <regex>

#include "engine/scenario/OptionRanges.hpp"

namespace app {

namespace {

// The whole string must be consumed. A number too large for int comes back as an error code, not a
// wrapped value, so 99999999999 is refused like 63 or 16385.
bool sideIn(const std::string& digits, int& side) {
    const char* end = digits.data() + digits.size();
    const auto [at, ec] = std::from_chars(digits.data(), end, side);
    return ec == std::errc() && at == end && side >= kMinWindowSide && side <= kMaxWindowSide;
}

// "WxH" with each side in range.
bool parseSize(const std::string& text, int& width, int& height) {
    std::smatch m;
    // The whole text must match, so "1280x720px" and "-64x64" fail here and sideIn sees digits
    // only.
    if (!std::regex_match(text, m, std::regex("([0-9]+)x([0-9]+)"))) return false;
    // A good width is stored even if the height then fails: "800x9" leaves width at 800.
    return sideIn(m[1].str(), width) && sideIn(m[2].str(), height);
}

}  // namespace

std::optional<int> parseOptions(int argc, const char* const* argv, Options& o, std::ostream& out, std::ostream& err) {
    CLI::App app{"constructsim: the construction-vehicle simulator"};
    std::string size;
    app.add_option("--data-dir", o.dataDir, "keep the progress store in this folder (default: the user's data folder)");
    const std::string sizes = std::to_string(kMinWindowSide) + "x" + std::to_string(kMinWindowSide) + " to " +
                              std::to_string(kMaxWindowSide) + "x" + std::to_string(kMaxWindowSide);
    app.add_option("--size", size, "window size in pixels, WxH")
        ->check(
            [sizes](const std::string& s) {
                // Scratch values, so a refused size never reaches the options.
                int w = 0, h = 0;
                // To CLI11 an empty string means the value is accepted; other text is the error.
                return parseSize(s, w, h) ? std::string() : "expected WxH from " + sizes + ", not '" + s + "'";
            },
            sizes);
    app.add_flag("--fullscreen", o.fullscreen, "start in fullscreen (F11 toggles)");
    app.add_flag("--mute", o.mute, "no sound");
    app.add_option("--audio-out", o.audioOut,
                   "write the sound to this WAV file (48 kHz, stereo, 16-bit) instead of a device, one game frame at a time")
        ->check([](const std::string& path) {
            // Refused here, before a window opens, rather than after the scene loaded.
            const std::filesystem::path p(path);
            if (path.empty() || std::filesystem::is_directory(p)) return "expected a file to write, not '" + path + "'";
            // A bare "out.wav" has no parent path, so the current folder is checked instead.
            const std::filesystem::path folder = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
            if (!std::filesystem::is_directory(folder)) return "no folder '" + folder.string() + "' to write '" + path + "' in";
            return std::string();
        });
    eng::wholeNumberIn(app.add_option("--scene", o.scene, "start in this scene (0 menu, 1 gameplay, 2 the yard)"), 0, 999999);
    eng::wholeNumberIn(app.add_option("--level", o.level, "play this level (stores LevelSelected, starts the gameplay scene)"), 0, 19);
    app.add_option("--scenario", o.scenario, "play a scenario file's steps in the window")->check(CLI::ExistingFile);
    app.add_option("--record", o.record,
                   "write the session's input as a scenario file that constructsim-sim replays to the same end");
    // The minimum of 1 keeps the default of -1 free to mean that no limit was given.
    eng::wholeNumberIn(app.add_option("--frames", o.frames, "stop after this many frames"), 1, kMaxFrames);
    app.add_option("--screenshot", o.screenshot, "write a PNG of the window at the last frame");
    app.add_option("--shots", o.shots, "write a screenshot every few seconds into this folder");
    eng::numberFrom(app.add_option("--shot-every", o.shotEvery, "seconds between --shots screenshots"), 0.0, true);
    app.add_flag("--verbose", o.verbose, "with --scenario: a line for each passed check too");
    app.add_flag("--inspect", o.inspect, "open the explorer at start (F1 opens and closes it)");
    app.add_flag("--fast", o.fast, "play a --scenario as fast as it draws instead of in real time");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler must stay first, or --help would end
        // as an error with code 2.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "constructsim: " << e.what() << std::endl;
        return 2;
    }
    o.sizeGiven = app.count("--size") > 0;
    // The check has already accepted this text, so the result needs no test.
    if (o.sizeGiven) parseSize(size, o.width, o.height);
    if (o.inspect && !o.scenario.empty()) {
        err << "constructsim: --inspect is for play; a --scenario replay runs the runner's frames" << std::endl;
        return 2;
    }
    // Without a frame limit or a scenario, no last frame is known in advance.
    if (!o.screenshot.empty() && o.scenario.empty() && o.frames < 0) {
        err << "constructsim: --screenshot needs --frames N (or --scenario)" << std::endl;
        return 2;
    }
    return std::nullopt;
}

}  // namespace app
