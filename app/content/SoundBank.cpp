#include "app/content/SoundBank.h"

#include "engine/audio/Audio.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Json.h"
#include "engine/system/FileReader.h"

namespace Torvik::Aeloria {

bool SoundBank::Load(const std::filesystem::path& contentDir, eng::Audio& audio, std::string& error) {
    const std::filesystem::path listPath = contentDir / "sounds" / "sounds.json";
    const eng::FileReader::Result file = eng::FileReader::ReadText(listPath);
    if (!file.Ok()) {
        error = file.error;
        return false;
    }
    std::string parseError;
    const eng::Json list = eng::ParseJson(file.text, parseError);
    if (!list.is_object()) {
        error =
            listPath.string() + ": not a JSON object" + (parseError.empty() ? "" : " (" + parseError + ")");
        return false;
    }
    std::map<std::string, eng::AudioClipPtr> clips;
    for (const auto& [name, entry] : list.items()) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            error = listPath.string() + ": " + name + ": \"file\" should be a string";
            return false;
        }
        const std::string file = entry["file"].get<std::string>();
        if (!eng::ContentPath::IsInside(file)) {
            error = listPath.string() + ": " + name + ": \"" + file +
                    "\" must be a path inside the content folder";
            return false;
        }
        eng::AudioClipPtr clip = audio.LoadClip((contentDir / file).string());
        if (!clip) {
            error = listPath.string() + ": " + name + ": " + file + " cannot be loaded";
            return false;
        }
        clips[name] = std::move(clip);
    }
    if (error = FindMissingName(clips, listPath.string()); !error.empty()) {
        return false;
    }
    m_clips = std::move(clips);
    return true;
}

std::string SoundBank::FindMissingName(const std::map<std::string, eng::AudioClipPtr>& clips,
                                       const std::string& listName) {
    for (const auto& [sound, name] : GameSoundNames::kSounds) {
        if (!clips.contains(name)) {
            return listName + ": " + name + ": the game plays this sound, but the list has no entry for it";
        }
    }
    for (const auto& [playlist, prefix] : GameSoundNames::kPlaylists) {
        const auto next = clips.lower_bound(prefix);
        if (next == clips.end() || !next->first.starts_with(prefix)) {
            return listName + ": " + prefix +
                   "*: the game plays this playlist, but no entry's name starts with " + prefix;
        }
    }
    return {};
}

eng::AudioClipPtr SoundBank::Clip(GameSound sound) const {
    return ClipByName(GameSoundNames::NameOf(sound));
}

std::vector<eng::AudioClipPtr> SoundBank::Playlist(GamePlaylist playlist) const {
    return ClipsStartingWith(GameSoundNames::PrefixOf(playlist));
}

eng::AudioClipPtr SoundBank::ClipByName(const std::string& name) const {
    const auto found = m_clips.find(name);
    return found == m_clips.end() ? nullptr : found->second;
}

std::vector<eng::AudioClipPtr> SoundBank::ClipsStartingWith(const std::string& prefix) const {
    std::vector<eng::AudioClipPtr> found;
    for (const auto& [name, clip] : m_clips) {
        if (name.starts_with(prefix)) {
            found.push_back(clip);
        }
    }
    return found;
}

} // namespace Torvik::Aeloria
