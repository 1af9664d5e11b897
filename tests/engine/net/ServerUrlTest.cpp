/*
 * Runs ServerUrl::Check over addresses it must split into origin and base path, then over ones it
 * must refuse with a reason.
 */
#include "engine/net/ServerUrl.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(ServerUrlTest, ReadsSchemeHostPortAndBase) {
    struct Case {
        const char* text;
        const char* origin;
        const char* base;
    };
    // Origin spells out the port even when the text has none, taking 80 for http and 443 for
    // https. A trailing slash is dropped from the base, so "/game/" becomes "/game" and a lone "/"
    // becomes empty.
    const Case cases[] = {
        {"http://127.0.0.1:8090", "http://127.0.0.1:8090", ""},
        {"http://scores.example", "http://scores.example:80", ""},
        {"https://scores.example/", "https://scores.example:443", ""},
        {"https://scores.example:8443/game/", "https://scores.example:8443", "/game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<ServerUrl> url = ServerUrl::Check(c.text);
        ASSERT_TRUE(url) << url.Message();
        EXPECT_EQ(url->Origin(), c.origin);
        EXPECT_EQ(url->base, c.base);
    }
}

TEST(ServerUrlTest, RefusesWhatIsNoServerAddressSayingWhy) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // A port must fit in 16 bits, so 65536 is one too many, and 0 is refused as well. A colon with
    // nothing after it is an error and does not fall back to the scheme's port.
    const Case cases[] = {
        {"", "http:// or https://"},
        {"127.0.0.1:8090", "http:// or https://"},
        {"ftp://scores.example", "http:// or https://"},
        {"http://", "no host"},
        {"http://:8090", "no host"},
        {"http://host:0", "port"},
        {"http://host:65536", "port"},
        {"http://host:80x", "port"},
        {"http://host:", "port"},
        {"http://user@host", "host may hold only"},
        {"http://ho st", "host may hold only"},
        {"http://host/a b", "path may not"},
        {"http://host/?q=1", "path may not"},
        {"http://host/#top", "path may not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<ServerUrl> url = ServerUrl::Check(c.text);
        ASSERT_FALSE(url);
        EXPECT_NE(url.Message().find(c.reason), std::string::npos) << url.Message();
    }
}

} // namespace
} // namespace eng
