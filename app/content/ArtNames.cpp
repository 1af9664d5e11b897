/*
 * Compares the picture and animation names the code uses with the manifest and the files on disk,
 * stopping at the first fault. `Check` walks the three name lists first, which takes only lookups
 * and a file test, then hands over to `CheckPictureFiles`, where `eng::PictureProblem` judges the
 * files themselves. An empty `eng::Check` means that nothing was refused.
 */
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

eng::Check ArtNames::Check(const ArtManifest& art, const std::filesystem::path& contentDir) {
    const std::string manifest = (contentDir / ArtManifest::kFile).generic_string();
    for (const char* name : kScreenPictures) {
        if (!art.Image(name)) {
            return eng::Error(manifest, name,
                              "the screens draw this picture, but the manifest does not list it");
        }
        // With an `error_code` a failing file query returns false instead of throwing, so a path
        // that cannot be queried is refused as missing too.
        std::error_code error;
        if (!std::filesystem::is_regular_file(contentDir / UiKit::ArtPath(name), error)) {
            return eng::Error(manifest, name,
                              "the screens draw " + UiKit::ArtPath(name) + ", which is missing");
        }
    }
    for (const char* name : kAnimations) {
        if (!art.Animation(name)) {
            return eng::Error(manifest, name,
                              "the game draws this animation, but the manifest does not list it");
        }
    }
    for (const char* name : kEffectPictures) {
        if (!art.Image(name)) {
            return eng::Error(manifest, name,
                              "the run's effects draw this picture, but the manifest does not list it");
        }
    }
    return CheckPictureFiles(art, contentDir);
}

eng::Check ArtNames::CheckPictureFiles(const ArtManifest& art, const std::filesystem::path& contentDir) {
    const std::string manifest = (contentDir / ArtManifest::kFile).generic_string();
    std::set<std::string> checked;
    const auto checkFile = [&](const std::string& name, const std::string& file) -> eng::Check {
        // Names may share a file: `insert` yields false for a repeat, so each path is examined
        // once and a fault carries the first name that led to it.
        if (!checked.insert(file).second) {
            return {};
        }
        if (const std::string problem = eng::PictureProblem(contentDir / file); !problem.empty()) {
            return eng::Error(manifest, name, file, problem);
        }
        return {};
    };
    for (const auto& [name, image] : art.Images()) {
        if (eng::Check drawable = checkFile(name, image.file); !drawable) {
            return drawable;
        }
    }
    // The screens draw from `UiKit::ArtPath`, whatever file the manifest gives for the name; where
    // both paths are equal, `checked` skips the second look.
    for (const char* name : kScreenPictures) {
        if (eng::Check drawable = checkFile(name, UiKit::ArtPath(name)); !drawable) {
            return drawable;
        }
    }
    return {};
}

} // namespace Torvik::Aeloria
