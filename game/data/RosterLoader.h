#pragma once

#include "engine/core/Json.h"
#include "game/data/PlayerShopItem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// Reads the character roster (content/config/roster.json). The player templates are named by
/// key; the application resolves them to `playerPb`.
class RosterLoader {
public:
    static constexpr const char* kFile = "config/roster.json";

    /// Fills `players` from the file under `contentFolder`, each preview a picture the renderer
    /// can draw (`eng::PictureProblem`). Returns an empty string, or one line naming the file, the
    /// character and the reason; `players` is left unchanged then.
    static std::string Load(const std::filesystem::path& contentFolder, std::vector<PlayerShopItem>& players);
    /// The same from a parsed document; `shownName` names it in messages.
    static std::string Read(const eng::Json& document, const std::string& shownName,
                            std::vector<PlayerShopItem>& players);
};

} // namespace Torvik::Aeloria
