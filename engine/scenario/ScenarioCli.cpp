/*
 * Turns a command line into a run of scenario files. The shared parse step either gives an exit
 * code to return at once or leaves a filled config; the files then go through one runner in the
 * order given, and its exit code is the result.
 */
#include "engine/scenario/ScenarioCli.hpp"

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace eng {

std::optional<int> parseRunnerCommand(CLI::App& app, int argc, const char* const* argv, RunnerConfig& config,
                                      std::ostream& out, std::ostream& err) {
    std::string dataDir;
    app.add_flag("--strict", config.strict, "required references left out and arrays of the wrong size fail a scene load");
    app.add_option("--data-dir", dataDir, "keep the progress store in this folder instead of a temporary one");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CLI11 reports a help request as an exception derived from ParseError, so this handler
        // must come first; otherwise --help would return 2.
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "constructsim-sim: " << e.what() << "\n" << app.help();
        return 2;
    }
    // Without the option, the folder the caller put in config stays.
    if (!dataDir.empty()) config.dataDir = dataDir;
    return std::nullopt;
}

int runScenarioCommand(int argc, const char* const* argv, RunnerConfig config, std::ostream& out, std::ostream& err) {
    CLI::App app("Plays scenario files against the game, headless and deterministic, and checks what they expect.",
                 "constructsim-sim");
    std::vector<std::string> files;
    app.add_flag("--verbose", config.verbose, "print a line for each passed check too");
    app.add_option("scenarios", files, "scenario files (JSON)")->required();
    if (auto code = parseRunnerCommand(app, argc, argv, config, out, err)) return *code;

    // config moves only after the parse, because the flags write into it.
    ScenarioRunner runner(std::move(config), out, err);
    for (const std::string& f : files) runner.runFile(f);
    runner.printSummary();
    return runner.exitCode();
}

}  // namespace eng
