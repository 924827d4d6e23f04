// What the runner prints and returns: FAIL and PASS lines, the summary over all files,
// the exit code, and the command line (--verbose, --strict, --data-dir).
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ScenarioHarness.hpp"
#include "engine/scenario/ScenarioCli.hpp"

namespace {
using nlohmann::json;
using test::play;
using test::probeObjects;
using test::scenario;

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
    EXPECT_EQ(r.out,
              "FAIL case1.json step 3: ScenarioProbe#0.speed gt 0.5: got 0.1\n"
              "FAIL case1.json step 4: /Rig.position near [10, 0, 1] (tol 0.5): got [10, 0, 0]\n"
              "FAIL case1.json step 7: /Gone.name eq \"x\": got null (no object at '/Gone')\n"
              "3 passed, 3 failed\n");
    EXPECT_EQ(r.err, "");
}

TEST(ScenarioOutput, VerboseAddsALinePerPassedCheck) {
    const auto r = play(kMixed, nullptr, true);
    EXPECT_NE(r.out.find("PASS case1.json step 1: ScenarioProbe#0.count eq 2: got 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PASS case1.json step 6: ScenarioProbe#0.target.name eq \"Spare\": got \"Spare\"\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("FAIL case1.json step 3"), std::string::npos);
}

TEST(ScenarioOutput, CountsAddUpOverFilesAndAllPassedIsZero) {
    test::HookLog hooks;
    const json ok = scenario(probeObjects(), json::parse(R"([{"expect": "scene", "eq": 0}, {"expect": "timeScale", "eq": 1}])"));
    auto r = test::play({ok, ok}, test::baseConfig(hooks));
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, "4 passed, 0 failed\n");
    r = test::play({ok, kMixed, ok}, test::baseConfig(hooks));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.out.find("7 passed, 3 failed\n"), std::string::npos);
}

// --- the command line ---------------------------------------------------------------------
class ScenarioCommand : public ::testing::Test {
protected:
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
        std::ofstream(p) << text;
        return p.string();
    }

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
    std::vector<std::filesystem::path> folders_;
};

TEST_F(ScenarioCommand, PlaysEveryFileAndReportsBadOnesByName) {
    const std::string good = write("good.json", scenario(probeObjects(), json::parse(R"([{"expect": "scene", "eq": 0}])")).dump());
    const std::string broken = write("broken.json", "{\"steps\": [ {\"frames\": 1 }");
    const std::string missing = (dir_ / "absent.json").string();
    const auto r = run({"--verbose", good, broken, missing});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.out.find("PASS " + good + " step 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 passed, 0 failed"), std::string::npos);
    EXPECT_NE(r.err.find(broken + ": not valid JSON: parse error at line 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(missing + ": cannot read the file"), std::string::npos) << r.err;
}

TEST_F(ScenarioCommand, WithoutDataDirEachScenarioGetsATemporaryFolderThatGoes) {
    const std::string good = write("good.json", scenario(probeObjects(), json::array()).dump());
    EXPECT_EQ(run({good, good}).exit, 0);
    ASSERT_EQ(folders_.size(), 2u);
    EXPECT_NE(folders_[0], folders_[1]);
    for (const auto& f : folders_) EXPECT_FALSE(std::filesystem::exists(f)) << f;
}

TEST_F(ScenarioCommand, DataDirIsMadeAndKept) {
    const std::string good = write("good.json", scenario(probeObjects(), json::array()).dump());
    const auto store = dir_ / "store" / "nested";
    EXPECT_EQ(run({"--data-dir", store.string(), good, good}).exit, 0);
    ASSERT_EQ(folders_.size(), 2u);
    EXPECT_EQ(folders_[0], store);
    EXPECT_EQ(folders_[1], store);
    EXPECT_TRUE(std::filesystem::is_directory(store));
}

TEST_F(ScenarioCommand, DataDirThatIsAFileCannotRun) {
    const std::string good = write("good.json", scenario(probeObjects(), json::array()).dump());
    const std::string file = write("plain.txt", "not a folder");
    const auto r = run({"--data-dir", file, good});
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("is not a folder"), std::string::npos) << r.err;
}

TEST_F(ScenarioCommand, StrictReachesTheSceneLoader) {
    const std::string needy =
        write("needy.json", scenario(json::parse(R"([{"name": "N", "components": [{"type": "Needy"}]}])"), json::array()).dump());
    EXPECT_EQ(run({needy}).exit, 0);
    EXPECT_EQ(run({"--strict", needy}).exit, 2);
}

TEST_F(ScenarioCommand, UsageErrorsExitTwo) {
    EXPECT_EQ(run({}).exit, 2);
    EXPECT_EQ(run({"--fast", "x.json"}).exit, 2);
    EXPECT_EQ(run({"--data-dir"}).exit, 2);
    const auto help = run({"--help"});
    EXPECT_EQ(help.exit, 0);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
}

}  // namespace
