/*
 * Builds the clip manifest as one JSON string by appending a line per entry, with small helpers
 * turning the duration and kind into text.
 */
#include "Manifest.h"

#include <cstdio>

namespace synth {
namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

const char* KindName(ClipKind kind) {
    return kind == ClipKind::Music ? "music" : "effect";
}

} // namespace

std::string ManifestJson(const std::vector<ManifestEntry>& entries) {
    std::string json = "{\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ManifestEntry& entry = entries[i];
        json += "    \"" + entry.name + "\": {\"file\": \"" + entry.file + "\", \"kind\": \"" +
                KindName(entry.kind) + "\", \"duration\": " + Seconds(entry.seconds) + "}";
        // JSON allows no comma after the last member, so the final entry gets a bare newline.
        json += i + 1 < entries.size() ? ",\n" : "\n";
    }
    json += "}\n";
    return json;
}

} // namespace synth
