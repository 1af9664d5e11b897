/*
 * Reads the art list from JSON, checks it and answers lookups by name or id. Images are read
 * first, because the frames of animations and characters must name an image already known. The
 * first fault stops the reading and stays in the asset reader, which supplies the message. Results
 * gather in local maps and move into the object only after a full success, so a failed load leaves
 * the earlier contents untouched. Lookups hand out pointers into those maps, which must not be
 * held across a later successful load.
 */
#include "app/templates/ArtManifest.h"

#include "engine/core/ContentPath.h"
#include "framework/pooling/AssetReader.h"
#include "game/GameEnums.h"

namespace Torvik::Aeloria {

using Cistern::AssetReader;

namespace {

// Upper limit for an image's width and for its height; the lower limit passed with it is 1, so no
// picture has an empty side.
constexpr int kMaxPx = 4096;
/// The states a character is drawn in, all of which it must have.
constexpr PlayerState kCharacterStates[] = {PlayerState::Idle, PlayerState::Jump, PlayerState::Fall,
                                            PlayerState::InSkill, PlayerState::Die};

bool ReadImages(AssetReader& reader, const eng::Json& list, std::map<std::string, ArtImage>& images) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = AssetReader::Element("images", i);
        std::string name;
        ArtImage image;
        int width = 0;
        int height = 0;
        // The chain stops at the first read that fails, so the reader reports the first fault of
        // the entry and the later fields are not looked at.
        if (!reader.RequireObject(list[i], at) || !reader.ReadId(list[i], at, "name", name) ||
            !reader.ReadId(list[i], at, "file", image.file) ||
            !reader.ReadInt(list[i], at, "width", width, 1, kMaxPx) ||
            !reader.ReadInt(list[i], at, "height", height, 1, kMaxPx)) {
            return false;
        }
        // One path that leaves the content folder refuses the whole manifest, so no stored
        // ArtImage carries such a path.
        if (!eng::ContentPath::IsInside(image.file)) {
            return reader.Fail(AssetReader::Entry(at, "file"),
                               "\"" + image.file + "\" must be a path inside the content folder");
        }
        // Whole numbers in the file, floats in memory. They stay in logical px until ToUnits
        // divides by 120: 240 by 60 px becomes 2 by 0.5 units.
        image.sizePx = {static_cast<float>(width), static_cast<float>(height)};
        images[name] = image;
    }
    return true;
}

/// The "frames", "fps" and "loop" of the frame sequence at `at`, every frame naming an image.
bool ReadFrames(AssetReader& reader, const eng::Json& json, const std::string& at,
                const std::map<std::string, ArtImage>& images, ArtAnimation& animation) {
    const eng::Json* frames = nullptr;
    if (!reader.RequireObject(json, at) || !reader.ReadArray(json, at, "frames", frames) ||
        !reader.ReadFloat(json, at, "fps", animation.fps, 0.1f, 120.0f) ||
        !reader.ReadBool(json, at, "loop", animation.loop)) {
        return false;
    }
    for (std::size_t f = 0; f < frames->size(); ++f) {
        const eng::Json& frame = (*frames)[f];
        // The type is tested first because get<std::string> throws on any other kind of value.
        // dump can print every kind, so a frame given as the number 7 is reported as 7 names no
        // image.
        if (!frame.is_string() || !images.contains(frame.get<std::string>())) {
            return reader.Fail(AssetReader::Element(AssetReader::Entry(at, "frames"), f),
                               frame.dump() + " names no image");
        }
        animation.frames.push_back(frame.get<std::string>());
    }
    // Picture takes the first frame of a stored animation without asking whether there is one, so
    // an empty list must be refused here.
    return !animation.frames.empty() ||
           reader.Fail(AssetReader::Entry(at, "frames"), "should name at least one image");
}

bool ReadAnimations(AssetReader& reader, const eng::Json& list, const std::map<std::string, ArtImage>& images,
                    std::map<std::string, ArtAnimation>& animations) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = AssetReader::Element("animations", i);
        std::string name;
        ArtAnimation animation;
        if (!reader.RequireObject(list[i], at) || !reader.ReadId(list[i], at, "name", name) ||
            !ReadFrames(reader, list[i], at, images, animation)) {
            return false;
        }
        animations[name] = std::move(animation);
    }
    return true;
}

bool ReadCharacters(AssetReader& reader, const eng::Json& list, const std::map<std::string, ArtImage>& images,
                    std::map<std::string, ArtCharacter>& characters) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = AssetReader::Element("characters", i);
        const std::string statesAt = AssetReader::Entry(at, "states");
        std::string id;
        if (!reader.RequireObject(list[i], at) || !reader.ReadId(list[i], at, "id", id)) {
            return false;
        }
        // Refused instead of letting the second entry replace the first, which would lose a
        // character without a word.
        if (characters.contains(id)) {
            return reader.Fail(AssetReader::Entry(at, "id"), "\"" + id + "\" is used twice");
        }
        const auto states = list[i].find("states");
        if (states == list[i].end()) {
            return reader.Fail(statesAt, "missing");
        }
        if (!reader.RequireObject(*states, statesAt)) {
            return false;
        }
        ArtCharacter character;
        // Goes through the required states, not the keys in the file. A character lacking Fall is
        // therefore refused, while an extra key under "states" is simply not read.
        for (const PlayerState state : kCharacterStates) {
            const std::string name(ToString(state));
            const auto found = states->find(name);
            if (found == states->end()) {
                return reader.Fail(AssetReader::Entry(statesAt, name.c_str()), "missing");
            }
            // The index operator creates the state's empty animation and ReadFrames fills it in
            // place. If that fails, the half-filled one goes away with the local character.
            if (!ReadFrames(reader, *found, AssetReader::Entry(statesAt, name.c_str()), images,
                            character.states[name])) {
                return false;
            }
        }
        characters[id] = std::move(character);
    }
    return true;
}

} // namespace

eng::Check ArtManifest::Load(const std::filesystem::path& contentDir) {
    const std::string relative = kFile;
    AssetReader reader(contentDir / relative, (contentDir / relative).generic_string());
    std::map<std::string, ArtImage> images;
    std::map<std::string, ArtAnimation> animations;
    std::map<std::string, ArtCharacter> characters;
    const eng::Json* imageList = nullptr;
    const eng::Json* animationList = nullptr;
    const eng::Json* characterList = nullptr;
    const eng::Json& root = reader.Root();
    // The order carries meaning: each list pointer is null until its ReadArray succeeds, and the
    // chain reaches the dereferences only after all three have. Images must also be complete
    // before animations are checked against them.
    if (reader.Open() && reader.ReadArray(root, "", "images", imageList) &&
        reader.ReadArray(root, "", "animations", animationList) &&
        reader.ReadArray(root, "", "characters", characterList) && ReadImages(reader, *imageList, images) &&
        ReadAnimations(reader, *animationList, images, animations)) {
        // The result is not needed here, since a fault is recorded in the reader and the Ok test
        // below sees it.
        ReadCharacters(reader, *characterList, images, characters);
    }
    if (!reader.Ok()) {
        return reader.Outcome();
    }
    m_images = std::move(images);
    m_animations = std::move(animations);
    m_characters = std::move(characters);
    return {};
}

const ArtImage* ArtManifest::Image(const std::string& name) const {
    const auto found = m_images.find(name);
    return found == m_images.end() ? nullptr : &found->second;
}

const ArtAnimation* ArtManifest::Animation(const std::string& name) const {
    const auto found = m_animations.find(name);
    return found == m_animations.end() ? nullptr : &found->second;
}

// An image takes precedence over an animation of the same name.
const ArtImage* ArtManifest::Picture(const std::string& name) const {
    if (const ArtImage* image = Image(name)) {
        return image;
    }
    const ArtAnimation* animation = Animation(name);
    // Loading ensures that every animation has a first frame and that each frame names an image of
    // the same manifest, so a found animation leads to a picture.
    return animation ? Image(animation->frames.front()) : nullptr;
}

const ArtCharacter* ArtManifest::Character(const std::string& id) const {
    const auto found = m_characters.find(id);
    return found == m_characters.end() ? nullptr : &found->second;
}

} // namespace Torvik::Aeloria
