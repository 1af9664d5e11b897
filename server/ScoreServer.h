#pragma once

#include "server/ScoreApi.h"

#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace Torvik::Aeloria::Server {

/// The score API over HTTP (cpp-httplib), on a pool of request threads.
class ScoreServer {
public:
    /// `api` must outlive the server. With `behindProxy` a request's address is the last one its
    /// X-Forwarded-For header names (the one the proxy saw), so that the per-address limit counts
    /// players rather than the proxy; without it the header is ignored, as anyone can write it.
    /// A request whose `Origin` is one of `allowedOrigins` exactly is answered with the CORS headers
    /// that let that page read the answer; any other origin gets none, so its browser hides it.
    ScoreServer(ScoreApi& api, std::size_t maxBodyBytes, bool behindProxy = false,
                std::vector<std::string> allowedOrigins = {});
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    /// Binds `host`:`port` (0: any free port); the port bound, or -1 when it cannot be bound.
    int Bind(const std::string& host, int port);
    /// Answers requests until `Stop`; call after `Bind`. Blocks the calling thread.
    bool Listen();
    /// Legal from any thread, a signal handler's excepted.
    void Stop();
    /// True once `Listen` is answering.
    bool IsRunning() const;

private:
    void AllowOrigin(const httplib::Request& request, httplib::Response& response) const;

    ScoreApi& m_api;
    bool m_behindProxy = false;
    std::vector<std::string> m_allowedOrigins;
    std::unique_ptr<httplib::Server> m_http;
};

} // namespace Torvik::Aeloria::Server
