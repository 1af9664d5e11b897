#pragma once

#include "server/ServerOptions.h"

#include <filesystem>

namespace Torvik::Aeloria::Server {

/// The server's life: opens the database (creating or migrating its schema), starts the worker
/// processes, answers HTTP until SIGTERM, SIGINT or SIGHUP, then stops the workers. Messages go
/// to stderr; a player's secret never does.
class ServerMain {
public:
    /// 0 after a signal, 1 when the server cannot start. `programDir` holds the default content.
    static int Run(const ServerOptions& options, const std::filesystem::path& programDir);

private:
    /// One worker process's loop: takes queued runs and plays them back until told to stop.
    [[noreturn]] static void RunWorker(const ServerOptions& options, const std::filesystem::path& contentDir,
                                       int index);
};

} // namespace Torvik::Aeloria::Server
