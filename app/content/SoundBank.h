#pragma once

#include "app/content/GameSoundNames.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace eng {
class Audio;
}

namespace Torvik::Aeloria {

/// The game's sound effects and music loops by name, as listed in content/sounds/sounds.json:
///     { "jump": { "file": "sounds/jump.ogg", "kind": "effect", "duration": 0.148 }, ... }
/// An entry of "kind" "music" streams from its file; any other is decoded whole as it loads.
class SoundBank {
public:
    /// Reads the list and loads every clip through `audio`. Refused with one line naming the
    /// file, the entry and the reason on the first fault, a sound or playlist of `GameSoundNames`
    /// that the list lacks included; nothing is kept then.
    [[nodiscard]] eng::Check Load(const std::filesystem::path& contentDir, eng::Audio& audio);

    /// The clip of a sound the code plays; null only before a successful `Load`.
    eng::AudioClipPtr Clip(GameSound sound) const;
    /// The clips of a playlist, in name order; empty only before a successful `Load`.
    std::vector<eng::AudioClipPtr> Playlist(GamePlaylist playlist) const;
    /// The clip called `name`, for names read from other content files (check them), or null.
    eng::AudioClipPtr ClipByName(const std::string& name) const;

private:
    std::vector<eng::AudioClipPtr> ClipsStartingWith(const std::string& prefix) const;
    /// Refused with the first sound or playlist of the code that `clips` lacks.
    [[nodiscard]] static eng::Check FindMissingName(const std::map<std::string, eng::AudioClipPtr>& clips,
                                                    const std::string& listName);

    std::map<std::string, eng::AudioClipPtr> m_clips;
};

} // namespace Torvik::Aeloria
