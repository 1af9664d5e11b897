/*
 * Gathers the .json files below the content folder, leaving out lang/, and folds each one's
 * relative name and then its bytes into a single FNV-1a hash in sorted order. Renaming or moving a
 * file thus changes the stamp as editing it does, barring a collision.
 */
#include "app/replay/ContentStamp.h"

#include "engine/core/Fnv1a.h"
#include "engine/system/FileReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace Torvik::Aeloria {
namespace {

void Mix(eng::Fnv1a& hash, std::string_view bytes) {
    hash.Add(bytes);
    // A separator, so that "ab" + "c" and "a" + "bc" differ.
    hash.AddByte(0xffu);
}

} // namespace

std::string ContentStamp::Of(const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator
             it(contentDir, fs::directory_options::follow_directory_symlink, error),
         end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            // Relative and with forward slashes on every system, so neither the folder's place nor
            // the platform's separator reaches the hash.
            std::string name = it->path().lexically_relative(contentDir).generic_string();
            if (!name.starts_with("lang/")) {
                names.push_back(std::move(name));
            }
        }
    }
    // Directory order differs between systems; the stamp must not.
    std::sort(names.begin(), names.end());
    eng::Fnv1a hash;
    for (const std::string& name : names) {
        Mix(hash, name);
        Mix(hash, eng::FileReader::Read(contentDir / name).text);
    }
    // Sixteen digits and the terminator; zero padding fixes the length, so a hash of 0x2a gives
    // 000000000000002a.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash.Value()));
    return text;
}

} // namespace Torvik::Aeloria
