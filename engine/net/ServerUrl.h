#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace eng {

/// The address of a server the game talks to: "http://host[:port][/base]" or the same with https.
struct ServerUrl {
    std::string scheme; ///< "http" or "https"
    std::string host;
    int port = 0;     ///< the scheme's default when the URL names none
    std::string base; ///< the path under which requests go, "" or "/game" (never a trailing "/")

    /// "scheme://host:port", for the HTTP client.
    std::string Origin() const;

    /// Reads `text`; refused, with the reason, for anything but an http or https URL with a host,
    /// an optional port from 1 to 65535 and an optional path, without user names, queries,
    /// fragments, spaces or control characters.
    [[nodiscard]] static Result<ServerUrl> Check(std::string_view text);
};

} // namespace eng
