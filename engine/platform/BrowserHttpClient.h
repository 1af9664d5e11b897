#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/ServerUrl.h"

#include <deque>
#include <memory>
#include <vector>

namespace eng {

/// `HttpClient` in a browser page: emscripten's fetch, one request at a time, each bounded by the
/// client's time limits. The page's thread is never blocked: answers come back on it between
/// frames and are delivered at the next `DeliverAnswers`. A fetch still under way when the client
/// goes away finds it gone and is dropped.
class BrowserHttpClient final : public HttpClient {
public:
    explicit BrowserHttpClient(ServerUrl server);
    ~BrowserHttpClient() override;
    BrowserHttpClient(const BrowserHttpClient&) = delete;
    BrowserHttpClient& operator=(const BrowserHttpClient&) = delete;

    void Send(Method method, const std::string& path, const std::string& body, OnAnswer onAnswer) override;
    void DeliverAnswers() override;
    std::size_t Outstanding() const override;
    /// Cannot wait on the page's thread: delivers what has come, says whether anything is left, and
    /// from then on delivers each answer as it comes (the page's loop has stopped: no frame will).
    bool WaitForAnswers(double seconds) override;

    struct Request {
        Method method = Method::Get;
        std::string url;
        std::string body;
        OnAnswer onAnswer;
    };
    struct Answered {
        OnAnswer onAnswer;
        HttpAnswer answer;
    };
    /// What a fetch under way reports into; outlives the client while a fetch holds it.
    struct Inbox {
        std::vector<Answered> answers;
        bool busy = false;
        /// Set once the page's loop has stopped (`WaitForAnswers`): no frame will deliver answers
        /// any more, so each is delivered as it comes.
        BrowserHttpClient* deliverAtOnce = nullptr;
    };

private:
    void StartNext();

    ServerUrl m_server;
    std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
    std::deque<Request> m_requests;
    std::size_t m_outstanding = 0;
};

} // namespace eng
