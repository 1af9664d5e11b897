/*
 * Reads the JSON list of sounds, loads a clip for each entry and hands the clips out by name or by
 * playlist. Load gathers the clips in a local map, has FindMissingName compare that map with the
 * tables of GameSoundNames, and only then moves it into m_clips, the one state the lookups read. A
 * failure on the way returns early, so m_clips stays as it was before the call.
 */
#include "app/content/SoundBank.h"

#include "engine/audio/Audio.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Json.h"
#include "engine/system/FileReader.h"

namespace Torvik::Aeloria {

eng::Check SoundBank::Load(const std::filesystem::path& contentDir, eng::Audio& audio) {
    const std::filesystem::path listPath = contentDir / "sounds" / "sounds.json";
    const std::string listName = listPath.string();
    const eng::Result<std::string> text = eng::FileReader::ReadText(listPath);
    if (!text) {
        return text.TakeError();
    }
    const eng::Result<eng::Json> parsed = eng::ParseJson(*text);
    // Valid JSON of another shape, such as an array, is refused too; the parser's message is added
    // only when parsing itself failed.
    if (!parsed || !parsed->is_object()) {
        return eng::Error(listName, "not a JSON object" + (parsed ? "" : " (" + parsed.Message() + ")"));
    }
    std::map<std::string, eng::AudioClipPtr> clips;
    for (const auto& [name, entry] : parsed->items()) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            return eng::Error(listName, name, "\"file\" should be a string");
        }
        const std::string file = entry["file"].get<std::string>();
        if (!eng::ContentPath::IsInside(file)) {
            return eng::Error(listName, name, "\"" + file + "\" must be a path inside the content folder");
        }
        // A missing kind, or any value but "music", means an effect.
        const bool music = entry.contains("kind") && entry["kind"] == "music";
        eng::AudioClipPtr clip =
            audio.LoadClip((contentDir / file).string(), music ? eng::ClipUse::Music : eng::ClipUse::Effect);
        if (!clip) {
            return eng::Error(listName, name, file + " cannot be loaded");
        }
        clips[name] = std::move(clip);
    }
    if (eng::Check complete = FindMissingName(clips, listName); !complete) {
        return complete;
    }
    m_clips = std::move(clips);
    return {};
}

eng::Check SoundBank::FindMissingName(const std::map<std::string, eng::AudioClipPtr>& clips,
                                      const std::string& listName) {
    for (const auto& [sound, name] : GameSoundNames::kSounds) {
        if (!clips.contains(name)) {
            return eng::Error(listName, name, "the game plays this sound, but the list has no entry for it");
        }
    }
    for (const auto& [playlist, prefix] : GameSoundNames::kPlaylists) {
        // The map is sorted, so lower_bound lands on the first name not less than the prefix; if
        // that one does not start with it, none does. For "run_" among "menu_1" and "run_1" it
        // lands on "run_1"; among "menu_1" and "unlocked" it lands on "unlocked", which is
        // refused.
        const auto next = clips.lower_bound(prefix);
        if (next == clips.end() || !next->first.starts_with(prefix)) {
            return eng::Error(listName, std::string(prefix) + "*",
                              "the game plays this playlist, but no entry's name starts with " +
                                  std::string(prefix));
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
    // The map yields names in string order, not by number: "run_10" comes before "run_2".
    for (const auto& [name, clip] : m_clips) {
        if (name.starts_with(prefix)) {
            found.push_back(clip);
        }
    }
    return found;
}

} // namespace Torvik::Aeloria
