/*
 * Turns the command line into options and either prints the usage or hands control to the server,
 * whose result becomes the exit status.
 */
#include "server/ServerMain.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char** argv) {
    using Torvik::Aeloria::Server::ServerMain;
    using Torvik::Aeloria::Server::ServerOptions;
    std::string error;
    const ServerOptions options =
        ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::fprintf(stderr, "aeloria-server: %s\n%s", error.c_str(), ServerOptions::Usage().c_str());
        return ServerOptions::kUsageError;
    }
    if (options.showHelp) {
        std::fputs(ServerOptions::Usage().c_str(), stdout);
        return 0;
    }
    std::error_code failed;
    // Follows Linux's link to the running executable, so the folder passed on does not depend on
    // the working directory unless the lookup fails.
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", failed);
    return ServerMain::Run(options, failed ? std::filesystem::path(".") : program.parent_path());
}
