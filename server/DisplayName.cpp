/*
 * Decides whether a player's name may be shown, and gives the first reason against it. `Load`
 * folds each line of a word file into a blocked word. `Check` decodes the name character by
 * character, then tests its length, its ends and last the blocked words. Names and blocked words
 * go through the same folding, which is what makes them comparable.
 */
#include "server/DisplayName.h"

#include "engine/core/TextCheck.h"
#include "engine/core/Tr.h"

#include <clocale>
#include <cwctype>
#include <fstream>
#include <locale.h>

namespace Torvik::Aeloria::Server {
namespace {

/// Decodes one UTF-8 character at `at` (the text is already known to be UTF-8).
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte. For the bytes c3 a9 the length is 2 and
    // the mask 1f, which leaves 3; the loop then makes (3 << 6) | 29 = e9, the letter é.
    char32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t index = 1; index < length && at + index < text.size(); ++index) {
        code = (code << 6) | (static_cast<unsigned char>(text[at + index]) & 0x3f);
    }
    at += length;
    return code;
}

/// The character classes of every script, from the C library's Unicode tables; without them only
/// ASCII letters and digits pass.
locale_t UnicodeClasses() {
    // Made once, on first use, and passed to each test, so the process's own locale stays
    // unchanged.
    static const locale_t classes = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return classes;
}

bool IsLetterOrDigit(char32_t code) {
    if (code < 0x80) {
        return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
    }
    const locale_t classes = UnicodeClasses();
    return classes && iswalnum_l(static_cast<wint_t>(code), classes);
}

// Besides the ASCII and C1 controls, these are line and paragraph separators, zero-width
// characters, direction marks and the byte order mark: invisible, but able to make two names look
// alike or reorder the text around them.
bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7f && code < 0xa0) || code == 0x2028 || code == 0x2029 ||
           (code >= 0x200b && code <= 0x200f) || (code >= 0x202a && code <= 0x202e) ||
           (code >= 0x2066 && code <= 0x2069) || code == 0xfeff;
}

bool IsSeparator(char32_t code) {
    return code == ' ' || code == '_' || code == '-' || code == '.';
}

/// Lower-case ASCII letters and digits of `text`, other characters kept, separators dropped.
std::string Folded(std::string_view text) {
    std::string folded;
    // Going byte by byte cannot damage other scripts: in UTF-8 the bytes of a longer character are
    // all 0x80 or above, so they match neither test and are copied.
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            folded.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if (!IsSeparator(static_cast<unsigned char>(c))) {
            folded.push_back(c);
        }
    }
    return folded;
}

} // namespace

eng::Result<DisplayName> DisplayName::Load(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        return eng::Error(path.string(), "cannot be read");
    }
    std::vector<std::string> words;
    std::string line;
    while (std::getline(file, line)) {
        line = line.substr(0, line.find('#'));
        // Blank and comment-only lines fold to nothing and must be skipped, since an empty word
        // would be found in every name.
        if (std::string word = Folded(line); !word.empty()) {
            words.push_back(std::move(word));
        }
    }
    return DisplayName(std::move(words));
}

eng::Check DisplayName::Check(std::string_view name) const {
    // Comes first because `NextCharacter` takes valid UTF-8 for granted.
    if (!eng::TextCheck::Fault(name).empty()) {
        return eng::Error(eng::Tr("The name has characters that cannot be shown."));
    }
    std::size_t characters = 0;
    // Counts decoded characters, not bytes: three Cyrillic letters take six bytes and count as 3.
    for (std::size_t at = 0; at < name.size(); ++characters) {
        const char32_t code = NextCharacter(name, at);
        if (IsControl(code)) {
            return eng::Error(eng::Tr("The name has characters that cannot be shown."));
        }
        if (!IsLetterOrDigit(code) && !IsSeparator(code)) {
            return eng::Error(eng::Tr("Use only letters, digits, spaces and _ - ."));
        }
    }
    if (characters < kMinCharacters || characters > kMaxCharacters) {
        return eng::Error(eng::Tr("A name has 3 to 16 characters."));
    }
    // The length check above guarantees that there is a first and a last character to read.
    if (name.front() == ' ' || name.back() == ' ') {
        return eng::Error(eng::Tr("A name cannot start or end with a space."));
    }
    if (HasBlockedWord(name)) {
        return eng::Error(eng::Tr("Please choose another name."));
    }
    return {};
}

bool DisplayName::HasBlockedWord(std::string_view name) const {
    // With the separators gone, a word is also found across them: "crab adder" folds to
    // "crabadder", which holds "bad".
    const std::string folded = Folded(name);
    for (const std::string& word : m_blocked) {
        if (folded.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Torvik::Aeloria::Server
