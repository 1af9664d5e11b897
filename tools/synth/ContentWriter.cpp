/*
 * Renders the catalogs' effects and songs to Ogg files, then writes a manifest describing them.
 * WriteAllClips passes one manifest vector through WriteEffects and then WriteMusic, and each
 * appends an entry only once its file is written, so entries keep catalog order with effects
 * first. Disk output goes through WriteFileBytes, whose error is returned unchanged to the caller.
 * The manifest comes last, so an earlier failure leaves an existing sounds.json alone, while clips
 * already replaced stay replaced.
 */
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

// The range constructor takes the length from the iterators, so zero bytes inside the Ogg data are
// kept.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void LogClip(std::ostream& log, const std::string& file, double seconds, float peak, std::size_t bytes) {
    char line[160];
    // The floor of 1e-9 keeps the logarithm finite: a silent clip prints -180 dBFS, a peak of 0.5
    // about -6.02. An overlong name is cut to fit the buffer.
    std::snprintf(line, sizeof line, "%-26s %7.3f s  peak %6.2f dBFS  %8zu bytes", file.c_str(), seconds,
                  20.0 * std::log10(std::max(peak, 1e-9f)), bytes);
    log << line << '\n';
}

eng::Check WriteEffects(const std::filesystem::path& contentDir, std::vector<ManifestEntry>& manifest,
                        std::ostream& log) {
    for (const EffectEntry& effect : EffectCatalog()) {
        const Signal clip = effect.render();
        const std::string file = "sounds/" + effect.name + ".ogg";
        const std::vector<std::uint8_t> encoded =
            EncodeOgg(clip, OggSettings{.quality = kEffectOggQuality, .title = effect.name});
        // Checked before writing, so an empty result cannot replace an existing clip.
        if (encoded.empty()) {
            return eng::Error((contentDir / file).string(), "", "the Vorbis encoder refused the settings");
        }
        const std::string bytes = AsText(encoded);
        if (eng::Check written = WriteFileBytes(contentDir / file, bytes); !written) {
            return written;
        }
        const double seconds = static_cast<double>(clip.size()) / kSampleRate;
        LogClip(log, file, seconds, PeakOf(clip), bytes.size());
        manifest.push_back({effect.name, file, ClipKind::Effect, seconds});
    }
    return {};
}

eng::Check WriteMusic(const std::filesystem::path& contentDir, std::vector<ManifestEntry>& manifest,
                      std::ostream& log) {
    for (const MusicEntry& music : MusicCatalog()) {
        const StereoBuffer loop = RenderSong(music.compose());
        const std::string file = "music/" + music.name + ".ogg";
        const std::vector<std::uint8_t> encoded = EncodeOgg(loop, OggSettings{.title = music.name});
        if (encoded.empty()) {
            return eng::Error((contentDir / file).string(), "the Vorbis encoder refused the settings");
        }
        if (eng::Check written = WriteFileBytes(contentDir / file, AsText(encoded)); !written) {
            return written;
        }
        // Counted in frames of the rendered loop, so the length does not depend on the encoded
        // size.
        const double seconds = static_cast<double>(loop.Frames()) / kSampleRate;
        LogClip(log, file, seconds, PeakOf(loop), encoded.size());
        manifest.push_back({music.name, file, ClipKind::Music, seconds});
    }
    return {};
}

} // namespace

eng::Check WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    if (code) {
        return eng::Error(path.parent_path().string(), "cannot create the folder", code.message());
    }
    std::filesystem::path temporary = path;
    // Appends to the file name, as in jump.ogg.part, so the temporary sits in the target's folder
    // and the rename stays on one file system.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return eng::Error(temporary.string(), "cannot write the file");
        }
    }
    // The stream's block has ended by now, so the file is closed before it is moved.
    std::filesystem::rename(temporary, path, code);
    if (code) {
        return eng::Error(path.string(), "cannot replace the file", code.message());
    }
    return {};
}

eng::Check WriteAllClips(const std::filesystem::path& contentDir, std::ostream& log) {
    std::vector<ManifestEntry> manifest;
    if (eng::Check effects = WriteEffects(contentDir, manifest, log); !effects) {
        return effects;
    }
    if (eng::Check music = WriteMusic(contentDir, manifest, log); !music) {
        return music;
    }
    return WriteFileBytes(contentDir / "sounds/sounds.json", ManifestJson(manifest));
}

} // namespace synth
