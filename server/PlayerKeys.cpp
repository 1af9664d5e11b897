/*
 * Draws random ids and secrets, hashes text and compares hashes. Bytes from the system or from
 * OpenSSL leave here as lower-case hex, two characters a byte, and a failing source throws instead
 * of returning a weaker value.
 */
#include "server/PlayerKeys.h"

#include <openssl/evp.h>

#include <array>
#include <cerrno>
#include <stdexcept>
#include <sys/random.h>
#include <vector>

namespace Torvik::Aeloria::Server {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t index = 0; index < count; ++index) {
        // High half first: the byte a7 becomes "a7".
        text.push_back(kDigits[bytes[index] >> 4]);
        text.push_back(kDigits[bytes[index] & 0x0f]);
    }
    return text;
}

} // namespace

std::string PlayerKeys::RandomHex(std::size_t bytes) {
    std::vector<unsigned char> drawn(bytes);
    std::size_t filled = 0;
    while (filled < bytes) {
        // The call may give fewer bytes than asked or be interrupted by a signal, so the loop asks
        // again for just the remainder.
        const ssize_t got = getrandom(drawn.data() + filled, bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("the system's random source gave nothing");
        }
        filled += static_cast<std::size_t>(got);
    }
    return Hex(drawn.data(), drawn.size());
}

std::string PlayerKeys::Sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    // The buffer fits the largest digest; `length` cuts it to SHA-256's 32 bytes, 64 characters.
    return Hex(digest.data(), length);
}

bool PlayerKeys::SameHash(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t index = 0; index < a.size(); ++index) {
        // Differences are gathered over the full length; returning at the first one would let the
        // time tell its position.
        difference |= static_cast<unsigned char>(a[index] ^ b[index]);
    }
    return difference == 0;
}

} // namespace Torvik::Aeloria::Server
