#pragma once

#include "engine/core/Json.h"
#include "engine/core/Result.h"
#include "framework/config/GameConfig.h"

#include <filesystem>
#include <string>

namespace Torvik {

/// Reads the game configuration (content/config/game.json).
class GameConfigLoader {
public:
    /// The file's path under the content folder.
    static constexpr const char* kFile = "config/game.json";

    /// Fills `config` from the file under `contentFolder`, including the advertising
    /// controller's template. Refused with one line naming the file, the entry and the reason;
    /// `config` is left unchanged then.
    [[nodiscard]] static eng::Check Load(const std::filesystem::path& contentFolder, GameConfig& config);
    /// The same from a parsed document; `shownName` names it in messages.
    [[nodiscard]] static eng::Check Read(const eng::Json& document, const std::string& shownName,
                                         GameConfig& config);
};

} // namespace Torvik
