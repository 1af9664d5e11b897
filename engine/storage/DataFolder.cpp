/*
 * Chooses the data folder from the first source that names one and tries to create it before
 * handing it back. An empty path stands for "no answer" along the way.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace eng {
namespace {

std::filesystem::path PlatformFolder() {
    // SDL creates the folder: ~/.local/share/Torvik/Aeloria on Linux, the app's files dir on phones.
    char* path = SDL_GetPrefPath("Torvik", "Aeloria");
    if (!path) {
        return {};
    }
    std::filesystem::path folder(path);
    // SDL allocated the string, so SDL has to free it, after the path has taken its copy.
    SDL_free(path);
    return folder;
}

} // namespace

std::filesystem::path DataFolder::Resolve(const std::string& flagValue) {
    std::filesystem::path folder;
    if (!flagValue.empty()) {
        folder = flagValue;
    } else if (const char* fromEnvironment = std::getenv(kEnvironmentVariable);
               fromEnvironment && *fromEnvironment) {
        // A variable that is set but empty counts as unset.
        folder = fromEnvironment;
    } else {
        folder = PlatformFolder();
    }
    if (folder.empty()) {
        Log::Warning("no per-user data folder is available; progress is kept in ./data");
        folder = "data";
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The folder is returned even so, and the failure is only logged.
    if (error) {
        Log::Error("cannot create the data folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

} // namespace eng
