/*
 * Decodes and encodes UTF-8 by hand, one code point per call. Reading takes the length from the
 * lead byte, gathers six bits from each byte after it and then checks the value against that
 * length; writing picks the length from the size of the value.
 */
#include "engine/core/Utf8.h"

#include <cassert>

namespace eng {

char32_t Utf8::Next(std::string_view text, std::size_t& at) {
    assert(at < text.size() && "read past the end of a text");
    if (at >= text.size()) {
        return kReplacement;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 1;
    char32_t character = lead;
    // The smallest value that needs this many bytes; a smaller result is an overlong form.
    char32_t least = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07u;
        least = 0x10000;
    } else if (lead >= 0xE0) {
        // Leads F5 to FF come here too, as the branch above stops at F4; length 0 marks them as
        // malformed.
        length = lead <= 0xEF ? 3 : 0;
        character = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xC2) {
        length = 2;
        character = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0x80) {
        length = 0;
    }
    if (length == 0 || text.size() - at < static_cast<std::size_t>(length)) {
        ++at;
        return length == 1 ? character : kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto follow = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((follow & 0xC0u) != 0x80u) {
            // Steps over the lead alone, so the byte that broke the sequence is read afresh: E2 41
            // gives `kReplacement`, then "A".
            ++at;
            return kReplacement;
        }
        // For C3 A9 the lead leaves 0x03, and 0x03 << 6 | 0x29 gives 0xE9.
        character = (character << 6) | (follow & 0x3Fu);
    }
    // Overlong forms, UTF-16 surrogates and code points beyond Unicode are not characters.
    if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += static_cast<std::size_t>(length);
    return character;
}

void Utf8::Append(char32_t character, std::string& out) {
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        // U+1F600 becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

} // namespace eng
