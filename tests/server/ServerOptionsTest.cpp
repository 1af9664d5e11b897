/*
 * Checks the server's command line from two sides. Parse is called in process with argument lists,
 * and its options or its error string are compared with what is expected. The built server is then
 * run through the shell, to see that a refused flag also decides the exit code of the process.
 */
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace Torvik::Aeloria::Server {
namespace {

TEST(ServerOptions, ReadsEveryFlagInEitherForm) {
    std::string error;
    const ServerOptions options =
        ServerOptions::Parse({"--db", "postgresql://scores@db/aeloria", "--port=9000", "--content",
                              "/srv/content", "--workers", "4", "--behind-proxy", "--allow-origin",
                              "http://127.0.0.1:8080", "--allow-origin=https://play.example"},
                             error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(options.db, "postgresql://scores@db/aeloria");
    EXPECT_EQ(options.port, 9000);
    EXPECT_EQ(options.contentDir, "/srv/content");
    EXPECT_EQ(options.workers, 4);
    EXPECT_TRUE(options.behindProxy);
    EXPECT_EQ(options.allowedOrigins,
              (std::vector<std::string>{"http://127.0.0.1:8080", "https://play.example"}));
    // With no arguments the database falls back to its default.
    EXPECT_EQ(ServerOptions::Parse({}, error).db, "scores.sqlite");
}

TEST(ServerOptions, RefusesWhatItCannotUseWithTheReason) {
    // The reasons are fragments searched for in the error, so the wording around them may change.
    // "80x" begins with a usable port, which shows that the whole value has to be a number.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--verbose"}, "unknown option '--verbose'"},
        {{"--port"}, "--port needs a value"},
        {{"--port", "0"}, "from 1 to 65535"},
        {{"--port", "80x"}, "from 1 to 65535"},
        {{"--workers", "-1"}, "from 0 to 256"},
        {{"--db", ""}, "--db needs a value"},
        {{"--db", "a", "--db", "b"}, "given twice"},
        {{"scores.sqlite"}, "unknown option"},
        {{"--allow-origin", "*"}, "must be an origin"},
        {{"--allow-origin", "http://a:8080/"}, "must be an origin"},
        {{"--allow-origin", "a.example"}, "must be an origin"},
    };
    for (const auto& [arguments, reason] : cases) {
        SCOPED_TRACE(reason);
        std::string error;
        ServerOptions::Parse(arguments, error);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(ServerOptions, TheServerExitsWithTwoOnAWrongFlag) {
    const std::string command = std::string(AELORIA_SERVER) + " --port nine >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only
    // after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), ServerOptions::kUsageError);
}

} // namespace
} // namespace Torvik::Aeloria::Server
