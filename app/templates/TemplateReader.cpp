/*
 * Turns one JSON entry of the world templates into a tag, a layer and a recipe, a closure that
 * builds the object later. Control runs from the entry point to a dispatch on "kind", then to a
 * reader that checks its fields before it fills the entry. Helpers answer with a bool, while the
 * fault itself is recorded in the shared asset reader and fetched once at the top. Pool keys and
 * sound names are appended to lists the caller owns. Recipes built here capture copies, so they
 * need neither the JSON nor this reader once reading is over.
 */
#include "app/templates/TemplateReader.h"

#include "app/templates/BackdropParts.h"
#include "app/templates/SkillReader.h"
#include "app/templates/WorldParts.h"
#include "engine/core/Interpolated.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/pooling/AssetReader.h"
#include "game/GameEnums.h"
#include "game/GameLayers.h"
#include "game/world/AutoDestroy.h"
#include "game/world/Breakable.h"
#include "game/world/Collectable.h"
#include "game/world/ContentBounds.h"
#include "game/world/Enemy.h"
#include "game/world/FlashVfx.h"
#include "game/world/HozMovingController.h"
#include "game/world/Platform.h"

#include <algorithm>
#include <optional>

namespace Torvik::Aeloria {

using Cistern::AssetReader;

namespace {
// One bound caps platform scores as well as pickup and enemy bonuses, so changing it in
// ContentBounds moves the limit for all of them.
constexpr int kMaxBonus = ContentBounds::kMaxBonus;
} // namespace

eng::AudioClipPtr ClipOnShelf(const SoundShelf& shelf, const std::string& name) {
    if (!shelf) {
        return nullptr;
    }
    // Looked up with find because the shelf is shared by the recipes: operator[] would add a null
    // clip under every name that is missing.
    const auto found = shelf->find(name);
    return found == shelf->end() ? nullptr : found->second;
}

eng::Check TemplateReader::Read(const eng::Json& json, const std::string& at, TemplateEntry& entry) {
    if (!ReadKind(json, at, entry)) {
        // The bool carries no reason; whichever helper failed has already recorded the fault, and
        // it is picked up here.
        return m_reader.Outcome();
    }
    return {};
}

// "kind" is read before anything else because it decides which other fields are expected. Names
// are compared exactly, so "platform" is refused where "Platform" is accepted.
bool TemplateReader::ReadKind(const eng::Json& json, const std::string& at, TemplateEntry& entry) {
    std::string kind;
    if (!m_reader.RequireObject(json, at) || !m_reader.ReadString(json, at, "kind", kind)) {
        return false;
    }
    if (kind == "Platform") {
        return ReadPlatform(json, at, entry);
    }
    // The two pickup kinds share their fields and one reader; the flag only decides which
    // component the recipe adds. Trap and Decoration share a reader in the same way.
    if (kind == "Coin" || kind == "BonusCollectable") {
        return ReadPickup(json, at, kind == "Coin", entry);
    }
    if (kind == "Trap" || kind == "Decoration") {
        return ReadStanding(json, at, kind == "Trap", entry);
    }
    if (kind == "Obstacle") {
        return ReadObstacle(json, at, entry);
    }
    if (kind == "Enemy") {
        return ReadEnemy(json, at, entry);
    }
    if (kind == "Effect") {
        return ReadEffect(json, at, entry);
    }
    if (kind == "Backdrop") {
        return ReadBackdrop(json, at, entry);
    }
    // The temporary SkillReader works through a reference to this reader, so its result can be cut
    // down to a bool here: the fault it reports sits in the same asset reader that Read asks for
    // the outcome.
    if (SkillReader::Handles(kind)) {
        return SkillReader(*this).Read(kind, json, at, entry).Ok();
    }
    return m_reader.Fail(AssetReader::Entry(at, "kind"), "\"" + kind + "\" is not a kind of world template");
}

bool TemplateReader::ReadKey(const eng::Json& json, const std::string& at, const char* key,
                             std::string& out) {
    if (!m_reader.ReadId(json, at, key, out)) {
        return false;
    }
    // Noted as a pair of where the key sits and what it says, so a later check can point at the
    // entry. Notes are not taken back: a platform whose "size" turns out to be unknown has already
    // left its "vfxPool" here.
    m_keyUses.emplace_back(AssetReader::Entry(at, key), out);
    return true;
}

bool TemplateReader::ReadSound(const eng::Json& json, const std::string& at, const char* key,
                               std::string& out) {
    if (!m_reader.ReadId(json, at, key, out)) {
        return false;
    }
    m_soundUses.emplace_back(AssetReader::Entry(at, key), out);
    return true;
}

// Appends to `out` without clearing it, so callers pass an empty vector. Values read before a bad
// one stay in it, and repeated values are kept. The definition lives in this source file, so the
// template can be instantiated only from here.
template <class E>
bool TemplateReader::ReadEnumList(const eng::Json& json, const std::string& at, const char* key,
                                  std::vector<E>& out) {
    const eng::Json* list = nullptr;
    if (!m_reader.ReadArray(json, at, key, list)) {
        return false;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const eng::Json& value = (*list)[i];
        // A value that is not a string becomes an empty optional and so takes the same fault path
        // as an unknown name. The message prints the raw JSON, so a number 3 in the list is
        // reported as 3.
        const auto parsed = value.is_string() ? FromString<E>(value.get<std::string>()) : std::optional<E>{};
        if (!parsed) {
            return m_reader.Fail(AssetReader::Element(AssetReader::Entry(at, key), i),
                                 value.dump() + " is not a known value");
        }
        out.push_back(*parsed);
    }
    return true;
}

bool TemplateReader::ReadPicture(const eng::Json& json, const std::string& at, TemplatePicture& picture) {
    // "animation" wins when an entry has both keys; "art" is then not looked at.
    const bool animated = json.contains("animation");
    const char* key = animated ? "animation" : "art";
    std::string name;
    if (!m_reader.ReadId(json, at, key, name)) {
        return false;
    }
    const ArtAnimation* animation = animated ? m_art.Animation(name) : nullptr;
    // For an animation the first frame stands in as the still image, and its size is what
    // colliders and sticking are later measured by. An unknown animation and an unknown image both
    // end as null and share the fault below.
    const ArtImage* image =
        animated ? (animation ? m_art.Image(animation->frames.front()) : nullptr) : m_art.Image(name);
    if (!image) {
        return m_reader.Fail(AssetReader::Entry(at, key),
                             "\"" + name + "\" names no " + key + " of art/manifest.json");
    }
    picture.image = *image;
    if (animation) {
        eng::AnimationClip clip;
        // The clip is named after the last part of the path: "fx/poof" has its slash at 2, so the
        // name starts at 3 and is "poof". Without a slash, rfind gives npos, adding 1 wraps to 0,
        // and the whole name is kept.
        clip.name = name.substr(name.rfind('/') + 1);
        for (const std::string& frame : animation->frames) {
            clip.frames.push_back(m_art.Image(frame)->file);
        }
        clip.frameRate = animation->fps;
        clip.loop = animation->loop;
        picture.clip = std::move(clip);
    }
    return true;
}

bool TemplateReader::ReadPlatform(const eng::Json& json, const std::string& at, TemplateEntry& entry) {
    std::string sizeName;
    std::string vfxPool;
    TemplatePicture picture;
    int minScore = 0;
    int maxScore = 0;
    float moveSpeed = 0.0f;
    bool isAutoMove = false;
    // The order of the chain matters: minScore is the lower bound of maxScore, so it must be read
    // first. With a minScore of 50, a maxScore of 40 is refused and 50 is accepted. The first
    // failure stops the chain, so one fault is reported for an entry.
    if (!m_reader.ReadString(json, at, "size", sizeName) || !ReadPicture(json, at, picture) ||
        !m_reader.ReadInt(json, at, "minScore", minScore, 0, kMaxBonus) ||
        !m_reader.ReadInt(json, at, "maxScore", maxScore, minScore, kMaxBonus) ||
        !m_reader.ReadFloat(json, at, "moveSpeed", moveSpeed, 0.0f, 10.0f) ||
        !m_reader.ReadBool(json, at, "isAutoMove", isAutoMove) || !ReadKey(json, at, "vfxPool", vfxPool)) {
        return false;
    }
    const std::optional<PlatformSize> size = FromString<PlatformSize>(sizeName);
    if (!size) {
        return m_reader.Fail(AssetReader::Entry(at, "size"), "\"" + sizeName + "\" is not a platform size");
    }
    std::string breakableArt;
    std::string movingArt;
    // Runs after ReadPicture because each variant is measured against the plain picture. A variant
    // the entry leaves out keeps its string empty, and the recipe passes that on.
    if (!ReadKindArt(json, at, "breakableArt", picture.image, breakableArt) ||
        !ReadKindArt(json, at, "movingArt", picture.image, movingArt)) {
        return false;
    }
    const eng::Vec2 canvas = picture.image.sizePx;
    entry.tag = ToString(GameTag::Platform);
    entry.layer = GameLayers::kPlatform;
    // Runs for each object built, long after reading. `size` is captured as the optional that was
    // checked above, so it holds a value when it is dereferenced.
    entry.recipe = [=](eng::GameObject& root, eng::World& world) {
        WorldParts::AddPlatformBody(root, canvas);
        eng::SpriteRenderer& sprite = WorldParts::AddPicture(root, picture, WorldParts::kPlatformOrder);
        HozMovingController& mover = root.AddComponent<HozMovingController>();
        mover.moveSpeed = moveSpeed;
        mover.isAutoMove = isAutoMove;
        Breakable& breakable = root.AddComponent<Breakable>();
        // Must stay the same layer as `entry.layer`, which the root is given before the recipe
        // runs.
        breakable.normalLayer = GameLayers::kPlatform;
        breakable.invisiblelLayer = GameLayers::kBroken;
        breakable.vfxPool = vfxPool;
        breakable.sp = sprite;
        Platform& platform = root.AddComponent<Platform>();
        platform.minScore = minScore;
        platform.maxScore = maxScore;
        platform.size = *size;
        // Taken from the renderer, so the picture has to be added before this line.
        platform.plainSp = sprite.Image();
        platform.breakableSp = breakableArt;
        platform.movingSp = movingArt;
        HazardCue& cue = root.AddComponent<HazardCue>();
        cue.sprite = sprite;
        cue.motionOf = &TemplateReader::PlatformMotion;
        eng::GameObject& rim = world.CreateObject("HazardRim");
        rim.GetTransform().SetParent(&root.GetTransform(), false);
        eng::SpriteRenderer& rimSprite = rim.AddComponent<eng::SpriteRenderer>();
        // White with an alpha of 0, so the rim starts out invisible.
        rimSprite.color = eng::Color{1.0f, 1.0f, 1.0f, 0.0f};
        cue.rim = rimSprite;
        eng::GameObject& point = world.CreateObject("SpawnPoint");
        point.GetTransform().SetParent(&root.GetTransform(), false);
        // Set relative to the platform, so the point travels with it. With a slab top 0.3 above
        // the centre, it lies at 0.3 + 0.2 = 0.5.
        point.GetTransform().SetLocalPosition({0.0f, WorldParts::SlabTop(canvas) + WorldParts::kSpawnLift});
        platform.spawnPoint = point;
    };
    return true;
}

// Looks at the platform's type at the moment of the call. The recipe never sets that type, so the
// motion can't be settled while the template is read. An owner without a Platform gets no motion.
HazardCue::Motion TemplateReader::PlatformMotion(const eng::GameObject& owner) {
    const Platform* platform = owner.GetComponent<Platform>();
    return platform && platform->type == GameObjectType::Breakable ? HazardCue::Motion::Tremble
                                                                   : HazardCue::Motion::None;
}

HazardCue::Motion TemplateReader::EnemyMotion(const eng::GameObject& owner) {
    // One that a landing defeats is told by its walk; one that kills whatever way it is met beats.
    const Enemy* enemy = owner.GetComponent<Enemy>();
    // The two None values belong to different enums: an enemy whose type is None is the one that
    // beats, while any other type, or an owner without an Enemy, gives no motion. The recipe may
    // hand this function to the cue before it adds the Enemy, since the type is read only when the
    // function is called.
    return enemy && enemy->type == GameObjectType::None ? HazardCue::Motion::Beat : HazardCue::Motion::None;
}

// An absent key counts as success and leaves `file` as it was, so the caller passes an empty
// string. Both dimensions must match exactly: beside a plain picture of 128 by 32 px, one of 128
// by 33 is refused.
bool TemplateReader::ReadKindArt(const eng::Json& json, const std::string& at, const char* key,
                                 const ArtImage& plain, std::string& file) {
    if (!json.contains(key)) {
        return true;
    }
    std::string name;
    if (!m_reader.ReadId(json, at, key, name)) {
        return false;
    }
    const ArtImage* image = m_art.Image(name);
    if (!image) {
        return m_reader.Fail(AssetReader::Entry(at, key),
                             "\"" + name + "\" names no art of art/manifest.json");
    }
    // The collider is cut to the plain picture, so a kind's picture must cover the same slab.
    if (image->sizePx.x != plain.sizePx.x || image->sizePx.y != plain.sizePx.y) {
        return m_reader.Fail(AssetReader::Entry(at, key),
                             "\"" + name + "\" is not the size of the platform's \"art\"");
    }
    file = image->file;
    return true;
}

bool TemplateReader::ReadPickup(const eng::Json& json, const std::string& at, bool isCoin,
                                TemplateEntry& entry) {
    int minBonus = 0;
    int maxBonus = 0;
    std::string vfx;
    TemplatePicture picture;
    if (!ReadPicture(json, at, picture) || !m_reader.ReadInt(json, at, "minBonus", minBonus, 0, kMaxBonus) ||
        !m_reader.ReadInt(json, at, "maxBonus", maxBonus, minBonus, kMaxBonus) ||
        !ReadKey(json, at, "destroyVfxPb", vfx)) {
        return false;
    }
    std::string sound;
    // Optional: the name is read and noted only when the key is present.
    if (json.contains("collisionSfx") && !ReadSound(json, at, "collisionSfx", sound)) {
        return false;
    }
    const eng::Vec2 sizePx = picture.image.sizePx;
    entry.tag = ToString(GameTag::Collectable);
    entry.layer = GameLayers::kItem;
    // The shelf pointer is copied into the recipe by name. Using m_sounds inside the body would
    // capture `this` instead and tie the recipe to the reader's lifetime. The clip is looked up at
    // each build, so a pickup built before the shelf is filled gets a null clip, while later ones
    // find theirs.
    entry.recipe = [=, sounds = m_sounds](eng::GameObject& root, eng::World&) {
        WorldParts::AddTrigger(root, sizePx);
        WorldParts::AddStick(root, sizePx, WorldParts::kPickupHover);
        WorldParts::AddPicture(root, picture, WorldParts::kItemOrder);
        // Coin derives from BonusCollectable, so one reference to the base serves the shared
        // settings of both kinds.
        BonusCollectable& pickup = isCoin ? root.AddComponent<Coin>() : root.AddComponent<BonusCollectable>();
        pickup.minBonus = minBonus;
        pickup.maxBonus = maxBonus;
        pickup.destroyVfxPb = vfx;
        pickup.collisionSfx = ClipOnShelf(sounds, sound);
    };
    return true;
}

bool TemplateReader::ReadStanding(const eng::Json& json, const std::string& at, bool isTrap,
                                  TemplateEntry& entry) {
    TemplatePicture picture;
    if (!ReadPicture(json, at, picture)) {
        return false;
    }
    const eng::Vec2 sizePx = picture.image.sizePx;
    // Decorations carry no collider: nothing meets them.
    entry.tag = isTrap ? ToString(GameTag::Trap) : "Untagged";
    entry.layer = isTrap ? GameLayers::kItem : GameLayers::kDefault;
    entry.recipe = [=](eng::GameObject& root, eng::World&) {
        if (isTrap) {
            WorldParts::AddTrigger(root, sizePx);
        }
        WorldParts::AddStick(root, sizePx);
        eng::SpriteRenderer& sprite = WorldParts::AddPicture(
            root, picture, isTrap ? WorldParts::kItemOrder : WorldParts::kDecorationOrder);
        if (isTrap) {
            root.AddComponent<HazardCue>().sprite = sprite;
        }
    };
    return true;
}

bool TemplateReader::ReadObstacle(const eng::Json& json, const std::string& at, TemplateEntry& entry) {
    std::string vfxPool;
    TemplatePicture picture;
    if (!ReadPicture(json, at, picture) || !ReadKey(json, at, "vfxPool", vfxPool)) {
        return false;
    }
    const eng::Vec2 sizePx = picture.image.sizePx;
    // Shares the enemies' tag and layer but has no Enemy component, so code that goes by the tag
    // can't count on finding one. As on a platform, the Breakable's normal layer has to agree with
    // the entry's.
    entry.tag = ToString(GameTag::Enemy);
    entry.layer = GameLayers::kEnemy;
    entry.recipe = [=](eng::GameObject& root, eng::World&) {
        WorldParts::AddTrigger(root, sizePx);
        WorldParts::AddStick(root, sizePx);
        eng::SpriteRenderer& sprite = WorldParts::AddPicture(root, picture, WorldParts::kEnemyOrder);
        Breakable& breakable = root.AddComponent<Breakable>();
        breakable.normalLayer = GameLayers::kEnemy;
        breakable.invisiblelLayer = GameLayers::kBroken;
        breakable.vfxPool = vfxPool;
        breakable.sp = sprite;
        root.AddComponent<HazardCue>().sprite = sprite;
    };
    return true;
}

bool TemplateReader::ReadEnemy(const eng::Json& json, const std::string& at, TemplateEntry& entry) {
    std::string typeName;
    TemplatePicture picture;
    // Serves only to hold values while reading and is never attached to an object. The recipe
    // captures its fields one by one rather than the component itself.
    Enemy settings;
    float moveSpeed = 0.0f;
    bool isAutoMove = false;
    // As with platforms, the minimum is read before the maximum because it is the maximum's lower
    // bound.
    if (!m_reader.ReadString(json, at, "type", typeName) || !ReadPicture(json, at, picture) ||
        !ReadEnumList(json, at, "platformTypes", settings.platformTypes) ||
        !ReadEnumList(json, at, "platformSizes", settings.platformSizes) ||
        !m_reader.ReadInt(json, at, "minBonus", settings.minBonus, 0, kMaxBonus) ||
        !m_reader.ReadInt(json, at, "maxBonus", settings.maxBonus, settings.minBonus, kMaxBonus) ||
        !ReadKey(json, at, "dieVfxPool", settings.dieVfxPool) ||
        !m_reader.ReadFloat(json, at, "moveSpeed", moveSpeed, 0.0f, 10.0f) ||
        !m_reader.ReadBool(json, at, "isAutoMove", isAutoMove)) {
        return false;
    }
    const std::optional<GameObjectType> type = FromString<GameObjectType>(typeName);
    if (!type) {
        return m_reader.Fail(AssetReader::Entry(at, "type"), "\"" + typeName + "\" is not an enemy kind");
    }
    const eng::Vec2 sizePx = picture.image.sizePx;
    entry.tag = ToString(GameTag::Enemy);
    entry.layer = GameLayers::kEnemy;
    entry.recipe = [=, types = settings.platformTypes, sizes = settings.platformSizes,
                    minBonus = settings.minBonus, maxBonus = settings.maxBonus,
                    vfx = settings.dieVfxPool](eng::GameObject& root, eng::World&) {
        WorldParts::AddTrigger(root, sizePx);
        WorldParts::AddStick(root, sizePx);
        eng::SpriteRenderer& sprite = WorldParts::AddPicture(root, picture, WorldParts::kEnemyOrder);
        HazardCue& cue = root.AddComponent<HazardCue>();
        cue.sprite = sprite;
        cue.motionOf = &TemplateReader::EnemyMotion;
        // Walks with the physics steps, on a platform that may move too.
        root.AddComponent<eng::Interpolated>();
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
        // Links the enemy to the mover on the same object, which is why the mover is added first.
        enemy.hozMovingCtr = mover;
    };
    return true;
}

bool TemplateReader::ReadColor(const eng::Json& json, const std::string& at, const char* key,
                               eng::Color& out) {
    const eng::Json* channels = nullptr;
    if (!m_reader.ReadArray(json, at, key, channels)) {
        return false;
    }
    // The type is tested before the value, so a string or null fails without being compared. Both
    // ends are allowed: [1, 0.5, 0, 1] passes, while [255, 0, 0, 255] is refused.
    const auto inRange = [](const eng::Json& c) { return c.is_number() && c >= 0.0 && c <= 1.0; };
    if (channels->size() != 4 || !std::all_of(channels->begin(), channels->end(), inRange)) {
        return m_reader.Fail(AssetReader::Entry(at, key), "should be four channels from 0 to 1 (RGBA)");
    }
    // Indexing waits until the count of four is confirmed, and `out` is not touched when the list
    // is refused.
    out = {(*channels)[0].get<float>(), (*channels)[1].get<float>(), (*channels)[2].get<float>(),
           (*channels)[3].get<float>()};
    return true;
}

bool TemplateReader::ReadEffect(const eng::Json& json, const std::string& at, TemplateEntry& entry) {
    float delay = 0.0f;
    TemplatePicture picture;
    if (!ReadPicture(json, at, picture) || !m_reader.ReadFloat(json, at, "delay", delay, 0.0f, 10.0f)) {
        return false;
    }
    // An effect may carry a blink, for the scene to start.
    struct Blink {
        float flashRate = 0.0f;
        eng::Color normalColor;
        eng::Color flashColor;
    };
    std::optional<Blink> blink;
    if (json.contains("flash")) {
        const std::string flashAt = AssetReader::Entry(at, "flash");
        const eng::Json& settings = json["flash"];
        // Creates the blink before its fields are read, so that they have somewhere to go. Whether
        // the optional is filled is also what tells the recipe to add a FlashVfx.
        blink.emplace();
        // Faults inside the block are reported under the path of "flash", not under the effect's
        // own.
        if (!m_reader.RequireObject(settings, flashAt) ||
            !m_reader.ReadFloat(settings, flashAt, "flashRate", blink->flashRate, 0.0f, 0.15f) ||
            !ReadColor(settings, flashAt, "normalColor", blink->normalColor) ||
            !ReadColor(settings, flashAt, "flashColor", blink->flashColor)) {
            return false;
        }
    }
    entry.tag = "Untagged";
    entry.layer = GameLayers::kDefault;
    entry.recipe = [=](eng::GameObject& root, eng::World&) {
        eng::SpriteRenderer& sprite = WorldParts::AddPicture(root, picture, WorldParts::kEffectOrder);
        AutoDestroy& countdown = root.AddComponent<AutoDestroy>();
        countdown.disableOnly = true;
        countdown.delay = delay;
        if (blink) {
            FlashVfx& blinker = root.AddComponent<FlashVfx>();
            blinker.flashRate = blink->flashRate;
            blinker.normalColor = blink->normalColor;
            blinker.flashColor = blink->flashColor;
            blinker.spriteRenderers = {sprite};
        }
    };
    return true;
}

bool TemplateReader::ReadBackdrop(const eng::Json& json, const std::string& at, TemplateEntry& entry) {
    const eng::Json* layers = nullptr;
    if (!m_reader.ReadArray(json, at, "layers", layers)) {
        return false;
    }
    // Clouds suit a sky; a backdrop of open space leaves them out.
    bool clouds = true;
    if (json.contains("clouds") && !m_reader.ReadBool(json, at, "clouds", clouds)) {
        return false;
    }
    std::vector<std::pair<std::string, TemplatePicture>> pictures;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        const eng::Json& layer = (*layers)[i];
        // An element that is not a string ends as null, like an unknown name, and both are
        // reported with their index in the list.
        const ArtImage* image = layer.is_string() ? m_art.Image(layer.get<std::string>()) : nullptr;
        if (!image) {
            return m_reader.Fail(AssetReader::Element(AssetReader::Entry(at, "layers"), i),
                                 layer.dump() + " names no art of art/manifest.json");
        }
        // The name is kept beside the picture because the recipe names the child object after it.
        // Layers are still images, so the clip is empty.
        pictures.emplace_back(layer.get<std::string>(), TemplatePicture{*image, std::nullopt});
    }
    entry.tag = "Untagged";
    entry.layer = GameLayers::kDefault;
    // Far to near, one child each, later layers in front.
    entry.recipe = [pictures, clouds](eng::GameObject& root, eng::World& world) {
        // Three layers are drawn at -30, -29 and -28. Platforms are at 0, so thirty layers fit
        // behind them; the thirty-first would share their order.
        int order = WorldParts::kBackdropOrder;
        for (const auto& [name, image] : pictures) {
            eng::GameObject& layer = world.CreateObject(name);
            layer.GetTransform().SetParent(&root.GetTransform(), false);
            WorldParts::AddPicture(layer, image, order++);
        }
        BackdropParts::Add(root, clouds);
    };
    return true;
}

} // namespace Torvik::Aeloria
