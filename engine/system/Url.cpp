/*
 * Hands URLs to the system or to a replacement handler, escapes text for use inside a URL, and
 * reports the host name. OpenUrl consults the shared slot behind Opener on each call, so a handler
 * set through SetUrlOpener takes effect from the next call on.
 */
#include "engine/system/Url.h"

#include "engine/core/Log.h"

#include <SDL.h>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace eng {
namespace {

std::function<bool(const std::string&)>& Opener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

bool OpenUrl(const std::string& url) {
    if (Opener()) {
        return Opener()(url);
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("The system could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void SetUrlOpener(std::function<bool(const std::string&)> opener) {
    Opener() = std::move(opener);
}

// Works byte by byte, so a two-byte UTF-8 character becomes two escapes. A percent sign is escaped
// too unless keep lists it, so encoding twice turns a space into %20 and then %2520.
std::string PercentEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and give a bad index into
        // kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c) || keep.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string DeviceName() {
#if !defined(_WIN32)
    // The zeroed last byte is withheld from gethostname, so even a truncated name ends in a
    // terminator.
    char name[256] = {};
    if (::gethostname(name, sizeof(name) - 1) == 0 && name[0] != '\0') {
        return name;
    }
#endif
    return "Unknown";
}

} // namespace eng
