#pragma once

#include <string>
#include <vector>

namespace Torvik::Aeloria::Server {

/// What `aeloria-server`'s command line asked for.
struct ServerOptions {
    static constexpr int kUsageError = 2;
    static constexpr int kMaxWorkers = 256;

    /// A SQLite file, or a "postgresql://" URL.
    std::string db = "scores.sqlite";
    std::string host = "0.0.0.0";
    int port = 8090;
    /// Empty: the content folder beside the executable.
    std::string contentDir;
    /// Processes that take queued runs from the database and play them back; 0 plays each run back
    /// in the request that submits it.
    int workers = 0;
    /// Requests come through a proxy: their address is the last of X-Forwarded-For.
    bool behindProxy = false;
    /// The browser origins (scheme, host and port, as a page's `Origin` header gives them) whose
    /// pages may call the API; none answers no CORS headers at all.
    std::vector<std::string> allowedOrigins;
    bool showHelp = false;

    /// Reads `arguments` (without the program's name). `error` gets the reason for a command line
    /// that cannot be used, "" otherwise.
    static ServerOptions Parse(const std::vector<std::string>& arguments, std::string& error);
    static std::string Usage();
};

} // namespace Torvik::Aeloria::Server
