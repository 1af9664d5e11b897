#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Torvik::Aeloria {

/// Bytes as text a JSON string holds without escapes: the standard alphabet (RFC 4648), with
/// padding.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    /// The bytes of `text`; nothing for text that is not exactly what `Encode` writes (a length
    /// that is not a multiple of four, a letter outside the alphabet, padding before the end).
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace Torvik::Aeloria
