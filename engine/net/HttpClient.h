#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace eng {

/// What a request came back with. `status` 0 means no answer at all: the server could not be
/// reached, or did not answer within the client's time bound.
struct HttpAnswer {
    int status = 0;
    std::string body;
    /// Why there was no answer (status 0): for the log, never for the player.
    std::string failure;
    /// Seconds the server asked to wait before the next request (`Retry-After`), or -1.
    int retryAfterSeconds = -1;

    bool Answered() const { return status != 0; }
};

/// JSON over HTTP to one server, never blocking a frame: a request is handed over at once and
/// its answer is delivered later, on the game thread, by `DeliverAnswers`. Each request is bounded
/// in time (`kConnectSeconds`, `kAnswerSeconds`), so a dead server costs a failed answer, never a
/// hang. Requests go out one after another, in the order sent.
class HttpClient {
public:
    enum class Method { Get, Post, Put };
    using OnAnswer = std::function<void(const HttpAnswer&)>;

    /// Longest wait for a connection, seconds.
    static constexpr int kConnectSeconds = 3;
    /// Longest wait for an answer once connected (and for the body to go out), seconds.
    static constexpr int kAnswerSeconds = 5;

    virtual ~HttpClient() = default;

    /// Sends `body` (JSON; empty for none) to `path` ("/v1/runs") under the server's base URL.
    /// `onAnswer` is called from a later `DeliverAnswers` or `WaitForAnswers`, never from inside
    /// this call; it is dropped unheard when the client goes away first.
    virtual void Send(Method method, const std::string& path, const std::string& body, OnAnswer onAnswer) = 0;
    /// Calls the callbacks of the answers that have come since the last call. Game thread; once a
    /// frame.
    virtual void DeliverAnswers() = 0;
    /// Requests sent whose callbacks have not been called yet.
    virtual std::size_t Outstanding() const = 0;
    /// Waits at most `seconds` of real time for every outstanding request, delivering answers as
    /// they come; true when none is left. For the quit only: it blocks the game thread. A platform
    /// that cannot wait (a browser page) delivers what has come and returns at once.
    virtual bool WaitForAnswers(double seconds) = 0;

    /// The platform's client for the server at `baseUrl` (checked with `ServerUrl::Check`). Never
    /// call it without a server: no client exists then, so nothing touches the network.
    static std::unique_ptr<HttpClient> Make(const std::string& baseUrl);
};

} // namespace eng
