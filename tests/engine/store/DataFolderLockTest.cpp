// One game at a time per data folder: a second taker is refused with a message naming the
// folder and the holder's process, and the folder is free again once the holder lets go or
// its process dies, however it dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempFolder.hpp"
#include "engine/store/DataFolderLock.hpp"

namespace {

namespace fs = std::filesystem;

// The message of a refused take, or "" when the folder was taken (and is let go again).
std::string refusal(const fs::path& folder) {
    try {
        eng::DataFolderLock lock(folder);
        return "";
    } catch (const eng::DataFolderError& e) {
        return e.what();
    }
}

TEST(DataFolderLock, ASecondTakerIsRefusedUntilTheFirstLetsGo) {
    test::TempFolder dir;
    const fs::path folder = dir / "data";
    {
        eng::DataFolderLock first(folder);
        const std::string why = refusal(folder);
        EXPECT_NE(why.find(folder.string() + " is in use by another game"), std::string::npos) << why;
        EXPECT_NE(why.find("process " + std::to_string(::getpid())), std::string::npos) << why;
        // The same folder under another name is the same folder.
        EXPECT_NE(refusal(dir / "data" / ".." / "data"), "");
    }
    // Runs one after another in one process, as the runner plays its files.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(refusal(folder), "") << "run " << run;
}

TEST(DataFolderLock, AKilledHolderLeavesTheFolderFree) {
    test::TempFolder dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::DataFolderLock held(dir.path());
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const std::string why = refusal(dir.path());
    EXPECT_NE(why.find("process " + std::to_string(child)), std::string::npos) << why;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(refusal(dir.path()), "") << "SIGKILL let go of the folder";
}

TEST(DataFolderLock, APathWhereNoProgressCanBeKeptIsRefused) {
    test::TempFolder dir;
    test::writeBytes(dir / "plain.txt", "a file");
    const struct {
        fs::path folder;
        const char* says;
    } cases[] = {
        {dir / "plain.txt", "is not a folder"},
        {dir / "plain.txt" / "below", "cannot be made"},
        // Not even root may make a file here.
        {"/proc", "cannot be written"},
    };
    for (const auto& c : cases) {
        const std::string why = refusal(c.folder);
        EXPECT_EQ(why.rfind(c.folder.string() + " " + c.says, 0), 0u) << c.folder << ": " << why;
    }
}

TEST(DataFolderLock, AFolderThePlayerMayNotWriteIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes any folder; /proc above stands in";
    test::TempFolder dir;
    const fs::path folder = dir / "data";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(refusal(folder).find("cannot be written"), std::string::npos);
    fs::permissions(folder, fs::perms::owner_all);
}

}  // namespace
