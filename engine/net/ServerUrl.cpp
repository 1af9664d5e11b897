/*
 * Splits a server address into scheme, host, port and base path, refusing it with a reason at the
 * first part that does not fit. Check works on views into the caller's text, cutting off the port
 * before it judges the host and then the path, and copies host and path into strings only after
 * both have passed.
 */
#include "engine/net/ServerUrl.h"

#include <charconv>

namespace eng {
namespace {

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsPathCharacter(char c) {
    // Printable ASCII without the characters that would start a query, a fragment or a user.
    return c > ' ' && c < 0x7f && c != '?' && c != '#' && c != '@' && c != '\\';
}

Error UrlRefused(std::string_view text, const std::string& reason) {
    // Appended piece by piece: GCC 12's optimiser warns falsely about "literal" + string.
    std::string message = "\"";
    message.append(text).append("\" is not a server address (").append(reason).append(")");
    return Error(message);
}

} // namespace

std::string ServerUrl::Origin() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

Result<ServerUrl> ServerUrl::Check(std::string_view text) {
    ServerUrl url;
    std::string_view rest = text;
    if (rest.starts_with("http://")) {
        url.scheme = "http";
        url.port = 80;
    } else if (rest.starts_with("https://")) {
        url.scheme = "https";
        url.port = 443;
    } else {
        return UrlRefused(text, "it should start with http:// or https://");
    }
    rest.remove_prefix(url.scheme.size() + 3);
    const std::size_t pathStart = rest.find('/');
    // Without a slash pathStart is npos, and substr then takes all that is left as the authority.
    std::string_view authority = rest.substr(0, pathStart);
    std::string_view path = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);

    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        const std::string_view digits = authority.substr(colon + 1);
        int port = 0;
        const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops quietly at the first non-digit: "80x" reads as 80, and only the check
        // on end refuses it. A number too big for int sets fault.
        if (digits.empty() || fault != std::errc() || end != digits.data() + digits.size() || port < 1 ||
            port > 65535) {
            return UrlRefused(text, "the port should be a number from 1 to 65535");
        }
        url.port = port;
        authority = authority.substr(0, colon);
    }
    if (authority.empty()) {
        return UrlRefused(text, "it names no host");
    }
    // The port is gone by now, so a colon or '@' still here, as in "user@host", is refused.
    for (const char c : authority) {
        if (!IsHostCharacter(c)) {
            return UrlRefused(text, "the host may hold only letters, digits, '-' and '.'");
        }
    }
    for (const char c : path) {
        if (!IsPathCharacter(c)) {
            return UrlRefused(text, "the path may not hold spaces, '?', '#', '@' or control characters");
        }
    }
    // "/game//" becomes "/game", and a lone "/" becomes empty.
    while (path.ends_with('/')) {
        path.remove_suffix(1);
    }
    url.host = std::string(authority);
    url.base = std::string(path);
    return url;
}

} // namespace eng
