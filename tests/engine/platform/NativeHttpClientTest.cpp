/*
 * Runs an HTTP client against a server in the same process, on a loopback port chosen at start, so
 * the cases need no outside network. A case starts the responder, sends requests with callbacks
 * and then calls WaitForAnswers, which is where the callbacks run and fill the test's locals.
 * Besides plain answers, the cases cover a port where nobody listens any more and a client
 * destroyed while its request is still pending.
 */
#include "engine/platform/NativeHttpClient.h"

#include "engine/platform/LoopbackResponder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

namespace eng {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Takes the value without looking at the check's outcome, so the text has to be an address the
// check accepts, such as the responder's own.
ServerUrl UrlOf(const std::string& text) {
    return ServerUrl::Check(text).Value();
}

TEST(NativeHttpClientTest, AnswersComeInOrderOnlyWhenDelivered) {
    testing::LoopbackResponder responder;
    responder.server.Post("/v1/echo", [](const httplib::Request& request, httplib::Response& response) {
        response.status = 202;
        response.set_header("Retry-After", "7");
        response.set_content(request.body, "application/json");
    });
    responder.server.Get("/v1/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content(R"({"error":"no such run"})", "application/json");
    });
    ASSERT_TRUE(responder.Start());
    NativeHttpClient client(UrlOf(responder.Url()));
    std::vector<HttpAnswer> answers;
    client.Send(HttpClient::Method::Post, "/v1/echo", R"({"n":1})",
                [&answers](const HttpAnswer& answer) { answers.push_back(answer); });
    client.Send(HttpClient::Method::Get, "/v1/missing", "",
                [&answers](const HttpAnswer& answer) { answers.push_back(answer); });
    // Nothing is called from inside a send, nor from the worker: only where the game delivers.
    EXPECT_TRUE(answers.empty());
    // The count has to be 2 however fast the worker is, so a request stays outstanding until its
    // answer is delivered, not merely until it has arrived.
    EXPECT_EQ(client.Outstanding(), 2u);
    ASSERT_TRUE(client.WaitForAnswers(5.0));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].status, 202);
    EXPECT_EQ(answers[0].body, R"({"n":1})");
    // The header's text "7" arrives as the number 7; the second answer has no such header and
    // reports -1, which can't be mistaken for a wait of 0 s.
    EXPECT_EQ(answers[0].retryAfterSeconds, 7);
    EXPECT_EQ(answers[1].status, 404);
    EXPECT_EQ(answers[1].retryAfterSeconds, -1);
    EXPECT_EQ(client.Outstanding(), 0u);
}

TEST(NativeHttpClientTest, NoServerListeningIsAFailedAnswerNotAHang) {
    testing::LoopbackResponder responder;
    ASSERT_TRUE(responder.Start());
    const std::string url = responder.Url();
    responder.Stop();
    NativeHttpClient client(UrlOf(url));
    HttpAnswer heard;
    // A failed request reports status 0, so starting from -1 shows that the callback really ran.
    heard.status = -1;
    client.Send(HttpClient::Method::Get, "/v1/health", "",
                [&heard](const HttpAnswer& answer) { heard = answer; });
    // One second more than the connect limit, so that even an attempt that uses up its whole limit
    // is delivered within the wait.
    ASSERT_TRUE(client.WaitForAnswers(HttpClient::kConnectSeconds + 1.0));
    EXPECT_EQ(heard.status, 0);
    EXPECT_FALSE(heard.Answered());
    EXPECT_FALSE(heard.failure.empty());
}

TEST(NativeHttpClientTest, TheWaitIsBoundedAndGoingAwayStopsASlowRequest) {
    testing::LoopbackResponder responder;
    // Answers after 5 s, or as soon as the test has seen what it needs.
    std::atomic<bool> released{false};
    responder.server.Get("/v1/slow", [&released](const httplib::Request&, httplib::Response& response) {
        const SteadyClock::time_point until = SteadyClock::now() + std::chrono::seconds(5);
        while (!released && SteadyClock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        response.set_content("{}", "application/json");
    });
    ASSERT_TRUE(responder.Start());
    bool called = false;
    const SteadyClock::time_point start = SteadyClock::now();
    {
        // The inner scope puts the client's destructor inside the timed stretch, with the request
        // still unanswered.
        NativeHttpClient client(UrlOf(responder.Url()));
        client.Send(HttpClient::Method::Get, "/v1/slow", "", [&called](const HttpAnswer&) { called = true; });
        EXPECT_FALSE(client.WaitForAnswers(0.3));
        EXPECT_EQ(client.Outstanding(), 1u);
    }
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    released = true;
    EXPECT_FALSE(called);
    // About 0.3 s goes to the wait; a destructor that sat out the handler would bring the total to
    // about 5 s.
    EXPECT_LT(seconds, 2.0);
}

} // namespace
} // namespace eng
