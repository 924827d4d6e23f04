// Opening addresses (only http and https, started without a shell), quitting, and the
// desktop opener itself, tried with a stand-in program that writes down its arguments.
#include "platform/device/DesktopDevice.hpp"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "platform/device/XdgOpenLauncher.hpp"

namespace {

// Checks address opening at two levels. RecordingDevice puts a launcher that just records under a
// DesktopDevice, so filtering, logging and quitting run without starting a program. The device
// owns the launcher and the raw pointer is for looking at it, so launcher must stay declared
// before device, and the callback holds this, so an instance must stay in place. The opener tests
// run XdgOpenLauncher on a real script and wait for the file it writes.
struct RecordingDevice {
    platform::RecordingUrlLauncher* launcher = new platform::RecordingUrlLauncher;
    int quits = 0;
    platform::DesktopDevice device{std::unique_ptr<platform::UrlLauncher>(launcher), [this] { ++quits; }};
};

TEST(DesktopDeviceTest, AWebAddressIsHandedToTheOpener) {
    RecordingDevice d;
    EXPECT_TRUE(d.device.openURL("https://example.com/store"));
    EXPECT_EQ(d.launcher->launched, (std::vector<std::string>{"https://example.com/store"}));
    EXPECT_EQ(d.device.lastOpened(), "https://example.com/store");
}

TEST(DesktopDeviceTest, AnythingElseStartsNothingAndIsLogged) {
    RecordingDevice d;
    eng::LogCapture log;
    // The third would read as an option to a command-line program, and the last has a good scheme
    // and host but contains a space.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://a.example/x y"}) {
        EXPECT_FALSE(d.device.openURL(address)) << address;
    }
    EXPECT_TRUE(d.launcher->launched.empty());
    EXPECT_EQ(d.device.lastOpened(), "");
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.lines()[0], "Refused to open 'file:///etc/passwd': only http and https addresses are opened");
}

TEST(DesktopDeviceTest, QuittingEndsTheRun) {
    RecordingDevice d;
    EXPECT_FALSE(d.device.quitRequested());
    d.device.quit();
    EXPECT_TRUE(d.device.quitRequested());
    EXPECT_EQ(d.quits, 1);
}

struct OpenerTest : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("opener-test-" + std::to_string(::getpid()));
    std::filesystem::path program = dir / "opener";
    std::filesystem::path argsFile = dir / "args";

    void SetUp() override {
        std::filesystem::create_directories(dir);
        // The script writes its argument count and first argument to a temporary name and then
        // renames it. The rename makes the file appear complete, so waitForArgs cannot read it
        // half written.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << argsFile.string() << ".tmp'\nmv '"
                               << argsFile.string() << ".tmp' '" << argsFile.string() << "'\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string waitForArgs() {
        // Up to 500 waits of 10 ms give the script about five seconds. After that the file fails
        // to open and the result is empty, so the comparison fails instead of the test hanging.
        for (int i = 0; i < 500 && !std::filesystem::exists(argsFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(argsFile);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(OpenerTest, TheAddressReachesTheOpenerAsItsOneArgumentUninterpreted) {
    // In a shell, the semicolon or the $( ) would run touch, with ${IFS} standing in for the
    // space, and create one of the two files checked below.
    const std::string address = "https://example.com/;touch${IFS}" + (dir / "pwned").string() + "$(touch${IFS}" +
                                (dir / "pwned2").string() + ")&x='1'";
    platform::XdgOpenLauncher launcher(program.string());
    ASSERT_TRUE(launcher.launch(address));
    // The leading 1 is the argument count: the address was not split, and its quotes and ampersand
    // came through unchanged.
    EXPECT_EQ(waitForArgs(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
}

TEST_F(OpenerTest, AMissingOpenerIsReportedNotStarted) {
    eng::LogCapture log;
    platform::XdgOpenLauncher launcher("no-such-opener-program");
    EXPECT_FALSE(launcher.launch("https://example.com"));
    EXPECT_TRUE(log.contains("no-such-opener-program was not found"));
}

}  // namespace
