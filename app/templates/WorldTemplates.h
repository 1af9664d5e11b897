#pragma once

#include "app/templates/TemplateReader.h"
#include "engine/core/Template.h"
#include "game/run/GameContent.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

class SoundBank;

/// The object templates of the world (platforms, pickups, traps, decorations, enemies, effects,
/// backdrops), built from the "templates" section of config/pools.json:
///     "templates": { "coin": { "kind": "Coin", "animation": "items/coin", "minBonus": 1, ... } }
/// Kinds: Platform, Coin, BonusCollectable, Trap, Decoration, Obstacle, Enemy, Effect, Backdrop,
/// Rocket, Bouncer.
class WorldTemplates {
public:
    /// Reads the section (and the art manifest its pictures come from), or refuses it with a
    /// message naming file, entry and reason on the first fault.
    [[nodiscard]] eng::Check Load(const std::filesystem::path& contentDir);
    /// The template called `name`, or null.
    eng::TemplatePtr Find(const std::string& name) const;
    /// Checks that every pool key the templates hold names one of `keys`.
    [[nodiscard]] eng::Check CheckKeys(const std::set<std::string>& keys) const;
    /// Gives the templates the sounds they name, for the objects built from now on. Refused with a
    /// message naming file, entry and sound when one is not in `sounds` (then none is given).
    [[nodiscard]] eng::Check UseSounds(const SoundBank& sounds);

private:
    std::string m_shownName;
    std::map<std::string, eng::TemplatePtr> m_templates;
    /// Every pool key a template holds, with the entry it sits at.
    std::vector<std::pair<std::string, std::string>> m_keyUses;
    /// Every sound name a template holds, with the entry it sits at.
    std::vector<std::pair<std::string, std::string>> m_soundUses;
    SoundShelf m_sounds;
};

/// Loads the whole content folder: the world templates, then the game content that refers to
/// them. Refused with one message on the first fault; nothing is half-loaded.
[[nodiscard]] eng::Check LoadWorldContent(const std::filesystem::path& contentDir, WorldTemplates& templates,
                                          GameContent& content);

} // namespace Torvik::Aeloria
