#include "app/content/SoundBank.h"

#include "engine/audio/Audio.h"
#include "engine/core/Json.h"
#include "engine/system/FileReader.h"

namespace Torvik::Aeloria {

bool SoundBank::Load(const std::filesystem::path& contentDir, eng::Audio& audio, std::string& error) {
    const std::filesystem::path listPath = contentDir / "sounds" / "sounds.json";
    const eng::FileReader::Result file = eng::FileReader::Read(listPath);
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
        // Clips live inside the content folder; a path that climbs out of it is refused.
        if (std::filesystem::path(file).is_absolute() || file.find("..") != std::string::npos) {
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
    m_clips = std::move(clips);
    return true;
}

eng::AudioClipPtr SoundBank::Clip(const std::string& name) const {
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
