/*
 * Turns bytes into Base64 text and back, moving three bytes or four letters at a time through a
 * 24-bit group. Both directions rest on `kAlphabet`: `Encode` indexes it, and `Decode` reads the
 * reverse table built from it at compile time.
 */
#include "game/replay/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace Torvik::Aeloria {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotALetter = -1;

constexpr std::array<std::int8_t, 256> MakeValues() {
    std::array<std::int8_t, 256> values{};
    values.fill(kNotALetter);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast matters because plain `char` may be signed, and a negative index would miss the
        // table.
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}

constexpr std::array<std::int8_t, 256> kValues = MakeValues();

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 letters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u;
            group = (group << 8) | byte;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // `count` bytes fill `count + 1` letters and `=` takes the rest. The single byte 0x4D
            // makes the group 0x4D0000, whose top indices 19 and 16 give "TQ==".
            text.push_back(k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 0x3Fu] : '=');
        }
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be padded, and then only at its end.
        const std::size_t padding =
            last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Counted padding adds zero bits without a lookup. Any other `=` is looked up, is not
            // in the alphabet, and fails the whole text.
            const std::int8_t value = k < 4 - padding ? kValues[static_cast<unsigned char>(text[i + k])] : 0;
            if (value == kNotALetter) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Each padding sign drops one byte: "TQ==" has two, so only 0x4D comes out.
        for (std::size_t k = 0; k < 3 - padding; ++k) {
            bytes.push_back(static_cast<char>((group >> (16 - 8 * k)) & 0xFFu));
        }
    }
    return bytes;
}

} // namespace Torvik::Aeloria
