#include "server/ScoreServer.h"

#include <httplib.h>

#include <algorithm>
#include <string_view>

namespace Torvik::Aeloria::Server {
namespace {

void Answer(const ApiReply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (reply.retryAfter > 0) {
        response.set_header("Retry-After", std::to_string(reply.retryAfter));
    }
    response.set_content(reply.raw.empty() ? reply.body.dump() : reply.raw,
                         "application/json; charset=utf-8");
}

/// The address a proxy in front of the server saw: the last one of X-Forwarded-For.
std::string ForwardedAddress(const httplib::Request& request) {
    const std::string addresses = request.get_header_value("X-Forwarded-For");
    const std::size_t comma = addresses.rfind(',');
    const std::string_view last =
        std::string_view(addresses).substr(comma == std::string::npos ? 0 : comma + 1);
    const std::size_t first = last.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return request.remote_addr;
    }
    return std::string(last.substr(first, last.find_last_not_of(' ') - first + 1));
}

ApiRequest Request(const httplib::Request& request, bool behindProxy) {
    ApiRequest asked{request.method,
                     request.path,
                     {},
                     request.body,
                     behindProxy ? ForwardedAddress(request) : request.remote_addr};
    for (const auto& [key, value] : request.params) {
        asked.query.emplace(key, value);
    }
    return asked;
}

} // namespace

ScoreServer::ScoreServer(ScoreApi& api, std::size_t maxBodyBytes, bool behindProxy,
                         std::vector<std::string> allowedOrigins)
    : m_api(api), m_behindProxy(behindProxy), m_allowedOrigins(std::move(allowedOrigins)),
      m_http(std::make_unique<httplib::Server>()) {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Answer(m_api.Handle(Request(request, m_behindProxy)), response);
    };
    for (const char* pattern : {R"(/.*)"}) {
        m_http->Get(pattern, handle);
        m_http->Post(pattern, handle);
        m_http->Put(pattern, handle);
        m_http->Delete(pattern, handle);
        // A browser asks before a POST or PUT with a JSON body; the answer's headers decide.
        m_http->Options(pattern,
                        [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    }
    // After the routing, so that every answer, the library's own errors among them, carries them.
    m_http->set_post_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        AllowOrigin(request, response);
    });
    // One byte past the limit reaches the API, which names the limit; beyond that the library
    // refuses it before reading it all.
    m_http->set_payload_max_length(maxBodyBytes + 1);
    // What the library answers itself (a body too large, a method it does not route) is JSON too.
    m_http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) {
            return;
        }
        const std::string reason = response.status == 413   ? "the request is too large"
                                   : response.status == 400 ? "the request is malformed"
                                                            : "no such address";
        response.set_content(nlohmann::json{{"error", reason}}.dump(), "application/json; charset=utf-8");
    });
}

ScoreServer::~ScoreServer() {
    Stop();
}

void ScoreServer::AllowOrigin(const httplib::Request& request, httplib::Response& response) const {
    if (m_allowedOrigins.empty()) {
        return;
    }
    // Caches must not hand one page's answer to another.
    response.set_header("Vary", "Origin");
    const std::string origin = request.get_header_value("Origin");
    if (std::find(m_allowedOrigins.begin(), m_allowedOrigins.end(), origin) == m_allowedOrigins.end()) {
        return;
    }
    response.set_header("Access-Control-Allow-Origin", origin);
    response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
    response.set_header("Access-Control-Allow-Headers", "Content-Type");
    response.set_header("Access-Control-Expose-Headers", "Retry-After");
    response.set_header("Access-Control-Max-Age", "600");
}

int ScoreServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        return m_http->bind_to_any_port(host);
    }
    return m_http->bind_to_port(host, port) ? port : -1;
}

bool ScoreServer::Listen() {
    return m_http->listen_after_bind();
}

void ScoreServer::Stop() {
    m_http->stop();
}

bool ScoreServer::IsRunning() const {
    return m_http->is_running();
}

} // namespace Torvik::Aeloria::Server
