/*
 * Boils the .json files below a folder down to one 64-bit FNV-1a hash, written as hex. The names
 * are gathered and sorted first; then each name and the text of its file are mixed into one
 * running hash, so a rename counts as much as an edit.
 */
#include "app/replay/ContentStamp.h"

#include "engine/system/FileReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace Torvik::Aeloria {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (const char byte : bytes) {
        // Without the cast a negative char would be sign-extended and flip the upper bits too, so
        // the stamp would depend on whether char is signed.
        hash = (hash ^ static_cast<unsigned char>(byte)) * kFnvPrime;
    }
    // A separator, so that "ab" + "c" and "a" + "bc" differ.
    hash = (hash ^ 0xffu) * kFnvPrime;
}

} // namespace

std::string ContentStamp::Of(const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // Failing to open or advance sets `error` and ends the walk instead of throwing.
    for (fs::recursive_directory_iterator
             it(contentDir, fs::directory_options::follow_directory_symlink, error),
         end;
         !error && it != end; it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            // Generic form has forward slashes on every system, so the same file is hashed under
            // the same name.
            names.push_back(it->path().lexically_relative(contentDir).generic_string());
        }
    }
    // Directory order differs between systems; the stamp must not.
    std::sort(names.begin(), names.end());
    std::uint64_t hash = kFnvOffset;
    for (const std::string& name : names) {
        Mix(hash, name);
        Mix(hash, eng::FileReader::Read(contentDir / name).text);
    }
    // Sixteen digits and the terminator; the format pads with zeros, so small hashes keep the full
    // length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace Torvik::Aeloria
