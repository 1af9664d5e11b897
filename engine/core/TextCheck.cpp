#include "engine/core/TextCheck.h"

#include <cstdint>

namespace eng {
namespace {

/// The length of the UTF-8 sequence starting at `at` (1 to 4), or 0 when no valid one starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    // The range of the second byte is narrower after some leads: that is what rules out overlong
    // forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4).
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

/// The byte offset of the first fault, or `text.size()` when there is none.
std::size_t FirstFault(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = text[at] == '\0' ? 0 : SequenceLength(text, at);
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return text.size();
}

} // namespace

std::string TextCheck::Fault(std::string_view text) {
    const std::size_t at = FirstFault(text);
    if (at == text.size()) {
        return "";
    }
    const char* what = text[at] == '\0' ? "a NUL byte" : "bytes that are not UTF-8";
    return std::string(what) + " at byte offset " + std::to_string(at);
}

} // namespace eng
