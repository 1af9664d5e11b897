#pragma once

#include "engine/core/Template.h"
#include "game/world/GameContent.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// Layers of the world objects. A broken platform sits on `kBrokenLayer`, which the physics
/// matrix keeps apart from the player and which the stomp probe's mask leaves out, so the
/// player falls through it.
struct WorldLayers {
    static constexpr int kPlatform = 8;
    static constexpr int kBroken = 9;
    static constexpr int kEnemy = 10;
    static constexpr int kItem = 11;
};

/// The object templates of the world (platforms, pickups, traps, decorations, enemies, effects,
/// backdrops), built from the "templates" section of config/pools.json:
///     "templates": { "coin": { "kind": "Coin", "animation": "items/coin", "minBonus": 1, ... } }
/// Kinds: Platform, Coin, BonusCollectable, Trap, Decoration, Obstacle, Enemy, Effect, Backdrop.
class WorldTemplates {
public:
    /// Reads the section; false with a message naming file, entry and reason on the first fault.
    bool Load(const std::filesystem::path& contentDir, std::string& error);
    /// The template called `name`, or null.
    eng::TemplatePtr Find(const std::string& name) const;
    /// Checks that every pool key the templates hold names one of `keys`.
    bool CheckKeys(const std::set<std::string>& keys, std::string& error) const;

private:
    std::string m_shownName;
    std::map<std::string, eng::TemplatePtr> m_templates;
    /// Every pool key a template holds, with the entry it sits at.
    std::vector<std::pair<std::string, std::string>> m_keyUses;
};

/// Loads the whole content folder: the world templates, then the game content that refers to
/// them. False with one message on the first fault; nothing is half-loaded.
bool LoadWorldContent(const std::filesystem::path& contentDir, WorldTemplates& templates,
                      GameContent& content, std::string& error);

} // namespace Torvik::Aeloria
