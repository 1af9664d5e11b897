/*
 * Loads the list of pictures and animations from the art manifest and answers lookups by name.
 * Load reads the images first, because each animation frame is checked against them, and collects
 * both into local maps that replace the members only when the whole file was read without a fault.
 * The lookups return pointers into those maps, so a later successful Load makes earlier pointers
 * invalid. Names are the map keys, and a name that is not there gives null.
 */
#include "app/templates/ArtManifest.h"

#include "engine/core/ContentPath.h"
#include "framework/pooling/AssetReader.h"

namespace Torvik::Aeloria {

using Cistern::AssetReader;

namespace {

// Upper limit for the width and the height of a picture; 4096 is still accepted and 4097 is not.
constexpr int kMaxPx = 4096;

bool ReadImages(AssetReader& reader, const eng::Json& list, std::map<std::string, ArtImage>& images) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = AssetReader::Element("images", i);
        std::string name;
        ArtImage image;
        int width = 0;
        int height = 0;
        // The checks run left to right and stop at the first one that fails, so the reader's error
        // is about the earliest fault in the entry.
        if (!reader.RequireObject(list[i], at) || !reader.ReadId(list[i], at, "name", name) ||
            !reader.ReadId(list[i], at, "file", image.file) ||
            !reader.ReadInt(list[i], at, "width", width, 1, kMaxPx) ||
            !reader.ReadInt(list[i], at, "height", height, 1, kMaxPx)) {
            return false;
        }
        // The file name comes from the manifest, so a path that leaves the content folder is
        // refused here, before anything can open it.
        if (!eng::ContentPath::IsInside(image.file)) {
            return reader.Fail(AssetReader::Entry(at, "file"),
                               "\"" + image.file + "\" must be a path inside the content folder");
        }
        image.sizePx = {static_cast<float>(width), static_cast<float>(height)};
        // A repeated name is no fault: the later entry replaces the earlier one.
        images[name] = image;
    }
    return true;
}

bool ReadAnimations(AssetReader& reader, const eng::Json& list, const std::map<std::string, ArtImage>& images,
                    std::map<std::string, ArtAnimation>& animations) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = AssetReader::Element("animations", i);
        std::string name;
        ArtAnimation animation;
        const eng::Json* frames = nullptr;
        if (!reader.RequireObject(list[i], at) || !reader.ReadId(list[i], at, "name", name) ||
            !reader.ReadArray(list[i], at, "frames", frames) ||
            !reader.ReadFloat(list[i], at, "fps", animation.fps, 0.1f, 120.0f) ||
            !reader.ReadBool(list[i], at, "loop", animation.loop)) {
            return false;
        }
        for (std::size_t f = 0; f < frames->size(); ++f) {
            const eng::Json& frame = (*frames)[f];
            // The is_string test has to come first, as get<std::string>() on any other kind of
            // value would throw.
            if (!frame.is_string() || !images.contains(frame.get<std::string>())) {
                return reader.Fail(AssetReader::Element(AssetReader::Entry(at, "frames"), f),
                                   frame.dump() + " names no image");
            }
            animation.frames.push_back(frame.get<std::string>());
        }
        // Picture and the template readers call front() on the frames without a check, so they
        // depend on this refusal of an empty list.
        if (animation.frames.empty()) {
            return reader.Fail(AssetReader::Entry(at, "frames"), "should name at least one image");
        }
        animations[name] = std::move(animation);
    }
    return true;
}

} // namespace

bool ArtManifest::Load(const std::filesystem::path& contentDir, std::string& error) {
    const std::string relative = kFile;
    AssetReader reader(contentDir / relative, (contentDir / relative).generic_string());
    std::map<std::string, ArtImage> images;
    std::map<std::string, ArtAnimation> animations;
    const eng::Json* imageList = nullptr;
    const eng::Json* animationList = nullptr;
    if (reader.Open() && reader.ReadArray(reader.Root(), "", "images", imageList) &&
        reader.ReadArray(reader.Root(), "", "animations", animationList) &&
        ReadImages(reader, *imageList, images)) {
        // The result can be dropped because a fault is also recorded in the reader, and Ok() below
        // covers every step of the chain.
        ReadAnimations(reader, *animationList, images, animations);
    }
    error = reader.Error();
    if (!reader.Ok()) {
        return false;
    }
    // Reached only after a clean read; a failed Load leaves the pictures and animations of an
    // earlier one in place.
    m_images = std::move(images);
    m_animations = std::move(animations);
    return true;
}

const ArtImage* ArtManifest::Image(const std::string& name) const {
    const auto found = m_images.find(name);
    return found == m_images.end() ? nullptr : &found->second;
}

const ArtAnimation* ArtManifest::Animation(const std::string& name) const {
    const auto found = m_animations.find(name);
    return found == m_animations.end() ? nullptr : &found->second;
}

// An image wins over an animation of the same name. The first frame is looked up by name again,
// and it is found because loading checked every frame against the images.
const ArtImage* ArtManifest::Picture(const std::string& name) const {
    if (const ArtImage* image = Image(name)) {
        return image;
    }
    const ArtAnimation* animation = Animation(name);
    return animation ? Image(animation->frames.front()) : nullptr;
}

} // namespace Torvik::Aeloria
