#pragma once

#include "engine/net/HttpClient.h"
#include "engine/net/ServerUrl.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace httplib {
class Client;
}

namespace eng {

/// `HttpClient` on a desktop or phone: one worker thread sends the requests in turn with
/// cpp-httplib and hands the answers back for the game thread to deliver. Going away stops the
/// request under way (its socket is shut) and joins the worker, so quitting never waits out a
/// slow server.
class NativeHttpClient final : public HttpClient {
public:
    explicit NativeHttpClient(ServerUrl server);
    ~NativeHttpClient() override;
    NativeHttpClient(const NativeHttpClient&) = delete;
    NativeHttpClient& operator=(const NativeHttpClient&) = delete;

    void Send(Method method, const std::string& path, const std::string& body, OnAnswer onAnswer) override;
    void DeliverAnswers() override;
    std::size_t Outstanding() const override;
    bool WaitForAnswers(double seconds) override;

private:
    struct Request {
        Method method = Method::Get;
        std::string path;
        std::string body;
        OnAnswer onAnswer;
    };
    struct Answered {
        OnAnswer onAnswer;
        HttpAnswer answer;
    };

    void Work();
    HttpAnswer Perform(const Request& request);

    ServerUrl m_server;
    std::unique_ptr<httplib::Client> m_client;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Request> m_requests;
    std::vector<Answered> m_answers;
    /// Sent, and not yet delivered; game thread only.
    std::size_t m_outstanding = 0;
    bool m_stopping = false;
    /// The worker has left `Work`.
    std::atomic<bool> m_workerDone{false};
    std::thread m_worker;
};

} // namespace eng
