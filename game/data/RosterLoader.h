#pragma once

#include "engine/core/Json.h"
#include "engine/core/Result.h"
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
    /// can draw (`eng::PictureProblem`). Refused with one line naming the file, the character and
    /// the reason; `players` is left unchanged then.
    [[nodiscard]] static eng::Check Load(const std::filesystem::path& contentFolder,
                                         std::vector<PlayerShopItem>& players);
    /// The same from a parsed document; `shownName` names it in messages.
    [[nodiscard]] static eng::Check Read(const eng::Json& document, const std::string& shownName,
                                         std::vector<PlayerShopItem>& players);
};

} // namespace Torvik::Aeloria
