#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Audio;
}

namespace Torvik::Aeloria {

/// The game's sound effects and music loops by name, as listed in content/sounds/sounds.json:
///     { "jump": { "file": "sounds/jump.wav", "kind": "effect", "duration": 0.148 }, ... }
class SoundBank {
public:
    /// Reads the list and loads every clip through `audio`. False with one line naming the file,
    /// the entry and the reason on the first fault.
    bool Load(const std::filesystem::path& contentDir, eng::Audio& audio, std::string& error);

    /// The clip called `name`, or null.
    eng::AudioClipPtr Clip(const std::string& name) const;
    /// Every clip whose name starts with `prefix`, in name order ("menu_" gives the menu loops).
    std::vector<eng::AudioClipPtr> ClipsStartingWith(const std::string& prefix) const;

private:
    std::map<std::string, eng::AudioClipPtr> m_clips;
};

} // namespace Torvik::Aeloria
