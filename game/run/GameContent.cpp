/*
 * Reads the game's JSON content into one `GameContent`: the pools, then the items, the levels and
 * the endless climb. The order matters, because pool keys are checked against the loaded pools,
 * and the endless traps and swaps against the loaded items. Each file gets its own `AssetReader`,
 * which holds the fault; the `&&` chains and loops stop once it is no longer `Ok()`, and
 * `Outcome()` hands the result up. `LoadGameContent` fills a local object and moves it out at the
 * very end, so a failed load leaves the caller's content as it was.
 */
#include "game/run/GameContent.h"

#include "engine/core/NumberText.h"
#include "framework/pooling/AssetReader.h"
#include "game/player/PlayerTuning.h"
#include "game/world/ContentBounds.h"

#include <algorithm>
#include <limits>
#include <set>

namespace Torvik::Aeloria {
namespace {

using Cistern::AssetReader;

// Levels and curve points are both read with this upper bound, so the two modes share one limit.
constexpr float kMaxEnemySpawnRate = 0.4f;
/// Gaps between platforms, units: a gap the character's bounce cannot clear with half a unit to
/// spare would make the climb impossible.
constexpr float kMinGap = ContentBounds::kMinGap;
// Worked out from the tuning at compile time, so a weaker bounce also tightens the gaps a content
// file may ask for: a peak of 3 units would allow gaps up to 2.5.
constexpr float kMaxGap = PlayerTuning::BouncePeak() - 0.5f;

/// Checks that pool keys name pools that every request of the game (category NONE) can reach.
class KeyCheck {
public:
    explicit KeyCheck(std::set<std::string> keys) : m_keys(std::move(keys)) {}

    // Reads the key first and looks it up second. A key that names no pool stays in `out`, so the
    // caller has to go by the returned value.
    bool ReadKey(AssetReader& reader, const eng::Json& object, const std::string& at, const char* key,
                 std::string& out) const {
        return reader.ReadId(object, at, key, out) && Check(reader, AssetReader::Entry(at, key), out);
    }
    // `Fail` records the fault and gives false, so the result can be chained with `&&`, or ignored
    // where the caller asks `reader.Ok()` later. `entry` is the place in the file that the message
    // points to.
    bool Check(AssetReader& reader, const std::string& entry, const std::string& key) const {
        return m_keys.contains(key) || reader.Fail(entry, "\"" + key + "\" names no pool");
    }

private:
    std::set<std::string> m_keys;
};

// The generic form uses forward slashes on every platform, so messages show the same path style
// everywhere.
std::string Shown(const std::filesystem::path& contentDir, const std::string& relative) {
    return (contentDir / relative).generic_string();
}

eng::Check ReadItems(const std::filesystem::path& contentDir, const KeyCheck& keys,
                     std::vector<SpawnItem>& out) {
    const std::string relative = "config/items.json";
    AssetReader reader(contentDir / relative, Shown(contentDir, relative));
    const eng::Json* items = nullptr;
    if (reader.Open() && reader.ReadArray(reader.Root(), "", "items", items)) {
        for (std::size_t i = 0; i < items->size() && reader.Ok(); ++i) {
            const std::string at = AssetReader::Element("items", i);
            const eng::Json& json = (*items)[i];
            // Filled in place: a fault leaves a half-read item at the end of `out`, which is
            // acceptable because `LoadGameContent` then drops the whole content.
            SpawnItem& item = out.emplace_back();
            const eng::Json* sizes = nullptr;
            if (!reader.RequireObject(json, at) ||
                !keys.ReadKey(reader, json, at, "itemPool", item.itemPool) ||
                !reader.ReadArray(json, at, "spawnOnSizes", sizes) ||
                !reader.ReadFloat(json, at, "spawnRate", item.spawnRate, 0.0f, 1.0f)) {
                break;
            }
            for (std::size_t s = 0; s < sizes->size(); ++s) {
                const eng::Json& size = (*sizes)[s];
                // The type is asked before the text is taken, so a number or null ends in the same
                // message as an unknown word.
                const auto parsed = size.is_string() ? FromString<PlatformSize>(size.get<std::string>())
                                                     : std::optional<PlatformSize>{};
                if (!parsed) {
                    reader.Fail(AssetReader::Element(AssetReader::Entry(at, "spawnOnSizes"), s),
                                size.dump() + " is not a platform size (Small or Big)");
                    // Leaves the loop over sizes alone; the loop over items ends because its
                    // condition asks `reader.Ok()`.
                    break;
                }
                item.spawnOnSizes.push_back(*parsed);
            }
        }
    }
    return reader.Outcome();
}

/// Level files are plain names inside levels/, so a list entry can never point elsewhere.
bool IsPlainFileName(const std::string& name) {
    // "." and ".." hold no separator, so they need tests of their own. A backslash is refused on
    // every platform, so a list valid on one system is valid on the others.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

/// An optional number member: absent leaves `out` empty.
void ReadOptionalFloat(AssetReader& reader, const eng::Json& root, const char* key, std::optional<float>& out,
                       float min, float max) {
    // Read into a local first, so a failed read leaves `out` empty. Because `reader.Ok()` is asked
    // before anything else, calls can follow one another without checks between them, and those
    // after a fault do nothing.
    float value = 0.0f;
    if (reader.Ok() && root.contains(key) && reader.ReadFloat(root, "", key, value, min, max)) {
        out = value;
    }
}

/// The level's own layout settings.
void ReadLayout(AssetReader& reader, const eng::Json& root, LevelDataSO& level) {
    ReadOptionalFloat(reader, root, "minYspawnPos", level.minYspawnPos, kMinGap, kMaxGap);
    ReadOptionalFloat(reader, root, "maxYspawnPos", level.maxYspawnPos, kMinGap, kMaxGap);
    ReadOptionalFloat(reader, root, "smallPlatformShare", level.smallPlatformShare, 0.0f, 1.0f);
    if (!reader.Ok()) {
        return;
    }
    // The two answers differ when exactly one end is given, and the fault names the end that is
    // absent. Past this test both ends are present or both absent, which is why the next one may
    // read the maximum after asking for the minimum alone. Equal ends pass and give a fixed gap.
    if (level.minYspawnPos.has_value() != level.maxYspawnPos.has_value()) {
        reader.Fail(level.minYspawnPos ? "maxYspawnPos" : "minYspawnPos",
                    "missing: a gap range is given with both ends or not at all");
    } else if (level.minYspawnPos && *level.minYspawnPos > *level.maxYspawnPos) {
        reader.Fail("minYspawnPos", "larger than maxYspawnPos");
    }
}

/// The level's layout seed: its own `layoutSeed`, or, for a file without one, a seed made from
/// the file's name (FNV-1a), so that every try of a level is the same climb either way.
void ReadLayoutSeed(AssetReader& reader, const eng::Json& root, const std::string& relative,
                    LevelDataSO& level) {
    if (!reader.Ok()) {
        return;
    }
    if (root.contains("layoutSeed")) {
        // Read as a signed int, so a seed written in a file lies between 0 and 2147483647, while
        // one made from the name may use all 32 bits.
        int seed = 0;
        if (reader.ReadInt(root, "", "layoutSeed", seed, 0, std::numeric_limits<int>::max())) {
            level.layoutSeed = static_cast<std::uint32_t>(seed);
        }
        return;
    }
    // The 32-bit FNV-1a offset basis; the multiplier below is its prime. `relative` includes the
    // "levels/" folder, so moving or renaming a file without a seed gives the level another climb.
    std::uint32_t hash = 2166136261u;
    for (const char c : relative) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed: 0xE9 has
        // to enter as 233, not as 0xFFFFFFE9, or platforms would disagree on the seed. The product
        // wraps modulo 2^32, as the hash requires.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    level.layoutSeed = hash;
}

// `name` is the list's place in the file, used for messages; a zone passes its own longer path. An
// empty list adds nothing and is no fault here.
void ReadPlatformEntries(AssetReader& reader, const eng::Json& platforms, const KeyCheck& keys,
                         std::vector<SpawnPlatform>& out, const std::string& name = "platforms") {
    for (std::size_t i = 0; i < platforms.size() && reader.Ok(); ++i) {
        const std::string at = AssetReader::Element(name, i);
        SpawnPlatform& entry = out.emplace_back();
        // The chain's result is dropped on purpose: a failed step leaves its fault in the reader,
        // and the loop condition sees it before another entry is added.
        reader.RequireObject(platforms[i], at) &&
            keys.ReadKey(reader, platforms[i], at, "pool", entry.pool) &&
            reader.ReadFloat(platforms[i], at, "rate", entry.rate, 0.0f, 1.0f);
    }
}

/// A list of pool keys, such as a level's enemies.
void ReadKeyList(AssetReader& reader, const eng::Json& list, const std::string& name, const KeyCheck& keys,
                 std::vector<std::string>& out) {
    for (std::size_t i = 0; i < list.size() && reader.Ok(); ++i) {
        const std::string at = AssetReader::Element(name, i);
        const eng::Json& key = list[i];
        if (!key.is_string()) {
            reader.Fail(at, "should be a string");
        } else if (keys.Check(reader, at, key.get<std::string>())) {
            // Added after the check, so `out` holds no key without a pool. Order and repeats are
            // kept as the file has them.
            out.push_back(key.get<std::string>());
        }
    }
}

eng::Check ReadLevel(const std::filesystem::path& contentDir, const std::string& relative,
                     const KeyCheck& keys, LevelDataSO& level) {
    AssetReader reader(contentDir / relative, Shown(contentDir, relative));
    // Bound before the file is read, so nothing may look into it until `Open()` has succeeded; the
    // chain below therefore starts with that call.
    const eng::Json& root = reader.Root();
    const eng::Json* platforms = nullptr;
    const eng::Json* enemies = nullptr;
    if (reader.Open() &&
        reader.ReadInt(root, "", "scoreRequired", level.scoreRequired, 0, ContentBounds::kMaxScoreRequired) &&
        keys.ReadKey(reader, root, "", "map", level.map) &&
        keys.ReadKey(reader, root, "", "firstPlatform", level.firstPlatform) &&
        reader.ReadArray(root, "", "platforms", platforms) &&
        reader.ReadArray(root, "", "enemyPools", enemies) &&
        reader.ReadFloat(root, "", "enemySpawnRate", level.enemySpawnRate, 0.0f, kMaxEnemySpawnRate)) {
        // Both list pointers are set here, since the chain got past their `ReadArray` calls. The
        // four readers need no checks between them: after a fault each one returns or skips its
        // loop.
        ReadPlatformEntries(reader, *platforms, keys, level.platforms);
        ReadLayout(reader, root, level);
        ReadLayoutSeed(reader, root, relative, level);
        ReadKeyList(reader, *enemies, "enemyPools", keys, level.enemyPools);
    }
    return reader.Outcome();
}

/// A game needs a level to play, and the last level's multiplier is bounded (`ContentBounds`).
bool CheckLevelCount(AssetReader& reader, const eng::Json& files) {
    if (files.empty()) {
        return reader.Fail("levels", "should list at least one level");
    }
    if (files.size() > static_cast<std::size_t>(ContentBounds::kMaxLevels)) {
        return reader.Fail("levels", "lists " + std::to_string(files.size()) + " levels, more than the " +
                                         std::to_string(ContentBounds::kMaxLevels) + " allowed");
    }
    return true;
}

// Levels are added in the order of the list, which therefore sets their order in the game content.
eng::Check ReadLevels(const std::filesystem::path& contentDir, const KeyCheck& keys, GameContent& out) {
    const std::string relative = "levels/levels.json";
    AssetReader reader(contentDir / relative, Shown(contentDir, relative));
    const eng::Json& root = reader.Root();
    const eng::Json* files = nullptr;
    if (reader.Open() && reader.ReadFloat(root, "", "threeStarRate", out.threeStarRate, 0.0f, 1.0f) &&
        reader.ReadFloat(root, "", "twoStarRate", out.twoStarRate, 0.0f, 1.0f) &&
        reader.ReadArray(root, "", "levels", files) && CheckLevelCount(reader, *files)) {
        for (std::size_t i = 0; i < files->size() && reader.Ok(); ++i) {
            const std::string at = AssetReader::Element("levels", i);
            const eng::Json& file = (*files)[i];
            if (!file.is_string() || !IsPlainFileName(file.get<std::string>())) {
                reader.Fail(at, "should be the name of a file in levels/");
                break;
            }
            auto level = std::make_shared<LevelDataSO>();
            if (eng::Check read = ReadLevel(contentDir, "levels/" + file.get<std::string>(), keys, *level);
                !read) {
                // Returned directly, so the message names the level's own file; the reader here
                // knows nothing of that fault and its `Outcome()` would report success.
                return read;
            }
            // Added once its file has been read in full, so a level that failed never enters the
            // list.
            out.levels.push_back(LevelItem{std::move(level)});
        }
    }
    return reader.Outcome();
}

bool ReadCurvePoint(AssetReader& reader, const eng::Json& json, const std::string& at, EndlessPoint& point) {
    EndlessSettings& settings = point.settings;
    if (!reader.RequireObject(json, at) ||
        !reader.ReadFloat(json, at, "height", point.height, 0.0f, std::numeric_limits<float>::max()) ||
        !reader.ReadFloat(json, at, "minYspawnPos", settings.minYspawnPos, kMinGap, kMaxGap) ||
        !reader.ReadFloat(json, at, "maxYspawnPos", settings.maxYspawnPos, kMinGap, kMaxGap) ||
        !reader.ReadFloat(json, at, "smallPlatformShare", settings.smallPlatformShare, 0.0f, 1.0f) ||
        !reader.ReadFloat(json, at, "enemySpawnRate", settings.enemySpawnRate, 0.0f, kMaxEnemySpawnRate) ||
        !reader.ReadFloat(json, at, "trapChance", settings.trapChance, 0.0f, 1.0f) ||
        !reader.ReadInt(json, at, "bonusMultiplier", settings.bonusMultiplier, 1,
                        ContentBounds::kMaxBonusMultiplier)) {
        return false;
    }
    // Each end was held to the allowed range on its own above; their order can be compared once
    // both are read. Equal ends are accepted.
    if (settings.minYspawnPos > settings.maxYspawnPos) {
        return reader.Fail(AssetReader::Entry(at, "minYspawnPos"), "larger than maxYspawnPos");
    }
    return true;
}

/// The curve's points: the first at height 0, so every height has settings, then rising.
void ReadCurve(AssetReader& reader, const eng::Json& list, EndlessCurve& curve) {
    // The loop below would accept an empty list without a word, and no height would then have
    // authored settings.
    if (list.empty()) {
        reader.Fail("curve", "needs at least one point");
        return;
    }
    for (std::size_t i = 0; i < list.size() && reader.Ok(); ++i) {
        const std::string at = AssetReader::Element("curve", i);
        EndlessPoint point;
        if (!ReadCurvePoint(reader, list[i], at, point)) {
            return;
        }
        // Each height is compared with the point pushed just before, so `back()` has an element
        // whenever `i` is above 0. Heights 0, 50, 50 fail at the third: two points at one height
        // leave no span to interpolate across.
        if (i == 0 && point.height != 0.0f) {
            reader.Fail(AssetReader::Entry(at, "height"), "the first point is at height 0");
        } else if (i > 0 && point.height <= curve.points.back().height) {
            reader.Fail(AssetReader::Entry(at, "height"), "should be above the previous point's");
        }
        curve.points.push_back(point);
    }
}

// An exact, case-sensitive comparison with each item's pool key. The scan is linear, which suits
// short lists read once per load.
bool IsItemEntry(const std::string& key, const std::vector<SpawnItem>& items) {
    return std::any_of(items.begin(), items.end(),
                       [&](const SpawnItem& item) { return item.itemPool == key; });
}

/// Traps are item entries, so that their sizes and the way they are placed stay those of items.
void CheckTrapsAreItems(AssetReader& reader, const std::vector<std::string>& traps,
                        const std::vector<SpawnItem>& items) {
    // `ReadKeyList` has already found a pool for each key; this is the narrower test. An enemy's
    // pool passes the first and fails here unless the item table lists it too.
    for (std::size_t i = 0; i < traps.size() && reader.Ok(); ++i) {
        if (!IsItemEntry(traps[i], items)) {
            reader.Fail(AssetReader::Element("trapPools", i),
                        "\"" + traps[i] + "\" is no entry of config/items.json");
        }
    }
}

/// A zone's swaps: each from an entry of the item table to a pool, or to "" for nothing.
void ReadItemSwaps(AssetReader& reader, const eng::Json& list, const std::string& name, const KeyCheck& keys,
                   const std::vector<SpawnItem>& items, std::vector<ItemSwap>& out) {
    for (std::size_t i = 0; i < list.size() && reader.Ok(); ++i) {
        const std::string at = AssetReader::Element(name, i);
        ItemSwap& swap = out.emplace_back();
        // `becomes` is read as a plain string because "" is a valid value there, while `item` has
        // to name a pool at once.
        if (!reader.RequireObject(list[i], at) || !keys.ReadKey(reader, list[i], at, "item", swap.item) ||
            !reader.ReadString(list[i], at, "becomes", swap.becomes)) {
            return;
        }
        if (!IsItemEntry(swap.item, items)) {
            reader.Fail(AssetReader::Entry(at, "item"),
                        "\"" + swap.item + "\" is no entry of config/items.json");
        } else if (!swap.becomes.empty()) {
            // Looked up when a replacement is named, since "" would match no pool key. The result
            // can be ignored: the fault stays in the reader and ends the loop.
            keys.Check(reader, AssetReader::Entry(at, "becomes"), swap.becomes);
        }
    }
}

bool ReadZone(AssetReader& reader, const eng::Json& json, const std::string& at, const KeyCheck& keys,
              const std::vector<SpawnItem>& items, EndlessZone& zone) {
    const eng::Json* platforms = nullptr;
    if (!reader.RequireObject(json, at) ||
        !reader.ReadFloat(json, at, "height", zone.height, 0.0f, std::numeric_limits<float>::max()) ||
        !reader.ReadString(json, at, "name", zone.name) || !keys.ReadKey(reader, json, at, "map", zone.map) ||
        !reader.ReadArray(json, at, "platforms", platforms)) {
        return false;
    }
    if (zone.name.empty() || zone.name.size() > ContentBounds::kMaxZoneNameLength) {
        return reader.Fail(AssetReader::Entry(at, "name"),
                           "should be 1 to " + std::to_string(ContentBounds::kMaxZoneNameLength) +
                               " characters, so the banner holds it on one line");
    }
    // Tested before the entries are read, because `ReadPlatformEntries` lets an empty list pass.
    if (platforms->empty()) {
        return reader.Fail(AssetReader::Entry(at, "platforms"), "needs at least one platform");
    }
    ReadPlatformEntries(reader, *platforms, keys, zone.platforms, AssetReader::Entry(at, "platforms"));
    const eng::Json* enemies = nullptr;
    // Asking `contains` first makes the list optional: a zone without it keeps its `enemyPools` as
    // constructed, and the file stays valid. The swaps below work the same way.
    if (reader.Ok() && json.contains("enemyPools") && reader.ReadArray(json, at, "enemyPools", enemies)) {
        ReadKeyList(reader, *enemies, AssetReader::Entry(at, "enemyPools"), keys, zone.enemyPools);
    }
    const eng::Json* swaps = nullptr;
    if (reader.Ok() && json.contains("itemSwaps") && reader.ReadArray(json, at, "itemSwaps", swaps)) {
        ReadItemSwaps(reader, *swaps, AssetReader::Entry(at, "itemSwaps"), keys, items, zone.itemSwaps);
    }
    // The list readers above return nothing, so their faults are picked up from the reader here.
    return reader.Ok();
}

/// The zones, when the file has them: the first at height 0, each at least the blend above the
/// one before, so two cross-fades never overlap.
void ReadZones(AssetReader& reader, const eng::Json& root, const KeyCheck& keys,
               const std::vector<SpawnItem>& items, EndlessZones& out) {
    const eng::Json* list = nullptr;
    // A file without "zones" is valid and leaves `out` untouched; a "zoneBlend" without zones is
    // then not read at all.
    if (!reader.Ok() || !root.contains("zones") || !reader.ReadArray(root, "", "zones", list)) {
        return;
    }
    // Has to come before the loop, which measures the distance between zones with `out.blend`.
    // When the member is absent, the value `out` already holds is used.
    if (root.contains("zoneBlend") &&
        !reader.ReadFloat(root, "", "zoneBlend", out.blend, ContentBounds::kMinZoneBlend,
                          ContentBounds::kMaxZoneBlend)) {
        return;
    }
    if (list->empty()) {
        reader.Fail("zones", "needs at least one zone (or leave the list out)");
        return;
    }
    for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i) {
        const std::string at = AssetReader::Element("zones", i);
        EndlessZone zone;
        if (!ReadZone(reader, (*list)[i], at, keys, items, zone)) {
            return;
        }
        // With a blend of 10 and the previous zone at 100, a zone at 109 is refused and one at 110
        // accepted. `back()` is reached when `i` is above 0, after the earlier zone was pushed.
        if (i == 0 && zone.height != 0.0f) {
            reader.Fail(AssetReader::Entry(at, "height"), "the first zone is at height 0");
        } else if (i > 0 && zone.height < out.zones.back().height + out.blend) {
            reader.Fail(AssetReader::Entry(at, "height"),
                        "should be at least zoneBlend (" + eng::NumberText::Shortest(out.blend) +
                            ") above the previous zone's, so their cross-fades do not overlap");
        }
        out.zones.push_back(std::move(zone));
    }
}

/// levels/endless.json: what a level file gives but its goal, enemy rate and layout, which the
/// curve sets by height, plus the traps.
eng::Check ReadEndless(const std::filesystem::path& contentDir, const KeyCheck& keys, GameContent& out) {
    const std::string relative = "levels/endless.json";
    AssetReader reader(contentDir / relative, Shown(contentDir, relative));
    const eng::Json& root = reader.Root();
    // Built apart from `out` and attached at the end, whereas the curve and the zones are written
    // into `out` as they are read.
    auto level = std::make_shared<LevelDataSO>();
    const eng::Json* platforms = nullptr;
    const eng::Json* enemies = nullptr;
    const eng::Json* traps = nullptr;
    const eng::Json* curve = nullptr;
    if (reader.Open() && keys.ReadKey(reader, root, "", "map", level->map) &&
        keys.ReadKey(reader, root, "", "firstPlatform", level->firstPlatform) &&
        reader.ReadArray(root, "", "platforms", platforms) &&
        reader.ReadArray(root, "", "enemyPools", enemies) && reader.ReadArray(root, "", "trapPools", traps) &&
        reader.ReadArray(root, "", "curve", curve)) {
        ReadPlatformEntries(reader, *platforms, keys, level->platforms);
        ReadKeyList(reader, *enemies, "enemyPools", keys, level->enemyPools);
        ReadKeyList(reader, *traps, "trapPools", keys, level->trapPools);
        // Needs `out.items` filled, so `ReadItems` has to run before this function; with an empty
        // table every trap would be refused.
        CheckTrapsAreItems(reader, level->trapPools, out.items);
        // Asked here because `ReadCurve` tests for an empty list before it looks at the reader,
        // and would report a second fault on top of an earlier one. `ReadZones` asks for itself.
        if (reader.Ok()) {
            ReadCurve(reader, *curve, out.endlessCurve);
        }
        ReadZones(reader, root, keys, out.items, out.endlessZones);
    }
    if (reader.Ok()) {
        out.endless.dataSO = std::move(level);
    }
    return reader.Outcome();
}

} // namespace

eng::Check LoadGameContent(const std::filesystem::path& contentDir,
                           const Cistern::TemplateResolver& resolveTemplate, GameContent& out) {
    const std::string poolsFile = "config/pools.json";
    // Everything is gathered here, so the half-read entries a failing reader leaves behind vanish
    // with this object on an early return.
    GameContent content;
    if (eng::Check read = Cistern::LoadPoolConfig(contentDir / poolsFile, Shown(contentDir, poolsFile),
                                                  resolveTemplate, content.pools);
        !read) {
        return read;
    }
    // Built once the pools are loaded, as it takes its set of keys from them; the three readers
    // below share it.
    const KeyCheck keys(content.pools.KeysOf(Cistern::PoolerTarget::NONE));
    if (eng::Check read = ReadItems(contentDir, keys, content.items); !read) {
        return read;
    }
    if (eng::Check read = ReadLevels(contentDir, keys, content); !read) {
        return read;
    }
    // Comes after the items, against which it checks the traps and the zones' swaps.
    if (eng::Check read = ReadEndless(contentDir, keys, content); !read) {
        return read;
    }
    out = std::move(content);
    return {};
}

} // namespace Torvik::Aeloria
