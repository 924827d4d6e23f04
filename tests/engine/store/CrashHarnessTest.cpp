// A game killed at any moment keeps every frame that ended before the kill, and leaves a
// file the next start reads without complaint. The child is this test binary run again
// (/proc/self/exe) with a filter and an environment variable: it raises a counter every
// frame, flushes, then reports the flushed value on a pipe. The parent kills it with SIGKILL
// at random moments. CONSTRUCTSIM_STORE_KILLS sets the number of kills (20 by default; the
// long run uses 200), CONSTRUCTSIM_STORE_SEED the random seed.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/SqlitePrefsStore.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFolder = "CONSTRUCTSIM_STORE_CHILD_FOLDER";
constexpr const char* kChildReportFd = "CONSTRUCTSIM_STORE_CHILD_FD";

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// The child: a game loop whose every frame changes the counter and the four axis channels.
TEST(StoreCrashChild, PlaysFramesUntilKilled) {
    const char* folder = std::getenv(kChildFolder);
    if (!folder) GTEST_SKIP() << "runs only as the child of StoreCrash.KilledGameLosesNoFinishedFrame";
    const int report = envInt(kChildReportFd, -1);
    auto prefs = eng::openPrefsStore(folder);
    const eng::PrefKey axes[] = {prefs->intern("x"), prefs->intern("y"), prefs->intern("x1"), prefs->intern("y1")};
    int counter = prefs->getInt("counter");
    for (;;) {
        ++counter;
        prefs->setInt("counter", counter);
        for (const eng::PrefKey& axis : axes) prefs->setFloat(axis, static_cast<float>(counter % 97) / 97.0f);
        prefs->flush();  // the end of the frame
        const std::string line = std::to_string(counter) + "\n";
        if (::write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
    }
}

struct Child {
    pid_t pid = -1;
    int reports = -1;  // read end of the pipe
};

Child spawnChild(const fs::path& folder, const fs::path& childLog) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // dup2 clears close-on-exec
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, childLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildFolder) + "=" + folder.string());
    env.push_back(std::string(kChildReportFd) + "=3");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe", filter = "--gtest_filter=StoreCrashChild.PlaysFramesUntilKilled";
    char* argv[] = {exe.data(), filter.data(), nullptr};

    Child child;
    if (posix_spawn(&child.pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    child.reports = fds[0];
    return child;
}

// The last complete value the child reported, or -1.
int lastReported(int fd) {
    std::string all;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(n));
    const std::size_t end = all.rfind('\n');
    if (end == std::string::npos) return -1;
    const std::size_t begin = all.rfind('\n', end - 1);
    return std::stoi(all.substr(begin == std::string::npos ? 0 : begin + 1, end));
}

TEST(StoreCrash, KilledGameLosesNoFinishedFrame) {
    const int kills = envInt("CONSTRUCTSIM_STORE_KILLS", 20);
    const unsigned seed = static_cast<unsigned>(envInt("CONSTRUCTSIM_STORE_SEED", static_cast<int>(std::random_device{}())));
    std::printf("crash harness: %d kills, seed %u\n", kills, seed);
    std::mt19937 rng(seed);
    // Up to about two child start-ups: some kills land while the store opens, most in frames.
    std::uniform_int_distribution<int> delayUs(0, 150000);

    test::TempFolder dir;
    const fs::path childLog = dir / "child.log";
    const fs::path folder = dir / "data";
    int floor = 0;  // no stored value may be below it
    int killedInFrames = 0;
    for (int round = 1; round <= kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        Child child = spawnChild(folder, childLog);
        ASSERT_GT(child.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        const int reported = lastReported(child.reports);
        ::close(child.reports);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended by itself; its log:\n" << test::readBytes(childLog);
        if (reported >= 0) ++killedInFrames;

        eng::LogCapture log;
        int stored;
        {
            auto prefs = eng::openPrefsStore(folder);
            stored = prefs->getInt("counter");
        }
        const std::string complaints = log.take();
        ASSERT_EQ(complaints, "") << "the file did not open cleanly after the kill";
        ASSERT_GE(stored, std::max(reported, floor)) << "a finished frame was lost (reported " << reported << ")";
        // At most the one frame flushed but not yet reported when the kill came.
        ASSERT_LE(stored, std::max(reported, floor) + 1);
        floor = stored;
    }
    std::printf("crash harness: %d of %d kills came after the first frame; counter at %d\n", killedInFrames, kills, floor);
    EXPECT_GT(killedInFrames, 0) << "every kill came before the first frame";
    for (const auto& e : fs::directory_iterator(folder)) {
        EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path();
    }
}

}  // namespace
