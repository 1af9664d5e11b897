/*
 * Reads a translation table from JSON and looks texts up by their English original. `Parse` checks
 * the document's shape and hands each entry to a helper that stores it either as a plain text or
 * as a set of plural forms. A fault in the shape fails the whole table, whereas a translation
 * whose placeholders differ from the English is left out and noted in `m_dropped`. Lookups try one
 * kind of entry and then the other, and answer null when neither has the text.
 */
#include "engine/core/StringTable.h"

#include "engine/core/Json.h"

#include <array>

namespace eng {
namespace {

constexpr std::array<std::string_view, 4> kPluralForms = {"one", "few", "many", "other"};

bool IsPluralForm(std::string_view name) {
    return std::find(kPluralForms.begin(), kPluralForms.end(), name) != kPluralForms.end();
}

bool IsPlaceholderChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The names come out sorted, since a set is walked in order.
std::string JoinedNames(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

/// Puts the text `english` of a table document into `table`; a translation whose placeholders do
/// not fit is left out, and `dropped` says why.
Check ReadTableText(StringTable& table, const std::string& english, const Json& value, std::string& dropped) {
    if (value.is_string()) {
        const std::string& translation = value.get_ref<const std::string&>();
        dropped = StringTable::PlaceholderFault(english, translation);
        if (dropped.empty()) {
            table.SetText(english, translation);
        }
        // A placeholder fault still passes the check; the caller learns of it through `dropped`.
        return Check();
    }
    if (!value.is_object()) {
        return Error("a translation is a text, or an object of plural forms (\"one\", \"other\", ...)");
    }
    StringTable::Forms forms;
    for (const auto& [form, text] : value.items()) {
        if (!IsPluralForm(form) || !text.is_string()) {
            return Error(form, "plural forms are \"one\", \"few\", \"many\" and \"other\", each a text");
        }
        // Passing the form's name lets "one" leave out the number.
        const std::string fault =
            StringTable::PlaceholderFault(english, text.get_ref<const std::string&>(), form);
        // Only the first fault is kept, but the loop goes on, so that a malformed later form still
        // fails the table.
        if (!fault.empty() && dropped.empty()) {
            dropped = form + ": " + fault;
        }
        forms.emplace(form, text.get<std::string>());
    }
    // `FindForm` falls back to "other" without testing that it exists, so no entry may be stored
    // without it.
    if (forms.find("other") == forms.end()) {
        return Error("a counted text needs its \"other\" form");
    }
    // One unfit form leaves out the whole entry, not just that form.
    if (dropped.empty()) {
        table.SetForms(english, std::move(forms));
    }
    return Check();
}

} // namespace

StringTable::StringTable(std::string code, std::string language)
    : m_code(std::move(code)), m_language(std::move(language)) {}

Result<StringTable> StringTable::Parse(std::string_view text, std::string_view shownName) {
    Result<Json> parsed = ParseJson(text);
    if (!parsed) {
        return Error(shownName, parsed.Message());
    }
    const Json& document = *parsed;
    if (!document.is_object()) {
        return Error(shownName,
                     "not a string table (a JSON object with \"code\", \"language\" and \"texts\")");
    }
    // The pointer leads into `parsed`, which lives until the end of `Parse`.
    const auto field = [&document](const char* name) -> const Json* {
        const auto found = document.find(name);
        return found == document.end() ? nullptr : &*found;
    };
    const Json* code = field("code");
    const Json* language = field("language");
    const Json* texts = field("texts");
    // The order of the tests matters: the pointer must be known to be set, and the value to be a
    // string, before `get_ref` may read it.
    if (code == nullptr || !code->is_string() || code->get_ref<const std::string&>().empty()) {
        return Error(shownName, "\"code\" must be the language's code, such as \"de\"");
    }
    if (language == nullptr || !language->is_string() || language->get_ref<const std::string&>().empty()) {
        return Error(shownName, "\"language\" must be the language's own name, such as \"Deutsch\"");
    }
    if (texts == nullptr || !texts->is_object()) {
        return Error(shownName, "\"texts\" must be an object of English texts and their translations");
    }
    StringTable table(code->get<std::string>(), language->get<std::string>());
    for (const auto& [english, value] : texts->items()) {
        std::string dropped;
        if (Check read = ReadTableText(table, english, value, dropped); !read) {
            // Builds a path to the fault, such as `de.json: texts: {n} Levels: a counted text
            // needs its "other" form`.
            return Error(shownName, "texts", english, read.Message());
        }
        if (!dropped.empty()) {
            table.m_dropped.push_back(english + ": " + dropped);
        }
    }
    return table;
}

// A later text for the same English replaces the earlier one.
void StringTable::SetText(std::string english, std::string translation) {
    m_plain.insert_or_assign(std::move(english), std::move(translation));
}

// `forms` must contain "other"; it is not checked here.
void StringTable::SetForms(std::string englishOther, Forms forms) {
    m_counted.insert_or_assign(std::move(englishOther), std::move(forms));
}

const std::string* StringTable::Find(std::string_view english) const {
    if (const auto plain = m_plain.find(english); plain != m_plain.end()) {
        return &plain->second;
    }
    // A counted text asked for without a count gives its "other" form. When there is no such entry
    // either, the result is null.
    return FindForm(english, "other");
}

// Tries the counted entry first, then a plain text under the same key, which then serves every
// category. A counted entry that lacks the category gives "other": asking for "few" where only
// "one" and "other" are stored returns "other". The pointer leads into the table's own storage.
const std::string* StringTable::FindForm(std::string_view englishOther, std::string_view category) const {
    const auto counted = m_counted.find(englishOther);
    if (counted == m_counted.end()) {
        const auto plain = m_plain.find(englishOther);
        return plain == m_plain.end() ? nullptr : &plain->second;
    }
    const Forms& forms = counted->second;
    const auto form = forms.find(category);
    return form != forms.end() ? &form->second : &forms.find("other")->second;
}

// Sorted over both kinds of entry; a key set both as plain and as counted appears twice.
std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_plain.size() + m_counted.size());
    for (const auto& entry : m_plain) {
        keys.push_back(entry.first);
    }
    for (const auto& entry : m_counted) {
        keys.push_back(entry.first);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Collects names with their braces: "{n} of {max}" gives "{n}" and "{max}", while "{}", "{a b}"
// and an unclosed "{n" give nothing. A repeated placeholder counts once.
std::set<std::string> StringTable::Placeholders(std::string_view text) {
    std::set<std::string> names;
    // The search goes on one character after the brace, not after the name, so "{{n}" still yields
    // "{n}".
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && IsPlaceholderChar(text[end])) {
            ++end;
        }
        if (end > open + 1 && end < text.size() && text[end] == '}') {
            names.emplace(text.substr(open, end - open + 1));
        }
    }
    return names;
}

// An empty result means the placeholders fit. Sets are compared, so order and repetition are free,
// but a missing or an extra name is a fault.
std::string StringTable::PlaceholderFault(std::string_view english, std::string_view translation,
                                          std::string_view category) {
    std::set<std::string> wanted = Placeholders(english);
    const std::set<std::string> found = Placeholders(translation);
    // A singular may spell the number out: for "{n} Levels", the "one" form "Ein Level" fits,
    // because "{n}" is no longer wanted. As "other", the same text gives "placeholders none where
    // English has {n}".
    if (category == "one" && found.count("{n}") == 0) {
        wanted.erase("{n}");
    }
    if (found == wanted) {
        return {};
    }
    return "placeholders " + (found.empty() ? std::string("none") : JoinedNames(found)) +
           " where English has " + (wanted.empty() ? std::string("none") : JoinedNames(wanted));
}

} // namespace eng
