// Which addresses count as web addresses, and how refused ones appear in a log line.
#include "platform/device/WebAddress.hpp"

#include <gtest/gtest.h>

namespace {

TEST(WebAddressTest, OnlyHttpAndHttpsAddressesWithAHostPass) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/path#top", true},
        {"https://user@example.com:8080/", true},
        {"https://example.com/;touch${IFS}x", true},  // odd but harmless: it never meets a shell
        {"", false},
        {"example.com", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example.game", false},
        {"-https://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:80/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::isWebAddress(c.address), c.accepted) << "'" << c.address << "'";
}

TEST(WebAddressTest, APrintableAddressHasNoControlCharactersAndIsCut) {
    // The newline and the escape character each become one question mark, so the length is kept.
    EXPECT_EQ(platform::printableAddress("a\nb\x1b"), "a?b?");
    const std::string longOne(500, 'x');
    // 500 characters are cut to 200 and three dots are added, 203 in all.
    EXPECT_EQ(platform::printableAddress(longOne), std::string(200, 'x') + "...");
}

}  // namespace
