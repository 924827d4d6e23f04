// What the runner prints and returns: FAIL and PASS lines, the summary over all files,
// the exit code, and the command line (--verbose, --strict, --data-dir).
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ScenarioHarness.hpp"
#include "engine/scenario/ScenarioCli.hpp"
#include "engine/store/DataFolderLock.hpp"

namespace {
using nlohmann::json;
using test::play;
using test::probeObjects;
using test::scenario;

// Seven steps, six of them checks. Step 2 is a bare call with no comparison, so it counts as
// neither passed nor failed. Steps 1, 5 and 6 hold; step 3 fails because Scale left speed at 0.1,
// step 4 because z is off by 1 with a tolerance of 0.5, and step 7 because no object is named
// Gone. The tests below rely on these step numbers and on the count of 3 and 3.
const json kMixed = scenario(probeObjects(), json::parse(R"([
    {"expect": "ScenarioProbe#0.count", "eq": 2},
    {"call": "ScenarioProbe#0.Scale", "arg": 0.1},
    {"expect": "ScenarioProbe#0.speed", "gt": 0.5},
    {"expect": "/Rig.position", "near": [10, 0, 1], "tol": 0.5},
    {"expect": "ScenarioProbe#0.label", "contains": "ig"},
    {"expect": "ScenarioProbe#0.target.name", "eq": "Spare"},
    {"expect": "/Gone.name", "eq": "x"}
])"));

TEST(ScenarioOutput, FailLinesAndSummary) {
    const auto r = play(kMixed);
    EXPECT_EQ(r.exit, 1);
    // The whole text is compared, so a PASS line or a changed number format would break this. Step
    // numbers start at 1 and count the call too, which is why the first failure is step 3. A null
    // from a path that leads nowhere carries its reason in brackets.
    EXPECT_EQ(r.out,
              "FAIL case1.json step 3: ScenarioProbe#0.speed gt 0.5: got 0.1\n"
              "FAIL case1.json step 4: /Rig.position near [10, 0, 1] (tol 0.5): got [10, 0, 0]\n"
              "FAIL case1.json step 7: /Gone.name eq \"x\": got null (no object at '/Gone')\n"
              "3 passed, 3 failed\n");
    // Failed checks belong to the output stream and exit code 1; the error stream stays empty when
    // the document itself loads.
    EXPECT_EQ(r.err, "");
}

TEST(ScenarioOutput, VerboseAddsALinePerPassedCheck) {
    const auto r = play(kMixed, nullptr, true);
    EXPECT_NE(r.out.find("PASS case1.json step 1: ScenarioProbe#0.count eq 2: got 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PASS case1.json step 6: ScenarioProbe#0.target.name eq \"Spare\": got \"Spare\"\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("FAIL case1.json step 3"), std::string::npos);
}

// Both runs share one HookLog, which baseConfig captures by reference, so it has to outlive the
// play calls.
TEST(ScenarioOutput, CountsAddUpOverFilesAndAllPassedIsZero) {
    test::HookLog hooks;
    const json ok = scenario(probeObjects(), json::parse(R"([{"expect": "scene", "eq": 0}, {"expect": "timeScale", "eq": 1}])"));
    // The RunnerConfig as second argument picks the overload that takes a list of documents; the
    // other one expects a HookLog pointer there.
    auto r = test::play({ok, ok}, test::baseConfig(hooks));
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "4 passed, 0 failed\n");
    // The failing file sits between two passing ones: 2 + 3 + 2 checks pass and 3 fail, and the
    // last file's success must not turn the exit code back to 0.
    r = test::play({ok, kMixed, ok}, test::baseConfig(hooks));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.out.find("7 passed, 3 failed\n"), std::string::npos);
}

// --- the command line ---------------------------------------------------------------------
class ScenarioCommand : public ::testing::Test {
protected:
    // The folder name is built from the seed and the test name and can repeat between runs, so
    // leftovers are removed before the folder is made.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("scenario-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& text) {
        const auto p = dir_ / name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed out.
        std::ofstream(p) << text;
        return p.string();
    }

    // Runs the command line in this process. The argv pointers borrow from args, which stays
    // unchanged until the call has returned. The store opener is swapped for one that notes the
    // folder it was given and returns a store in memory, so these runs show which folder was
    // chosen without putting store files in it.
    test::RunResult run(std::vector<std::string> args) {
        std::vector<const char*> argv{"constructsim-sim"};
        for (const auto& a : args) argv.push_back(a.c_str());
        auto config = test::baseConfig(hooks_);
        config.openStore = [this](const std::filesystem::path& folder) {
            folders_.push_back(folder);
            return std::make_unique<eng::PrefsStore>();
        };
        std::ostringstream out, err;
        const int code = eng::runScenarioCommand(static_cast<int>(argv.size()), argv.data(), config, out, err);
        return {code, out.str(), err.str()};
    }

    std::filesystem::path dir_;
    test::HookLog hooks_;
    // One entry for each store opened, in order, added up over all run() calls of a test.
    // GoogleTest builds a new fixture for each test, so the list starts empty.
    std::vector<std::filesystem::path> folders_;
};

TEST_F(ScenarioCommand, PlaysEveryFileAndReportsBadOnesByName) {
    const std::string good = write("good.json", scenario(probeObjects(), json::parse(R"([{"expect": "scene", "eq": 0}])")).dump());
    // The array and the outer object are left open, so parsing fails at the end of the text.
    const std::string broken = write("broken.json", "{\"steps\": [ {\"frames\": 1 }");
    const std::string missing = (dir_ / "absent.json").string();
    const auto r = run({"--verbose", good, broken, missing});
    // A file that cannot be loaded decides the exit code even though the good one passed. It adds
    // nothing to the failed checks, hence the 0 in the summary.
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.out.find("PASS " + good + " step 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 passed, 0 failed"), std::string::npos);
    EXPECT_NE(r.err.find(broken + ": not valid JSON: parse error at line 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(missing + ": cannot read the file"), std::string::npos) << r.err;
}

// Each file that cannot be read is a load error naming it, and what is in it is never echoed.
TEST_F(ScenarioCommand, FilesThatCannotBeReadAreLoadErrorsNamingThem) {
    // 1e400 is well-formed JSON but beyond the range of a double, so the parser rejects it at the
    // last character of the number, column 42.
    const std::string huge = write("huge.json", R"({"steps": [{"expect": "scene", "eq": 1e400}]})");
    // The string never closes. The text is 21 characters long, so the error is placed at column
    // 22, just past its end.
    const std::string secret = write("secret.json", R"({"password": "hunter2)");
    const std::string hugeScene = write("huge-scene.json", R"({"format": 1, "objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
    // The call in step 1 only asks for scene 1; the load happens when step 2 plays frames, which
    // is why the expected error names step 2.
    json loads = scenario(probeObjects(), json::parse(R"([{"call": "ScenarioProbe#0.LoadScene", "arg": 1}, {"frames": 2}])"));
    // A scene may be given as a file path instead of an inline object.
    loads["scenes"]["1"] = hugeScene;
    const std::string loadsHuge = write("loads-huge.json", loads.dump());
    // The first two cases are a device that never reaches an end and a folder; both are turned
    // away for not being regular files.
    const struct {
        std::string file, error;
    } cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file"},
        {dir_.string(), dir_.string() + ": not a regular file"},
        {huge, huge + ": not valid JSON: parse error at line 1, column 42: number out of range"},
        {secret, secret + ": not valid JSON: parse error at line 1, column 22: syntax error while parsing value - invalid string: missing closing quote"},
        {loadsHuge, loadsHuge + ": step 2: scene 1 does not load: " + hugeScene +
                        ": not valid JSON: parse error at line 1, column 58: number out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto r = run({c.file});
        EXPECT_EQ(r.exit, 2);
        // The newline directly after the expected text proves that the message ends there, with no
        // excerpt of the input behind it.
        EXPECT_NE(r.err.find(c.error + "\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("hunter2"), std::string::npos) << r.err;
    }
}

TEST_F(ScenarioCommand, NestingTooDeepIsRefusedWhileReading) {
    // The brackets balance, so depth is the one thing wrong with this document: 100000 levels
    // against a limit of 512.
    const std::string deep =
        write("deep.json", R"({"steps": [{"expect": "scene", "eq": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}");
    const auto r = run({deep});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find(deep + ": nested deeper than 512 levels"), std::string::npos) << r.err;
}

TEST_F(ScenarioCommand, ASceneFileNestedTooDeepDoesNotLoad) {
    // Each round opens an object and an array, so 50000 rounds nest 100000 levels deep, and the
    // second loop closes them all again.
    std::string nested;
    for (int i = 0; i < 50000; ++i) nested += R"({"name": "a", "children": [)";
    for (int i = 0; i < 50000; ++i) nested += "]}";
    const std::string sceneFile = write("deep-scene.json", R"({"format": 1, "objects": [)" + nested + "]}");
    // There are no steps, so the error can come only from loading the start scene.
    const std::string uses = write("uses.json", json{{"scenes", {{"0", sceneFile}}}, {"steps", json::array()}}.dump());
    const auto r = run({uses});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("start scene 0 does not load: " + sceneFile + ": nested deeper than 512 levels"), std::string::npos)
        << r.err;
}

TEST_F(ScenarioCommand, WithoutDataDirEachScenarioGetsATemporaryFolderThatGoes) {
    const std::string good = write("good.json", scenario(probeObjects(), json::array()).dump());
    // The same file is played twice to show that the folder belongs to a scenario, not to a file
    // name.
    EXPECT_EQ(run({good, good}).exit, 0);
    // Fatal on a wrong count, because the next line indexes both entries.
    ASSERT_EQ(folders_.size(), 2u);
    EXPECT_NE(folders_[0], folders_[1]);
    for (const auto& f : folders_) EXPECT_FALSE(std::filesystem::exists(f)) << f;
}

TEST_F(ScenarioCommand, DataDirIsMadeAndKept) {
    const std::string good = write("good.json", scenario(probeObjects(), json::array()).dump());
    // Two levels that do not exist yet. The opener in run() creates no folder, so finding one
    // afterwards shows that the command made it.
    const auto store = dir_ / "store" / "nested";
    EXPECT_EQ(run({"--data-dir", store.string(), good, good}).exit, 0);
    ASSERT_EQ(folders_.size(), 2u);
    EXPECT_EQ(folders_[0], store);
    EXPECT_EQ(folders_[1], store);
    EXPECT_TRUE(std::filesystem::is_directory(store));
}

TEST_F(ScenarioCommand, TheStoreInDataDirOutlivesTheRunAndATemporaryOneDoesNot) {
    // The null check comes first so that this file fails on a store that already holds coins.
    const std::string writes = write("writes.json", scenario(probeObjects(), json::parse(R"([
        {"expect": "pref:coins", "eq": null}, {"pref": {"coins": 300}}, {"frames": 1}])")).dump());
    const std::string reads = write("reads.json", scenario(probeObjects(), json::parse(R"([
        {"expect": "pref:coins", "eq": 300}])")).dump());
    const std::string store = (dir_ / "store").string();
    // Does what run() does but keeps the engine's file store, so values can pass from one command
    // to the next.
    auto runWithEngineStore = [&](std::vector<std::string> args) {
        std::vector<const char*> argv{"constructsim-sim"};
        for (const auto& a : args) argv.push_back(a.c_str());
        std::ostringstream out, err;
        auto config = test::baseConfig(hooks_);
        config.openStore = nullptr;  // the engine's own store, in its files
        const int code = eng::runScenarioCommand(static_cast<int>(argv.size()), argv.data(), config, out, err);
        return test::RunResult{code, out.str(), err.str()};
    };
    EXPECT_EQ(runWithEngineStore({"--data-dir", store, writes}).exit, 0);
    const auto later = runWithEngineStore({"--data-dir", store, reads});
    EXPECT_EQ(later.exit, 0) << later.out << later.err;
    // The second play would find 300 coins and fail its first check if the two shared a store.
    EXPECT_EQ(runWithEngineStore({writes, writes}).exit, 0);  // each file starts empty
    // Without the folder the coins are null, which is a failed check (1) and not a load error (2).
    EXPECT_EQ(runWithEngineStore({reads}).exit, 1);
}

TEST_F(ScenarioCommand, DataDirThatIsAFileCannotRun) {
    const std::string good = write("good.json", scenario(probeObjects(), json::array()).dump());
    const std::string file = write("plain.txt", "not a folder");
    const auto r = run({"--data-dir", file, good});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("is not a folder"), std::string::npos) << r.err;
}

// A folder that cannot keep this run's progress, or that another game holds (its coins would
// be flushed over this run's), is refused before anything plays.
TEST_F(ScenarioCommand, DataDirThatCannotKeepProgressCannotRun) {
    const std::string good = write("good.json", scenario(probeObjects(), json::array()).dump());
    const auto held = dir_ / "held";
    // The lock is held by this very process until the test ends, so the message is expected to
    // carry our own process id.
    eng::DataFolderLock otherGame(held);
    const struct {
        std::string folder, says;
    } cases[] = {
        {held.string(), "--data-dir " + held.string() + " is in use by another game (process " + std::to_string(::getpid()) + ")"},
        {"/proc", "--data-dir /proc cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto r = run({"--data-dir", c.folder, good});
        EXPECT_EQ(r.exit, 2);
        EXPECT_NE(r.err.find(good + ": " + c.says), std::string::npos) << r.err;
        // Still empty after each case, so the refusal came before the store opener was called.
        EXPECT_TRUE(folders_.empty()) << "no store was opened";
    }
}

TEST_F(ScenarioCommand, StrictReachesTheSceneLoader) {
    // Must is left out of the scene, which loads normally and is refused only under --strict.
    const std::string needy =
        write("needy.json", scenario(json::parse(R"([{"name": "N", "components": [{"type": "Needy"}]}])"), json::array()).dump());
    EXPECT_EQ(run({needy}).exit, 0);
    EXPECT_EQ(run({"--strict", needy}).exit, 2);
}

TEST_F(ScenarioCommand, UsageErrorsExitTwo) {
    EXPECT_EQ(run({}).exit, 2);
    EXPECT_EQ(run({"--fast", "x.json"}).exit, 2);
    EXPECT_EQ(run({"--data-dir"}).exit, 2);
    // Asking for help is not an error: the text goes to the output stream and the exit code is 0.
    const auto help = run({"--help"});
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
}

}  // namespace
