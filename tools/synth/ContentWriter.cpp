#include "ContentWriter.h"

#include "Catalog.h"
#include "Manifest.h"
#include "Mixer.h"
#include "OggWriter.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace synth {
namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void LogClip(std::ostream& log, const std::string& file, double seconds, float peak, std::size_t bytes) {
    char line[160];
    std::snprintf(line, sizeof line, "%-26s %7.3f s  peak %6.2f dBFS  %8zu bytes", file.c_str(), seconds,
                  20.0 * std::log10(std::max(peak, 1e-9f)), bytes);
    log << line << '\n';
}

bool WriteEffects(const std::filesystem::path& contentDir, std::vector<ManifestEntry>& manifest,
                  std::ostream& log, std::string& error) {
    for (const EffectEntry& effect : EffectCatalog()) {
        const Signal clip = effect.render();
        const std::string file = "sounds/" + effect.name + ".ogg";
        const std::vector<std::uint8_t> encoded =
            EncodeOgg(clip, OggSettings{.quality = kEffectOggQuality, .title = effect.name});
        if (encoded.empty()) {
            error = (contentDir / file).string() + ": the Vorbis encoder refused the settings";
            return false;
        }
        const std::string bytes = AsText(encoded);
        if (!WriteFileBytes(contentDir / file, bytes, error)) {
            return false;
        }
        const double seconds = static_cast<double>(clip.size()) / kSampleRate;
        LogClip(log, file, seconds, PeakOf(clip), bytes.size());
        manifest.push_back({effect.name, file, ClipKind::Effect, seconds});
    }
    return true;
}

bool WriteMusic(const std::filesystem::path& contentDir, std::vector<ManifestEntry>& manifest,
                std::ostream& log, std::string& error) {
    for (const MusicEntry& music : MusicCatalog()) {
        const StereoBuffer loop = RenderSong(music.compose());
        const std::string file = "music/" + music.name + ".ogg";
        const std::vector<std::uint8_t> encoded = EncodeOgg(loop, OggSettings{.title = music.name});
        if (encoded.empty()) {
            error = (contentDir / file).string() + ": the Vorbis encoder refused the settings";
            return false;
        }
        if (!WriteFileBytes(contentDir / file, AsText(encoded), error)) {
            return false;
        }
        const double seconds = static_cast<double>(loop.Frames()) / kSampleRate;
        LogClip(log, file, seconds, PeakOf(loop), encoded.size());
        manifest.push_back({music.name, file, ClipKind::Music, seconds});
    }
    return true;
}

} // namespace

bool WriteFileBytes(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    if (code) {
        error = path.parent_path().string() + ": cannot create the folder: " + code.message();
        return false;
    }
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = temporary.string() + ": cannot write the file";
            return false;
        }
    }
    std::filesystem::rename(temporary, path, code);
    if (code) {
        error = path.string() + ": cannot replace the file: " + code.message();
        return false;
    }
    return true;
}

bool WriteAllClips(const std::filesystem::path& contentDir, std::ostream& log, std::string& error) {
    std::vector<ManifestEntry> manifest;
    if (!WriteEffects(contentDir, manifest, log, error) || !WriteMusic(contentDir, manifest, log, error)) {
        return false;
    }
    return WriteFileBytes(contentDir / "sounds/sounds.json", ManifestJson(manifest), error);
}

} // namespace synth
