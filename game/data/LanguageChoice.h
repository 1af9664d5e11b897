#pragma once

#include "engine/core/WorldService.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Aeloria {

/// Which language the game speaks, and the change of it. The choice is "System" (the system's
/// preferred languages, matched to the tables) or a table's code; the tables are the files
/// `<code>.json` of one folder (content/lang). A table that cannot be read leaves the game in
/// English, with the reason in the log; nothing else is lost.
class LanguageChoice : public eng::WorldService {
public:
    /// One entry of the settings' list.
    struct Option {
        /// "System" or a table's code.
        std::string choice;
        /// The language's own name ("Deutsch"), as its table gives it; empty for "System", which
        /// the settings show in the language spoken.
        std::string name;
    };

    /// `systemLocales` are the system's preferred languages, most preferred first (none in a
    /// headless run, which so speaks English unless told otherwise).
    LanguageChoice(std::filesystem::path tableFolder, std::vector<std::string> systemLocales);

    /// The language service of the current world; null without one (tests that build scenes alone).
    [[nodiscard]] static LanguageChoice* Find();

    /// "System" first, then every table, English first.
    [[nodiscard]] const std::vector<Option>& Options() const { return m_options; }
    /// The choice after `choice` in `Options`, round to the first after the last.
    [[nodiscard]] std::string NextChoice(std::string_view choice) const;
    /// The name the settings show for `choice`: its own name, or "System" in the language spoken.
    [[nodiscard]] std::string NameOf(std::string_view choice) const;
    /// The table's code that `choice` speaks; an unknown choice (a save from a newer game, a
    /// hand-edited file) reads as "System".
    [[nodiscard]] std::string CodeFor(std::string_view choice) const;
    /// Speaks `choice` from the next text on; screens built before keep their texts until rebuilt.
    void Apply(std::string_view choice);
    /// The code of the table in use.
    [[nodiscard]] const std::string& SpokenCode() const { return m_spoken; }

    /// Asks the next menu to open the settings again, once: a change of language rebuilds the
    /// menu, and the player was in the settings.
    void ReopenSettingsOnNextMenu() { m_reopenSettings = true; }
    /// True once after `ReopenSettingsOnNextMenu`.
    [[nodiscard]] bool TakeSettingsReopen();

private:
    /// Everything a language needs once chosen, in one place: its table now; the fonts of the
    /// scripts the game's font lacks (ja, ko, zh-Hans) are loaded from here as well.
    void OnLanguageChosen(const std::string& code);
    /// Draws the texts of `code` from now on with the font its script needs, when the game's own
    /// font lacks it.
    static void UseFontsOf(const std::string& code);

    std::filesystem::path m_tableFolder;
    std::vector<std::string> m_systemLocales;
    std::vector<Option> m_options;
    std::string m_spoken = "en";
    bool m_reopenSettings = false;
};

} // namespace Torvik::Aeloria
