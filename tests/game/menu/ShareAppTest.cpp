// Sharing makes the send-intent calls in order and, on the desktop, puts the text on the
// clipboard; a run without device services skips the share with a log line.
#include "game/menu/ShareApp.hpp"

#include <gtest/gtest.h>

#include "AdsTestGame.hpp"
#include "engine/core/Log.hpp"

namespace {

struct ShareAppTest : test::AdsTestGame {};

TEST_F(ShareAppTest, AShareMakesTheIntentCallsInOrder) {
    std::string clipboard;
    services->desktopDevice().android().setClipboardWriter([&](const std::string& t) { clipboard = t; });
    game::ShareApp::shareText(*runtime);
    const std::vector<std::string> expected = {
        "new android.content.Intent()",
        "android.content.Intent.ACTION_SEND",
        "#1.setAction(\"android.intent.action.SEND\")",
        "#1.setType(\"text/plain\")",
        "android.content.Intent.EXTRA_SUBJECT",
        "#1.putExtra(\"android.intent.extra.SUBJECT\", \"Subject\")",
        "android.content.Intent.EXTRA_TEXT",
        "#1.putExtra(\"android.intent.extra.TEXT\", \"https://store.example/game + Subject\")",
        "eng.android.GamePlayer.currentActivity",
        "#2.startActivity(#1)",
    };
    EXPECT_EQ(services->desktopDevice().android().calls(), expected);
    EXPECT_EQ(services->desktopDevice().shared(), 1);
    EXPECT_EQ(clipboard, "https://store.example/game + Subject");
}

TEST(ShareAppWithoutServicesTest, TheShareIsSkippedWithALogLine) {
    eng::TypeRegistry types;
    eng::Runtime runtime(types);
    eng::LogCapture log;
    game::ShareApp::shareText(runtime);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ShareApp: this run has no device services; share skipped"}));
}

}  // namespace
