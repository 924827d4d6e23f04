// The desktop's Android bridge: a plain-text send intent shares its text to the clipboard;
// what it does not emulate is refused with a clear error, and every call is recorded.
#include "platform/device/DesktopAndroidBridge.hpp"

#include <gtest/gtest.h>

namespace {

using platform::JavaObject;

// Builds Java-style objects through calls named by strings, then checks what the bridge makes of
// them: the shared count, the clipboard text and the record of calls. An intent gathers its
// action, type and text in separate calls, and the share happens when startActivity receives it on
// the current activity. The plain-text type alone is not enough without the send action.
TEST(DesktopAndroidBridgeTest, StartingASendIntentPutsItsTextOnTheClipboard) {
    platform::DesktopAndroidBridge bridge;
    std::string written;
    // The lambda writes to a local by reference, so that string has to outlive the calls on the
    // bridge.
    bridge.setClipboardWriter([&](const std::string& t) { written = t; });
    const JavaObject intent = bridge.newObject("android.content.Intent");
    bridge.call(intent, "setAction", {bridge.getStaticString("android.content.Intent", "ACTION_SEND")});
    bridge.call(intent, "setType", {std::string("text/plain")});
    bridge.call(intent, "putExtra", {bridge.getStaticString("android.content.Intent", "EXTRA_TEXT"), std::string("hello")});
    const JavaObject activity = bridge.getStaticObject(platform::AndroidBridge::PlayerClass, "currentActivity");
    EXPECT_EQ(bridge.shared(), 0);
    bridge.call(activity, "startActivity", {intent});
    EXPECT_EQ(bridge.shared(), 1);
    EXPECT_EQ(bridge.clipboard(), "hello");
    EXPECT_EQ(written, "hello");
}

TEST(DesktopAndroidBridgeTest, AnIntentThatIsNotAPlainTextSendSharesNothing) {
    platform::DesktopAndroidBridge bridge;
    const JavaObject intent = bridge.newObject("android.content.Intent");
    // The action is left out on purpose; startActivity accepts the intent without throwing but
    // leaves the clipboard empty.
    bridge.call(intent, "setType", {std::string("text/plain")});
    bridge.call(bridge.getStaticObject(platform::AndroidBridge::PlayerClass, "currentActivity"), "startActivity", {intent});
    EXPECT_EQ(bridge.shared(), 0);
    EXPECT_EQ(bridge.clipboard(), "");
}

TEST(DesktopAndroidBridgeTest, WhatIsNotEmulatedIsRefusedAndStillRecorded) {
    platform::DesktopAndroidBridge bridge;
    EXPECT_THROW(bridge.newObject("android.net.Uri"), std::runtime_error);
    EXPECT_THROW(bridge.getStaticString("android.content.Intent", "ACTION_VIEW"), std::runtime_error);
    EXPECT_THROW(bridge.getStaticObject("android.app.Activity", "currentActivity"), std::runtime_error);
    const JavaObject intent = bridge.newObject("android.content.Intent");
    EXPECT_THROW(bridge.call(intent, "putExtra", {std::string("only a key")}), std::runtime_error);
    EXPECT_THROW(bridge.call(JavaObject{}, "startActivity", {intent}), std::runtime_error);
    // Five refused calls and the one successful newObject between them make six, so a call has to
    // be recorded before it can throw.
    EXPECT_EQ(bridge.calls().size(), 6u);
    EXPECT_EQ(bridge.calls().front(), "new android.net.Uri()");
    // A default-constructed JavaObject is written as null, and an object argument as a number
    // rather than by its class.
    EXPECT_EQ(bridge.calls().back(), "null.startActivity(#1)");
}

}  // namespace
