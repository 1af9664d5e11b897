/*
 * Checks which pages the score server lets read its answers, by sending real HTTP requests with an
 * Origin header to a server on loopback. One helper sends a request and copies the status and the
 * three CORS headers into a plain struct, which the tests compare. One test starts the server with
 * two allowed origins, the other with none. The status is checked along with the headers, since
 * the origin must not change it.
 */
#include "tests/server/ServerFixture.h"

namespace Torvik::Aeloria::Server::Testing {
namespace {

constexpr const char* kPage = "http://127.0.0.1:8080";

/// The CORS headers of an answer to `method` on `path` sent from a page of `origin`.
struct CorsAnswer {
    // Stays 0 when no answer arrives, so a failed connection cannot pass for an HTTP status.
    int status = 0;
    std::string allowOrigin;
    std::string allowMethods;
    std::string allowHeaders;
};

CorsAnswer AskFrom(TestServer& server, const std::string& method, const std::string& path,
                   const std::string& origin) {
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(30, 0);
    httplib::Headers headers{{"Origin", origin}};
    // A browser sends these two headers in the preflight for a cross-origin POST of JSON.
    if (method == "OPTIONS") {
        headers.emplace("Access-Control-Request-Method", "POST");
        headers.emplace("Access-Control-Request-Headers", "content-type");
    }
    // The POST body is a lone brace, which is not valid JSON, hence the 400 expected of it below.
    const httplib::Result result = method == "OPTIONS" ? client.Options(path, headers)
                                   : method == "POST"  ? client.Post(path, headers, "{", "application/json")
                                                       : client.Get(path, headers);
    CorsAnswer answer;
    if (result) {
        answer.status = result->status;
        answer.allowOrigin = result->get_header_value("Access-Control-Allow-Origin");
        answer.allowMethods = result->get_header_value("Access-Control-Allow-Methods");
        answer.allowHeaders = result->get_header_value("Access-Control-Allow-Headers");
    }
    return answer;
}

TEST(ScoreServer, OnlyAnAllowedOriginIsGivenTheCorsHeaders) {
    TestServer server({}, false, "cors", {kPage, "https://play.example"});
    const struct {
        const char* method;
        const char* path;
        int status;
    } requests[] = {
        {"OPTIONS", "/v1/runs", 204},
        {"GET", "/v1/health", 200},
        // A refusal must reach the page too, or it cannot show the reason.
        {"POST", "/v1/runs", 400},
        {"GET", "/v1/nowhere", 404},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(std::string(request.method) + " " + request.path);
        const CorsAnswer allowed = AskFrom(server, request.method, request.path, kPage);
        EXPECT_EQ(allowed.status, request.status);
        EXPECT_EQ(allowed.allowOrigin, kPage);
        EXPECT_EQ(allowed.allowMethods, "GET, POST, PUT, OPTIONS");
        EXPECT_EQ(allowed.allowHeaders, "Content-Type");
        // Matched exactly: another port, a look-alike host or a trailing slash is another origin.
        for (const char* other : {"http://127.0.0.1:8081", "http://127.0.0.1:8080.evil.example",
                                  "http://127.0.0.1:8080/", "null", ""}) {
            SCOPED_TRACE(other);
            // An origin off the list gets the same status and just lacks the headers; it is the
            // browser that then withholds the answer from the page.
            const CorsAnswer refused = AskFrom(server, request.method, request.path, other);
            EXPECT_EQ(refused.status, request.status);
            EXPECT_EQ(refused.allowOrigin, "");
            EXPECT_EQ(refused.allowMethods, "");
        }
    }
    // The second listed origin must come back as itself, not as the first of the list.
    EXPECT_EQ(AskFrom(server, "GET", "/v1/health", "https://play.example").allowOrigin,
              "https://play.example");
}

TEST(ScoreServer, WithoutAllowedOriginsNoCorsHeaderIsSent) {
    TestServer server({}, false, "nocors");
    const CorsAnswer preflight = AskFrom(server, "OPTIONS", "/v1/runs", kPage);
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.allowOrigin, "");
    EXPECT_EQ(AskFrom(server, "GET", "/v1/health", kPage).allowOrigin, "");
}

} // namespace
} // namespace Torvik::Aeloria::Server::Testing
