#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace eng::testing {

/// A small HTTP server on 127.0.0.1 at a free port, in a thread of its own, for tests that speak
/// to a score server: register handlers on `server` before `Start`.
class LoopbackResponder {
public:
    LoopbackResponder() {
        server.set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests; });
    }
    ~LoopbackResponder() { Stop(); }
    LoopbackResponder(const LoopbackResponder&) = delete;
    LoopbackResponder& operator=(const LoopbackResponder&) = delete;

    /// Listens; false when no port could be had.
    bool Start() {
        port = server.bind_to_any_port("127.0.0.1");
        if (port <= 0) {
            return false;
        }
        m_thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::yield();
        }
        return true;
    }
    void Stop() {
        if (m_thread.joinable()) {
            server.stop();
            m_thread.join();
        }
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    httplib::Server server;
    int port = 0;
    /// Requests answered so far.
    std::atomic<int> requests{0};

private:
    std::thread m_thread;
};

} // namespace eng::testing
