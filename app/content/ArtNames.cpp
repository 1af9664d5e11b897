#include "app/content/ArtNames.h"

#include "app/templates/ArtManifest.h"
#include "app/ui/UiKit.h"
#include "engine/render/PictureProblem.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace Torvik::Aeloria {

bool ArtNames::IsScreenPicture(std::string_view name) {
    return std::find(kScreenPictures.begin(), kScreenPictures.end(), name) != kScreenPictures.end();
}

std::string ArtNames::Check(const ArtManifest& art, const std::filesystem::path& contentDir) {
    const std::string manifest = (contentDir / ArtManifest::kFile).generic_string();
    for (const char* name : kScreenPictures) {
        if (!art.Image(name)) {
            return manifest + ": " + name +
                   ": the screens draw this picture, but the manifest does not list it";
        }
        std::error_code error;
        if (!std::filesystem::is_regular_file(contentDir / UiKit::ArtPath(name), error)) {
            return manifest + ": " + name + ": the screens draw " + UiKit::ArtPath(name) +
                   ", which is missing";
        }
    }
    for (const char* name : kAnimations) {
        if (!art.Animation(name)) {
            return manifest + ": " + name +
                   ": the game draws this animation, but the manifest does not list it";
        }
    }
    for (const char* name : kEffectPictures) {
        if (!art.Image(name)) {
            return manifest + ": " + name +
                   ": the run's effects draw this picture, but the manifest does not list it";
        }
    }
    return CheckPictureFiles(art, contentDir);
}

std::string ArtNames::CheckPictureFiles(const ArtManifest& art, const std::filesystem::path& contentDir) {
    const std::string manifest = (contentDir / ArtManifest::kFile).generic_string();
    std::set<std::string> checked;
    const auto problemOf = [&](const std::string& name, const std::string& file) -> std::string {
        if (!checked.insert(file).second) {
            return {};
        }
        const std::string problem = eng::PictureProblem(contentDir / file);
        return problem.empty() ? problem : manifest + ": " + name + ": " + file + ": " + problem;
    };
    for (const auto& [name, image] : art.Images()) {
        if (std::string problem = problemOf(name, image.file); !problem.empty()) {
            return problem;
        }
    }
    for (const char* name : kScreenPictures) {
        if (std::string problem = problemOf(name, UiKit::ArtPath(name)); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

} // namespace Torvik::Aeloria
