#pragma once

#include "engine/net/HttpClient.h"

#include <deque>
#include <string>
#include <vector>

namespace Torvik::Aeloria::testing {

/// An `HttpClient` whose requests wait until the test answers them, one at a time, in order.
class ScriptedHttpClient final : public eng::HttpClient {
public:
    struct Sent {
        Method method;
        std::string path;
        std::string body;
        OnAnswer onAnswer;
    };

    void Send(Method method, const std::string& path, const std::string& body, OnAnswer onAnswer) override {
        pending.push_back({method, path, body, std::move(onAnswer)});
        sentPaths.push_back(path);
    }
    void DeliverAnswers() override {}
    std::size_t Outstanding() const override { return pending.size(); }
    bool WaitForAnswers(double) override { return pending.empty(); }

    /// Answers the oldest request with `status` and `body`; returns what it was.
    Sent Answer(int status, const std::string& body = "{}", int retryAfter = -1) {
        Sent sent = std::move(pending.front());
        pending.pop_front();
        eng::HttpAnswer answer;
        answer.status = status;
        answer.body = body;
        answer.retryAfterSeconds = retryAfter;
        if (status == 0) {
            answer.failure = "Connection";
        }
        sent.onAnswer(answer);
        return sent;
    }

    std::deque<Sent> pending;
    std::vector<std::string> sentPaths;
};

} // namespace Torvik::Aeloria::testing
