#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Torvik::Aeloria::Server {

/// Ids and secrets for players without accounts. Drawn from the operating system's random source
/// (`getrandom`), never from the game's seeded streams, which anyone with a replay can repeat.
class PlayerKeys {
public:
    /// Bytes of a player's secret: 256 bits.
    static constexpr std::size_t kSecretBytes = 32;
    /// Bytes of a player's or a run's id: 128 bits, too many to guess one.
    static constexpr std::size_t kIdBytes = 16;

    /// `bytes` random bytes as lower-case hex. Throws `std::runtime_error` when the system has no
    /// random source to give.
    static std::string RandomHex(std::size_t bytes);
    static std::string NewSecret() { return RandomHex(kSecretBytes); }
    static std::string NewId() { return RandomHex(kIdBytes); }
    /// Lower-case hex SHA-256 of `text`: what is stored of a secret, and a replay's digest.
    static std::string Sha256Hex(std::string_view text);
    /// Compares two hashes in a time that does not depend on where they differ.
    static bool SameHash(std::string_view a, std::string_view b);
};

} // namespace Torvik::Aeloria::Server
