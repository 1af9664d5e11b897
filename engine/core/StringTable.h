#pragma once

#include "engine/core/Result.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One language's texts, named by their English form: a plain text maps to its translation, a
/// counted text (named by its English "other" form, "{n} Coins") to one translation per plural
/// form of the language ("one", "few", "many", "other"). Read from a document
///     { "code": "de", "language": "Deutsch", "texts": { "Play": "Spielen",
///       "{n} Coins": { "one": "{n} Münze", "other": "{n} Münzen" } } }
/// A translation whose placeholders ("{n}", "{name}") differ from its English name is left out
/// when read (a lost "{n}" would hide the number), and said so in `Dropped`.
class StringTable {
public:
    /// An empty table of `code`, speaking English throughout.
    explicit StringTable(std::string code = "en", std::string language = "English");

    /// Reads a table document; refused, with the entry at fault, when it is not one. `shownName`
    /// (the file's name) heads the message.
    [[nodiscard]] static Result<StringTable> Parse(std::string_view text, std::string_view shownName);

    [[nodiscard]] const std::string& Code() const { return m_code; }
    /// The language's name in the language itself ("Deutsch").
    [[nodiscard]] const std::string& Language() const { return m_language; }
    /// The translation of a plain text (or the "other" form of a counted one); null when missing.
    [[nodiscard]] const std::string* Find(std::string_view english) const;
    /// The `category` form of the counted text named `englishOther`, else its "other" form; null
    /// when the table lacks the text.
    [[nodiscard]] const std::string* FindForm(std::string_view englishOther, std::string_view category) const;
    /// Every text the table has, by English name.
    [[nodiscard]] std::vector<std::string> Keys() const;
    [[nodiscard]] bool IsEmpty() const { return m_plain.empty() && m_counted.empty(); }
    /// The texts left out on reading, each with the reason.
    [[nodiscard]] const std::vector<std::string>& Dropped() const { return m_dropped; }

    /// The placeholders of `text`: each "{name}" of letters, digits and '_'.
    [[nodiscard]] static std::set<std::string> Placeholders(std::string_view text);
    /// "" when `translation` may stand for `english` (the same placeholders; the "one" form may
    /// leave "{n}" out, as "Une pièce" does); else what differs.
    [[nodiscard]] static std::string PlaceholderFault(std::string_view english, std::string_view translation,
                                                      std::string_view category = "other");

    using Forms = std::map<std::string, std::string, std::less<>>;
    /// Puts a plain text in, for tables made in code.
    void SetText(std::string english, std::string translation);
    /// Puts a counted text in; `forms` must hold "other".
    void SetForms(std::string englishOther, Forms forms);

private:
    std::string m_code;
    std::string m_language;
    std::map<std::string, std::string, std::less<>> m_plain;
    std::map<std::string, Forms, std::less<>> m_counted;
    std::vector<std::string> m_dropped;
};

} // namespace eng
