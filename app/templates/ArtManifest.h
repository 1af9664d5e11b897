#pragma once

#include "engine/core/Math.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// One picture of content/art: its file (inside the content folder) and drawn size.
struct ArtImage {
    std::string file;
    /// Width and height in logical px (`ArtManifest::kPixelsPerUnit` px to a world unit).
    eng::Vec2 sizePx;
};

/// A frame sequence of pictures.
struct ArtAnimation {
    /// Names of `ArtImage`s, in play order.
    std::vector<std::string> frames;
    float fps = 1.0f;
    bool loop = true;
};

/// A player character's drawings: one frame sequence for each player state, by the state's name
/// (`Idle`, `Jump`, `Fall`, `InSkill`, `Die`); every state is there.
struct ArtCharacter {
    std::map<std::string, ArtAnimation> states;
};

/// The list of pictures, animations and characters in content/art/manifest.json.
class ArtManifest {
public:
    static constexpr float kPixelsPerUnit = 120.0f;
    /// The manifest's path inside the content folder.
    static constexpr const char* kFile = "art/manifest.json";

    /// Reads the manifest, or refuses it with a message naming file, entry and reason on the first
    /// fault (a missing field, a value of the wrong type or outside its range, a frame naming no
    /// image, a character without one of the player states). Nothing is kept from a failed read.
    [[nodiscard]] eng::Check Load(const std::filesystem::path& contentDir);
    /// The picture called `name`, or null.
    const ArtImage* Image(const std::string& name) const;
    /// The animation called `name`, or null.
    const ArtAnimation* Animation(const std::string& name) const;
    /// The picture called `name`, or the first frame of the animation called `name`; null for
    /// neither.
    const ArtImage* Picture(const std::string& name) const;
    /// The character whose "id" is `id`, or null.
    const ArtCharacter* Character(const std::string& id) const;
    /// Every picture, by name.
    const std::map<std::string, ArtImage>& Images() const { return m_images; }
    /// Every character, by id.
    const std::map<std::string, ArtCharacter>& Characters() const { return m_characters; }

    static eng::Vec2 ToUnits(eng::Vec2 px) { return px * (1.0f / kPixelsPerUnit); }

private:
    std::map<std::string, ArtImage> m_images;
    std::map<std::string, ArtAnimation> m_animations;
    std::map<std::string, ArtCharacter> m_characters;
};

} // namespace Torvik::Aeloria
