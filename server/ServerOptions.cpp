/*
 * Turns the command line into a `ServerOptions`, starting from the struct's defaults and
 * overwriting only what is given. `Parse` walks the arguments once, splits "--flag=value" or takes
 * the next argument as the value, and hands numbers to `ReadWhole` and origins to
 * `AddAllowedOrigin`. The first problem fills `error` and ends the walk, so the options returned
 * beside a filled `error` are only partly read and `error` must be looked at first.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <set>

namespace Torvik::Aeloria::Server {
namespace {

// The whole text must be the number: for "80x" the parse stops at the "x", short of the end, and
// the answer is false. A number outside `low` to `high` is still written to `value` before it is
// refused, so "70000" for a port leaves 70000 there.
bool ReadWhole(const std::string& text, int low, int high, int& value) {
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    return fault == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

/// An origin is compared byte for byte with the request's, so only the form a browser sends is
/// taken: a scheme, a host and maybe a port, with no path and no trailing slash. "*" is refused:
/// the API is open to every page only by naming each one.
std::string AddAllowedOrigin(const std::string& origin, std::vector<std::string>& origins) {
    const bool schemed = origin.starts_with("http://") || origin.starts_with("https://");
    const std::size_t hostStart = origin.find("://") + 3;
    if (!schemed || origin.size() <= hostStart ||
        origin.find_first_of("/?#* ", hostStart) != std::string::npos) {
        return "--allow-origin must be an origin such as http://127.0.0.1:8080 (a scheme, a host and "
               "an optional port, nothing after), not '" +
               origin + "'";
    }
    origins.push_back(origin);
    return "";
}

} // namespace

std::string ServerOptions::Usage() {
    return "Usage: aeloria-server [--db FILE|postgresql://...] [--host ADDRESS] [--port N] [--content DIR]\n"
           "                      [--workers N] [--behind-proxy] [--allow-origin ORIGIN]... [--help]\n"
           "  --db        where the scores are kept: a SQLite file (default scores.sqlite) or a\n"
           "              PostgreSQL URL, which many servers may share\n"
           "  --host      the address to listen on (default 0.0.0.0)\n"
           "  --port      the port to listen on, 1 to 65535 (default 8090)\n"
           "  --content   the game's content folder (default: content beside the executable)\n"
           "  --workers   processes that play queued runs back, 0 to 256; 0 (the default) plays each\n"
           "              run back in the request that submits it\n"
           "  --behind-proxy  requests come through a proxy: a player's address is the last one\n"
           "              of X-Forwarded-For (without it the header is ignored)\n"
           "  --allow-origin  a browser page's origin (http://host:port) that may call the API; may\n"
           "              be given again for more (default: none, no CORS headers)\n"
           "  --help      this text\n"
           "Exit codes: 0 stopped by a signal, 1 cannot start (database, content, port), 2 bad command "
           "line.\n";
}

ServerOptions ServerOptions::Parse(const std::vector<std::string>& arguments, std::string& error) {
    ServerOptions options;
    error.clear();
    std::set<std::string> seen;
    for (std::size_t index = 0; index < arguments.size() && error.empty(); ++index) {
        std::string flag = arguments[index];
        std::string value;
        bool hasValue = false;
        if (const std::size_t equals = flag.find('=');
            flag.starts_with("--") && equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
            hasValue = true;
        }
        if (flag == "--help" || flag == "--behind-proxy") {
            if (hasValue) {
                error = flag + " takes no value";
                break;
            }
            (flag == "--help" ? options.showHelp : options.behindProxy) = true;
            continue;
        }
        if (flag != "--db" && flag != "--host" && flag != "--port" && flag != "--content" &&
            flag != "--workers" && flag != "--allow-origin") {
            error = "unknown option '" + flag + "'";
            break;
        }
        // Only `--allow-origin` adds to a list; a second value for one of the others would
        // silently replace the first.
        if (flag != "--allow-origin" && !seen.insert(flag).second) {
            error = flag + " is given twice";
            break;
        }
        if (!hasValue) {
            if (index + 1 >= arguments.size()) {
                error = flag + " needs a value";
                break;
            }
            value = arguments[++index];
        }
        if (flag == "--port" && !ReadWhole(value, 1, 65535, options.port)) {
            error = "--port must be a whole number from 1 to 65535, not '" + value + "'";
        } else if (flag == "--workers" && !ReadWhole(value, 0, kMaxWorkers, options.workers)) {
            error = "--workers must be a whole number from 0 to " + std::to_string(kMaxWorkers) + ", not '" +
                    value + "'";
        } else if (value.empty()) {
            // Reached by "--db=" or an empty argument. An empty `--port` or `--workers` has
            // already failed as a number above.
            error = flag + " needs a value";
        } else if (flag == "--db") {
            options.db = value;
        } else if (flag == "--host") {
            options.host = value;
        } else if (flag == "--content") {
            options.contentDir = value;
        } else if (flag == "--allow-origin") {
            error = AddAllowedOrigin(value, options.allowedOrigins);
        }
    }
    return options;
}

} // namespace Torvik::Aeloria::Server
