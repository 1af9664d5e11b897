#pragma once

#include "app/content/SoundBank.h"
#include "app/templates/WorldTemplates.h"
#include "engine/core/Template.h"
#include "game/data/ProgressContent.h"
#include "game/run/GameContent.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Application;
class PreferenceStore;
} // namespace eng

namespace Torvik::Aeloria {

/// Everything the scenes are built from: the content read at start-up, the object templates made
/// from it and the services the application owns. It lives as long as the application; scene
/// builders read it and never keep pointers into a scene in it.
struct AppContext {
    std::filesystem::path contentDir;
    /// The fingerprint of the content's data files (`ContentStamp`).
    std::string contentStamp;
    /// Null in tests that build scenes without an application.
    eng::Application* application = nullptr;
    eng::PreferenceStore* store = nullptr;

    WorldTemplates worldTemplates;
    GameContent gameContent;
    ProgressContent progress;
    SoundBank sounds;

    /// Player character templates by roster id ("fox").
    std::map<std::string, eng::TemplatePtr> playerTemplates;
    /// Dialog templates indexed by `Veilbox::DialogType` value (null where a kind has none).
    std::vector<eng::TemplatePtr> dialogTemplates;

    /// The level to start at once after the boot (`--level N`, zero-based), or -1.
    int startLevel = -1;
    /// The layout every run plays on instead of its level's own (`--layout-seed`), if given.
    std::optional<std::uint32_t> layoutSeed;
};

} // namespace Torvik::Aeloria
