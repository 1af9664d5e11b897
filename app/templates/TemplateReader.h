#pragma once

#include "app/templates/ArtManifest.h"
#include "app/templates/WorldParts.h"
#include "engine/core/Json.h"

#include <functional>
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

/// One read template entry.
struct TemplateEntry {
    std::string tag;
    int layer = 0;
    TemplateRecipe recipe;
};

/// Reads one entry of the "templates" section into a recipe, checking its fields and pictures,
/// and noting every pool key it holds with the entry it sits at.
class TemplateReader {
public:
    TemplateReader(Cistern::AssetReader& reader, const ArtManifest& art,
                   std::vector<std::pair<std::string, std::string>>& keyUses)
        : m_reader(reader), m_art(art), m_keyUses(keyUses) {}

    /// False once a fault is recorded in the reader.
    bool Read(const eng::Json& json, const std::string& at, TemplateEntry& entry);

private:
    bool ReadKey(const eng::Json& json, const std::string& at, const char* key, std::string& out);
    template <class E>
    bool ReadEnumList(const eng::Json& json, const std::string& at, const char* key, std::vector<E>& out);
    /// The picture named by "art" (one image) or "animation" (a frame sequence).
    bool ReadPicture(const eng::Json& json, const std::string& at, TemplatePicture& picture);

    /// An RGBA colour written as four numbers from 0 to 1.
    bool ReadColor(const eng::Json& json, const std::string& at, const char* key, eng::Color& out);

    bool ReadPlatform(const eng::Json& json, const std::string& at, TemplateEntry& entry);
    bool ReadPickup(const eng::Json& json, const std::string& at, bool isCoin, TemplateEntry& entry);
    bool ReadStanding(const eng::Json& json, const std::string& at, bool isTrap, TemplateEntry& entry);
    bool ReadObstacle(const eng::Json& json, const std::string& at, TemplateEntry& entry);
    bool ReadEnemy(const eng::Json& json, const std::string& at, TemplateEntry& entry);
    bool ReadEffect(const eng::Json& json, const std::string& at, TemplateEntry& entry);
    bool ReadBackdrop(const eng::Json& json, const std::string& at, TemplateEntry& entry);

    Cistern::AssetReader& m_reader;
    const ArtManifest& m_art;
    std::vector<std::pair<std::string, std::string>>& m_keyUses;
};

} // namespace Torvik::Aeloria
