#pragma once

#include <string>
#include <vector>

namespace synth {

/// Whether a clip is a one-shot effect or a looping music track.
enum class ClipKind { Effect, Music };

/// One line of the manifest the game loads its clips by.
struct ManifestEntry {
    std::string name;
    /// Relative to the content folder, with forward slashes ("sounds/jump.ogg").
    std::string file;
    ClipKind kind = ClipKind::Effect;
    double seconds = 0.0;
};

/// The manifest as JSON: one object keyed by clip name, in the given order, each value holding
/// "file", "kind" ("effect" or "music") and "duration" in seconds (three decimals). Names and files
/// are the tool's own identifiers, so they are written without escaping.
std::string ManifestJson(const std::vector<ManifestEntry>& entries);

} // namespace synth
