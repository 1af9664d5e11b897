#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace eng {
class PreferenceStore;
}

namespace Torvik::Aeloria {

/// Carries the save document between devices as a file: an export writes the stored document
/// as it is, an import checks a file as a load checks the stored document, and that it is a whole
/// save of this game the store can hold, and only then replaces it, keeping the document it
/// replaces aside first.
class ProgressTransfer {
public:
    /// Name of the copy an import keeps of the document it replaced, in the store's folder.
    static constexpr const char* kKeptAsideName = "GameData.before-import.json";
    /// Name of the export the settings dialog writes into the data folder.
    static constexpr const char* kExportName = "GameData.export.json";

    /// Writes the stored save document to `file` (atomically). A link, a pipe, a device or a
    /// folder at `file` is refused.
    [[nodiscard]] static eng::Check Export(const eng::PreferenceStore& store,
                                           const std::filesystem::path& file);
    /// Reads `file`, checks it as a load would and that it is a whole save of this game
    /// (`SaveRules::CheckSaveDocument`) that the store can hold, keeps the stored document aside as
    /// `kKeptAsideName` beside the store's file, stores the new one and writes it out. On any
    /// fault nothing has changed.
    [[nodiscard]] static eng::Check Import(eng::PreferenceStore& store, const std::filesystem::path& file);
    /// As `Import`, for a document already read (a file the player picked in the browser);
    /// `source` names it in the reason.
    [[nodiscard]] static eng::Check ImportDocument(eng::PreferenceStore& store, const std::string& document,
                                                   const std::string& source);
};

} // namespace Torvik::Aeloria
