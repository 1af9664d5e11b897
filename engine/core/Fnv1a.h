#pragma once

#include <cstdint>
#include <string_view>

namespace eng {

/// The 64-bit FNV-1a hash: quick, and the same on every compiler and platform, so it can name a
/// file's text or derive a seed that must agree everywhere. It tells texts apart; it proves
/// nothing against someone who means to forge one.
class Fnv1a {
public:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    /// Adds `bytes` to the hash.
    constexpr void Add(std::string_view bytes) {
        for (const char byte : bytes) {
            AddByte(static_cast<unsigned char>(byte));
        }
    }
    constexpr void AddByte(std::uint8_t byte) { m_hash = (m_hash ^ byte) * kPrime; }
    constexpr std::uint64_t Value() const { return m_hash; }

    /// The hash of `bytes` alone.
    static constexpr std::uint64_t Of(std::string_view bytes) {
        Fnv1a hash;
        hash.Add(bytes);
        return hash.Value();
    }

private:
    std::uint64_t m_hash = kOffset;
};

} // namespace eng
