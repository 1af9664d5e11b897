#include "app/templates/WorldTemplates.h"

#include "engine/core/World.h"
#include "framework/pooling/AssetReader.h"
#include "game/world/AutoDestroy.h"
#include "game/world/Breakable.h"
#include "game/world/Collectable.h"
#include "game/world/Enemy.h"
#include "game/world/HozMovingController.h"
#include "game/world/Platform.h"

#include <functional>
#include <limits>

namespace Torvik::Aeloria {
namespace {

using Cistern::AssetReader;
using Recipe = std::function<void(eng::GameObject& root, eng::World& world)>;

constexpr int kAny = std::numeric_limits<int>::max();

/// Reads one template entry into a recipe, noting every pool key it holds.
class TemplateReader {
public:
    TemplateReader(AssetReader& reader, std::vector<std::pair<std::string, std::string>>& keyUses)
        : m_reader(reader), m_keyUses(keyUses) {}

    bool Read(const eng::Json& json, const std::string& at, Recipe& recipe, std::string& tag, int& layer) {
        std::string kind;
        if (!m_reader.RequireObject(json, at) || !m_reader.ReadString(json, at, "kind", kind)) {
            return false;
        }
        if (kind == "Platform") {
            tag = "Platform";
            layer = WorldLayers::kPlatform;
            return ReadPlatform(json, at, recipe);
        }
        if (kind == "Coin" || kind == "BonusCollectable") {
            tag = "Collectable";
            layer = WorldLayers::kItem;
            return ReadPickup(json, at, kind == "Coin", recipe);
        }
        if (kind == "Obstacle") {
            tag = "Enemy";
            layer = WorldLayers::kEnemy;
            return ReadObstacle(json, at, recipe);
        }
        if (kind == "Enemy") {
            tag = "Enemy";
            layer = WorldLayers::kEnemy;
            return ReadEnemy(json, at, recipe);
        }
        if (kind == "Effect") {
            return ReadEffect(json, at, recipe);
        }
        if (kind == "Trap" || kind == "Decoration" || kind == "Backdrop") {
            tag = kind == "Trap" ? "Trap" : "Untagged";
            layer = kind == "Trap" ? WorldLayers::kItem : 0;
            recipe = [](eng::GameObject&, eng::World&) {};
            return true;
        }
        return m_reader.Fail(AssetReader::Entry(at, "kind"),
                             "\"" + kind + "\" is not a kind of world template");
    }

private:
    bool ReadKey(const eng::Json& json, const std::string& at, const char* key, std::string& out) {
        if (!m_reader.ReadId(json, at, key, out)) {
            return false;
        }
        m_keyUses.emplace_back(AssetReader::Entry(at, key), out);
        return true;
    }

    template <class E>
    bool ReadEnumList(const eng::Json& json, const std::string& at, const char* key, std::vector<E>& out) {
        const eng::Json* list = nullptr;
        if (!m_reader.ReadArray(json, at, key, list)) {
            return false;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const eng::Json& value = (*list)[i];
            const auto parsed =
                value.is_string() ? FromString<E>(value.get<std::string>()) : std::optional<E>{};
            if (!parsed) {
                return m_reader.Fail(AssetReader::Element(AssetReader::Entry(at, key), i),
                                     value.dump() + " is not a known value");
            }
            out.push_back(*parsed);
        }
        return true;
    }

    bool ReadPlatform(const eng::Json& json, const std::string& at, Recipe& recipe) {
        std::string sizeName;
        std::string vfxPool;
        int minScore = 0;
        int maxScore = 0;
        float moveSpeed = 0.0f;
        bool isAutoMove = false;
        if (!m_reader.ReadString(json, at, "size", sizeName) ||
            !m_reader.ReadInt(json, at, "minScore", minScore, 0, kAny) ||
            !m_reader.ReadInt(json, at, "maxScore", maxScore, minScore, kAny) ||
            !m_reader.ReadFloat(json, at, "moveSpeed", moveSpeed, 0.0f, 10.0f) ||
            !m_reader.ReadBool(json, at, "isAutoMove", isAutoMove) ||
            !ReadKey(json, at, "vfxPool", vfxPool)) {
            return false;
        }
        const std::optional<PlatformSize> size = FromString<PlatformSize>(sizeName);
        if (!size) {
            return m_reader.Fail(AssetReader::Entry(at, "size"),
                                 "\"" + sizeName + "\" is not a platform size");
        }
        recipe = [=](eng::GameObject& root, eng::World& world) {
            HozMovingController& mover = root.AddComponent<HozMovingController>();
            mover.moveSpeed = moveSpeed;
            mover.isAutoMove = isAutoMove;
            Breakable& breakable = root.AddComponent<Breakable>();
            breakable.normalLayer = WorldLayers::kPlatform;
            breakable.invisiblelLayer = WorldLayers::kBroken;
            breakable.vfxPool = vfxPool;
            Platform& platform = root.AddComponent<Platform>();
            platform.minScore = minScore;
            platform.maxScore = maxScore;
            platform.size = *size;
            eng::GameObject& point = world.CreateObject("SpawnPoint");
            point.GetTransform().SetParent(&root.GetTransform(), false);
            point.GetTransform().SetLocalPosition({0.0f, 0.35f});
            platform.spawnPoint = point;
        };
        return true;
    }

    bool ReadPickup(const eng::Json& json, const std::string& at, bool isCoin, Recipe& recipe) {
        int minBonus = 0;
        int maxBonus = 0;
        std::string vfx;
        if (!m_reader.ReadInt(json, at, "minBonus", minBonus, 0, kAny) ||
            !m_reader.ReadInt(json, at, "maxBonus", maxBonus, minBonus, kAny) ||
            !ReadKey(json, at, "destroyVfxPb", vfx)) {
            return false;
        }
        recipe = [=](eng::GameObject& root, eng::World&) {
            BonusCollectable& pickup =
                isCoin ? root.AddComponent<Coin>() : root.AddComponent<BonusCollectable>();
            pickup.minBonus = minBonus;
            pickup.maxBonus = maxBonus;
            pickup.destroyVfxPb = vfx;
        };
        return true;
    }

    bool ReadObstacle(const eng::Json& json, const std::string& at, Recipe& recipe) {
        std::string vfxPool;
        if (!ReadKey(json, at, "vfxPool", vfxPool)) {
            return false;
        }
        recipe = [=](eng::GameObject& root, eng::World&) {
            Breakable& breakable = root.AddComponent<Breakable>();
            breakable.normalLayer = WorldLayers::kEnemy;
            breakable.invisiblelLayer = WorldLayers::kBroken;
            breakable.vfxPool = vfxPool;
        };
        return true;
    }

    bool ReadEnemy(const eng::Json& json, const std::string& at, Recipe& recipe) {
        std::string typeName;
        Enemy settings;
        float moveSpeed = 0.0f;
        bool isAutoMove = false;
        if (!m_reader.ReadString(json, at, "type", typeName) ||
            !ReadEnumList(json, at, "platformTypes", settings.platformTypes) ||
            !ReadEnumList(json, at, "platformSizes", settings.platformSizes) ||
            !m_reader.ReadInt(json, at, "minBonus", settings.minBonus, 0, kAny) ||
            !m_reader.ReadInt(json, at, "maxBonus", settings.maxBonus, settings.minBonus, kAny) ||
            !ReadKey(json, at, "dieVfxPool", settings.dieVfxPool) ||
            !m_reader.ReadFloat(json, at, "moveSpeed", moveSpeed, 0.0f, 10.0f) ||
            !m_reader.ReadBool(json, at, "isAutoMove", isAutoMove)) {
            return false;
        }
        const std::optional<GameObjectType> type = FromString<GameObjectType>(typeName);
        if (!type) {
            return m_reader.Fail(AssetReader::Entry(at, "type"), "\"" + typeName + "\" is not an enemy kind");
        }
        recipe = [=, types = settings.platformTypes, sizes = settings.platformSizes,
                  minBonus = settings.minBonus, maxBonus = settings.maxBonus,
                  vfx = settings.dieVfxPool](eng::GameObject& root, eng::World&) {
            HozMovingController& mover = root.AddComponent<HozMovingController>();
            mover.moveSpeed = moveSpeed;
            mover.isAutoMove = isAutoMove;
            Enemy& enemy = root.AddComponent<Enemy>();
            enemy.type = *type;
            enemy.platformTypes = types;
            enemy.platformSizes = sizes;
            enemy.minBonus = minBonus;
            enemy.maxBonus = maxBonus;
            enemy.dieVfxPool = vfx;
            enemy.hozMovingCtr = mover;
        };
        return true;
    }

    bool ReadEffect(const eng::Json& json, const std::string& at, Recipe& recipe) {
        float delay = 0.0f;
        if (!m_reader.ReadFloat(json, at, "delay", delay, 0.0f, 10.0f)) {
            return false;
        }
        recipe = [=](eng::GameObject& root, eng::World&) {
            AutoDestroy& countdown = root.AddComponent<AutoDestroy>();
            countdown.disableOnly = true;
            countdown.delay = delay;
        };
        return true;
    }

    AssetReader& m_reader;
    std::vector<std::pair<std::string, std::string>>& m_keyUses;
};

} // namespace

bool WorldTemplates::Load(const std::filesystem::path& contentDir, std::string& error) {
    const std::string relative = "config/pools.json";
    m_shownName = (contentDir / relative).generic_string();
    AssetReader reader(contentDir / relative, m_shownName);
    std::map<std::string, eng::TemplatePtr> templates;
    std::vector<std::pair<std::string, std::string>> keyUses;
    if (reader.Open()) {
        const auto section = reader.Root().find("templates");
        if (section == reader.Root().end() || !section->is_object()) {
            reader.Fail("templates", "should be an object of named templates");
        } else {
            for (const auto& [name, json] : section->items()) {
                Recipe recipe;
                std::string tag;
                int layer = 0;
                if (!TemplateReader(reader, keyUses).Read(json, "templates." + name, recipe, tag, layer)) {
                    break;
                }
                templates[name] = eng::MakeTemplate(name, [=](eng::World& world) -> eng::GameObject& {
                    eng::GameObject& root = world.CreateObject(name);
                    root.SetTag(tag);
                    root.SetLayer(layer);
                    recipe(root, world);
                    return root;
                });
            }
        }
    }
    error = reader.Error();
    if (!reader.Ok()) {
        return false;
    }
    m_templates = std::move(templates);
    m_keyUses = std::move(keyUses);
    return true;
}

eng::TemplatePtr WorldTemplates::Find(const std::string& name) const {
    const auto found = m_templates.find(name);
    return found == m_templates.end() ? nullptr : found->second;
}

bool WorldTemplates::CheckKeys(const std::set<std::string>& keys, std::string& error) const {
    for (const auto& [entry, key] : m_keyUses) {
        if (!keys.contains(key)) {
            error = m_shownName + ": " + entry + ": \"" + key + "\" names no pool";
            return false;
        }
    }
    return true;
}

bool LoadWorldContent(const std::filesystem::path& contentDir, WorldTemplates& templates,
                      GameContent& content, std::string& error) {
    WorldTemplates loaded;
    GameContent read;
    if (!loaded.Load(contentDir, error) ||
        !LoadGameContent(
            contentDir, [&loaded](const std::string& name) { return loaded.Find(name); }, read, error) ||
        !loaded.CheckKeys(read.pools.KeysOf(Cistern::PoolerTarget::NONE), error)) {
        return false;
    }
    templates = std::move(loaded);
    content = std::move(read);
    return true;
}

} // namespace Torvik::Aeloria
