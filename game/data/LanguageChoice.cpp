/*
 * Turns a choice into a language in two steps: `CodeFor` reduces it to a table code, then
 * `OnLanguageChosen` reads that table from the disk, hands it to the engine as the current string
 * table and records the code in `m_spoken`. The constructor reads each table too, but keeps just
 * its language name for the options. Until `Apply` runs, this class has installed neither a table
 * nor a font.
 */
#include "game/data/LanguageChoice.h"

#include "engine/core/LanguageCodes.h"
#include "engine/core/Log.h"
#include "engine/core/StringTable.h"
#include "engine/core/Tr.h"
#include "engine/core/World.h"
#include "engine/platform/LanguageFonts.h"
#include "engine/system/FileReader.h"

namespace Torvik::Aeloria {
namespace {

/// A table is a few thousand texts at most.
constexpr std::size_t kMaxTableBytes = 1u << 20;

eng::Result<eng::StringTable> ReadTable(const std::filesystem::path& folder, const std::string& code) {
    const std::string shownName = "lang/" + code + ".json";
    eng::Result<std::string> text =
        eng::FileReader::ReadText(folder / (code + ".json"), shownName, kMaxTableBytes);
    if (!text) {
        return text.TakeError();
    }
    return eng::StringTable::Parse(*text, shownName);
}

} // namespace

LanguageChoice::LanguageChoice(std::filesystem::path tableFolder, std::vector<std::string> systemLocales)
    : m_tableFolder(std::move(tableFolder)), m_systemLocales(std::move(systemLocales)) {
    // Stays first: `NextChoice` falls back to the front entry, and this entry keeps the list from
    // ever being empty.
    m_options.push_back({eng::LanguageCodes::kSystem, ""});
    for (const std::string& code : eng::LanguageCodes::All()) {
        const eng::Result<eng::StringTable> table = ReadTable(m_tableFolder, code);
        // A table that cannot be read is still a choice: choosing it says why it reads in English.
        m_options.push_back({code, table ? table->Language() : code});
    }
}

LanguageChoice* LanguageChoice::Find() {
    const eng::World* world = eng::World::Current();
    return world ? world->FindService<LanguageChoice>() : nullptr;
}

std::string LanguageChoice::NextChoice(std::string_view choice) const {
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        if (m_options[i].choice == choice) {
            // With three options, index 2 gives (2 + 1) % 3 = 0, so the last choice leads back to
            // "System".
            return m_options[(i + 1) % m_options.size()].choice;
        }
    }
    return m_options.front().choice;
}

std::string LanguageChoice::NameOf(std::string_view choice) const {
    for (const Option& option : m_options) {
        if (option.choice == choice && !option.name.empty()) {
            return option.name;
        }
    }
    return eng::Tr("System");
}

std::string LanguageChoice::CodeFor(std::string_view choice) const {
    if (eng::LanguageCodes::IsKnown(choice)) {
        return std::string(choice);
    }
    return eng::LanguageCodes::BestMatch(m_systemLocales);
}

void LanguageChoice::Apply(std::string_view choice) {
    // Only the log depends on this test; `CodeFor` below makes the same fallback to the system's
    // languages by itself.
    if (choice != eng::LanguageCodes::kSystem && !eng::LanguageCodes::IsKnown(choice)) {
        eng::Log::Warning("The language \"" + std::string(choice) +
                          "\" has no texts, so the game follows the system's languages; the languages are " +
                          eng::LanguageCodes::Listed());
    }
    OnLanguageChosen(CodeFor(choice));
}

void LanguageChoice::UseFontsOf(const std::string& code) {
    // Scenes built alone in tests have no fonts service; their texts are English anyway.
    const eng::World* world = eng::World::Current();
    if (eng::LanguageFonts* fonts = world ? world->FindService<eng::LanguageFonts>() : nullptr) {
        fonts->UseLanguage(code);
    }
}

bool LanguageChoice::TakeSettingsReopen() {
    const bool reopen = m_reopenSettings;
    m_reopenSettings = false;
    return reopen;
}

void LanguageChoice::OnLanguageChosen(const std::string& code) {
    // The fonts change before the table is known to be readable, so the failure branch has to
    // switch them again, to English.
    UseFontsOf(code);
    eng::Result<eng::StringTable> table = ReadTable(m_tableFolder, code);
    if (!table) {
        eng::Log::Error("The texts of \"" + code +
                        "\" cannot be used, so the game speaks English: " + table.Message());
        eng::UseStringTable(eng::StringTable());
        m_spoken = "en";
        UseFontsOf(m_spoken);
        return;
    }
    // Must run before the move below, which takes the table's contents away.
    for (const std::string& dropped : table->Dropped()) {
        eng::Log::Warning("lang/" + code + ".json: " + dropped + "; that text reads in English");
    }
    eng::UseStringTable(std::move(*table));
    m_spoken = code;
    // Asks the installed table for its name, since `table` has been moved from.
    eng::Log::Debug("The game speaks " + eng::CurrentStringTable().Language() + " (" + code + ")");
}

} // namespace Torvik::Aeloria
