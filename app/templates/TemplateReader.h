#pragma once

#include "app/templates/ArtManifest.h"
#include "app/templates/WorldParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Json.h"
#include "engine/core/Result.h"
#include "game/world/HazardCue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class GameObject;
class World;
} // namespace eng

namespace Torvik::Cistern {
class AssetReader;
}

namespace Torvik::Aeloria {

/// What a template entry builds on the root object it is given (tag and layer already set).
using TemplateRecipe = std::function<void(eng::GameObject& root, eng::World& world)>;

/// Sound clips by name for the templates to play. The templates are read before the sounds are
/// loaded, so the shelf is filled later (`WorldTemplates::UseSounds`) and read when an object is built.
using SoundShelf = std::shared_ptr<std::map<std::string, eng::AudioClipPtr>>;

/// The clip called `name` on `shelf`, or null (also while the sounds are not loaded).
eng::AudioClipPtr ClipOnShelf(const SoundShelf& shelf, const std::string& name);

/// One read template entry.
struct TemplateEntry {
    std::string tag;
    int layer = 0;
    TemplateRecipe recipe;
};

/// Reads one entry of the "templates" section into a recipe, checking its fields and pictures,
/// and noting every pool key and sound name it holds with the entry it sits at.
class TemplateReader {
public:
    using Uses = std::vector<std::pair<std::string, std::string>>;

    TemplateReader(Cistern::AssetReader& reader, const ArtManifest& art, Uses& keyUses, Uses& soundUses,
                   SoundShelf sounds)
        : m_reader(reader), m_art(art), m_keyUses(keyUses), m_soundUses(soundUses),
          m_sounds(std::move(sounds)) {}

    /// Refused once a fault is recorded in the reader, with that fault.
    [[nodiscard]] eng::Check Read(const eng::Json& json, const std::string& at, TemplateEntry& entry);

private:
    friend class SkillReader;

    /// False once a fault is recorded in the reader.
    bool ReadKind(const eng::Json& json, const std::string& at, TemplateEntry& entry);
    bool ReadKey(const eng::Json& json, const std::string& at, const char* key, std::string& out);
    template <class E>
    bool ReadEnumList(const eng::Json& json, const std::string& at, const char* key, std::vector<E>& out);
    /// The name of a sound of sounds/sounds.json, noted to be checked once the sounds are loaded.
    bool ReadSound(const eng::Json& json, const std::string& at, const char* key, std::string& out);
    /// The picture named by "art" (one image) or "animation" (a frame sequence).
    bool ReadPicture(const eng::Json& json, const std::string& at, TemplatePicture& picture);

    /// An RGBA colour written as four numbers from 0 to 1.
    bool ReadColor(const eng::Json& json, const std::string& at, const char* key, eng::Color& out);

    bool ReadPlatform(const eng::Json& json, const std::string& at, TemplateEntry& entry);
    /// The hazard cue's motion of a platform (a trembling breakable one) and of an enemy (a
    /// beating one that cannot be stomped).
    static HazardCue::Motion PlatformMotion(const eng::GameObject& owner);
    static HazardCue::Motion EnemyMotion(const eng::GameObject& owner);
    /// The optional picture `key` of a platform kind, which must match the plain picture's size;
    /// empty when absent.
    bool ReadKindArt(const eng::Json& json, const std::string& at, const char* key, const ArtImage& plain,
                     std::string& file);
    bool ReadPickup(const eng::Json& json, const std::string& at, bool isCoin, TemplateEntry& entry);
    bool ReadStanding(const eng::Json& json, const std::string& at, bool isTrap, TemplateEntry& entry);
    bool ReadObstacle(const eng::Json& json, const std::string& at, TemplateEntry& entry);
    bool ReadEnemy(const eng::Json& json, const std::string& at, TemplateEntry& entry);
    bool ReadEffect(const eng::Json& json, const std::string& at, TemplateEntry& entry);
    bool ReadBackdrop(const eng::Json& json, const std::string& at, TemplateEntry& entry);

    Cistern::AssetReader& m_reader;
    const ArtManifest& m_art;
    Uses& m_keyUses;
    Uses& m_soundUses;
    SoundShelf m_sounds;
};

} // namespace Torvik::Aeloria
