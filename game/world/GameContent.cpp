/*
 * Loads the pools, items and levels from JSON files into one `GameContent`. The pools come first,
 * because the keys in the item and level files are checked against them. Each reading function
 * opens its own `AssetReader`, chains its reads with `&&` so that the first failure ends the work,
 * and passes the reader's message up through `error`. `LoadGameContent` hands the result over only
 * when every step has succeeded.
 */
#include "game/world/GameContent.h"

#include "framework/pooling/AssetReader.h"
#include "game/player/PlayerTuning.h"

#include <limits>
#include <set>

namespace Torvik::Aeloria {
namespace {

using Cistern::AssetReader;

// Bounds `enemySpawnRate` alone; the other rates and shares read here may go up to 1.
constexpr float kMaxEnemySpawnRate = 0.4f;

/// Checks that pool keys name pools that every request of the game (category NONE) can reach.
class KeyCheck {
public:
    explicit KeyCheck(std::set<std::string> keys) : m_keys(std::move(keys)) {}

    bool ReadKey(AssetReader& reader, const eng::Json& object, const std::string& at, const char* key,
                 std::string& out) const {
        // The pool check runs only after a successful read, so a member that could not be read is
        // not also looked up as a key.
        return reader.ReadId(object, at, key, out) && Check(reader, AssetReader::Entry(at, key), out);
    }
    bool Check(AssetReader& reader, const std::string& entry, const std::string& key) const {
        // `Fail` has to give back false here: its result becomes the result of the check, and
        // callers chain on it.
        return m_keys.contains(key) || reader.Fail(entry, "\"" + key + "\" names no pool");
    }

private:
    std::set<std::string> m_keys;
};

std::string Shown(const std::filesystem::path& contentDir, const std::string& relative) {
    // generic_string writes forward slashes on Windows too, so messages name a file the same way
    // on each platform.
    return (contentDir / relative).generic_string();
}

bool ReadItems(const std::filesystem::path& contentDir, const KeyCheck& keys, std::vector<SpawnItem>& out,
               std::string& error) {
    const std::string relative = "config/items.json";
    AssetReader reader(contentDir / relative, Shown(contentDir, relative));
    const eng::Json* items = nullptr;
    if (reader.Open() && reader.ReadArray(reader.Root(), "", "items", items)) {
        for (std::size_t i = 0; i < items->size() && reader.Ok(); ++i) {
            const std::string at = AssetReader::Element("items", i);
            const eng::Json& json = (*items)[i];
            // The entry is added before it is read, so a failure leaves a partly filled one in
            // `out`. That does no harm because `LoadGameContent` drops its whole local content on
            // failure. The reference stays valid since nothing else is added to `out` during this
            // pass.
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
                // The type is tested before the text is taken out. A number such as 3 and an
                // unknown name both end as an empty optional and share the message below.
                const auto parsed = size.is_string() ? FromString<PlatformSize>(size.get<std::string>())
                                                     : std::optional<PlatformSize>{};
                if (!parsed) {
                    reader.Fail(AssetReader::Element(AssetReader::Entry(at, "spawnOnSizes"), s),
                                size.dump() + " is not a platform size (Small or Big)");
                    // This leaves just the loop over sizes; the loop over items ends through its
                    // own `reader.Ok()` test.
                    break;
                }
                item.spawnOnSizes.push_back(*parsed);
            }
        }
    }
    error = reader.Error();
    return reader.Ok();
}

/// Level files are plain names inside levels/, so a list entry can never point elsewhere.
bool IsPlainFileName(const std::string& name) {
    // A backslash is refused along with the slash because it separates folders on Windows. The
    // names "." and ".." contain neither, yet stand for folders, so they need their own tests.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

/// An optional number member: absent leaves `out` empty.
void ReadOptionalFloat(AssetReader& reader, const eng::Json& root, const char* key, std::optional<float>& out,
                       float min, float max) {
    // Read into a local first, so that a failed read leaves the optional empty. The `reader.Ok()`
    // test skips the read once something earlier has failed.
    float value = 0.0f;
    if (reader.Ok() && root.contains(key) && reader.ReadFloat(root, "", key, value, min, max)) {
        out = value;
    }
}

/// The level's own layout settings. A gap the character's bounce cannot clear with half a unit
/// to spare would make the level impossible.
void ReadLayout(AssetReader& reader, const eng::Json& root, LevelDataSO& level) {
    constexpr float kMinGap = 0.5f;
    // With a bounce peak of 4 units, for example, a gap may run from 0.5 to 3.5. A peak below 1
    // would put this limit under `kMinGap` and leave no usable range.
    const float maxGap = PlayerTuning::BouncePeak() - 0.5f;
    ReadOptionalFloat(reader, root, "minYspawnPos", level.minYspawnPos, kMinGap, maxGap);
    ReadOptionalFloat(reader, root, "maxYspawnPos", level.maxYspawnPos, kMinGap, maxGap);
    ReadOptionalFloat(reader, root, "smallPlatformShare", level.smallPlatformShare, 0.0f, 1.0f);
    // A failed read leaves its optional empty, so going on could report an end as missing when it
    // was present but wrong.
    if (!reader.Ok()) {
        return;
    }
    // Past this test both ends are present or both absent, which is why the next branch may read
    // the maximum after testing only the minimum. If only `minYspawnPos` is given, the message
    // names `maxYspawnPos`, the one to add. Equal ends pass.
    if (level.minYspawnPos.has_value() != level.maxYspawnPos.has_value()) {
        reader.Fail(level.minYspawnPos ? "maxYspawnPos" : "minYspawnPos",
                    "missing: a gap range is given with both ends or not at all");
    } else if (level.minYspawnPos && *level.minYspawnPos > *level.maxYspawnPos) {
        reader.Fail("minYspawnPos", "larger than maxYspawnPos");
    }
}

bool ReadLevel(const std::filesystem::path& contentDir, const std::string& relative, const KeyCheck& keys,
               LevelDataSO& level, std::string& error) {
    AssetReader reader(contentDir / relative, Shown(contentDir, relative));
    // Bound before `Open` runs, so it relies on `Open` filling the same object that `Root` refers
    // to.
    const eng::Json& root = reader.Root();
    const eng::Json* platforms = nullptr;
    const eng::Json* enemies = nullptr;
    if (reader.Open() &&
        reader.ReadInt(root, "", "scoreRequired", level.scoreRequired, 0, std::numeric_limits<int>::max()) &&
        keys.ReadKey(reader, root, "", "map", level.map) &&
        keys.ReadKey(reader, root, "", "firstPlatform", level.firstPlatform) &&
        reader.ReadArray(root, "", "platforms", platforms) &&
        reader.ReadArray(root, "", "enemyPools", enemies) &&
        reader.ReadFloat(root, "", "enemySpawnRate", level.enemySpawnRate, 0.0f, kMaxEnemySpawnRate)) {
        for (std::size_t i = 0; i < platforms->size() && reader.Ok(); ++i) {
            const std::string at = AssetReader::Element("platforms", i);
            SpawnPlatform& entry = level.platforms.emplace_back();
            // The value of this chain is dropped on purpose: `&&` only stops the reads at the
            // first failure, and the loop condition then sees it through `reader.Ok()`.
            reader.RequireObject((*platforms)[i], at) &&
                keys.ReadKey(reader, (*platforms)[i], at, "pool", entry.pool) &&
                reader.ReadFloat((*platforms)[i], at, "rate", entry.rate, 0.0f, 1.0f);
        }
        // Does nothing if a platform entry has failed, as its reads and checks test the reader
        // first.
        ReadLayout(reader, root, level);
        for (std::size_t i = 0; i < enemies->size() && reader.Ok(); ++i) {
            const std::string at = AssetReader::Element("enemyPools", i);
            const eng::Json& key = (*enemies)[i];
            if (!key.is_string()) {
                reader.Fail(at, "should be a string");
            } else if (keys.Check(reader, at, key.get<std::string>())) {
                level.enemyPools.push_back(key.get<std::string>());
            }
        }
    }
    error = reader.Error();
    return reader.Ok();
}

bool ReadLevels(const std::filesystem::path& contentDir, const KeyCheck& keys, GameContent& out,
                std::string& error) {
    const std::string relative = "levels/levels.json";
    AssetReader reader(contentDir / relative, Shown(contentDir, relative));
    const eng::Json& root = reader.Root();
    const eng::Json* files = nullptr;
    if (reader.Open() && reader.ReadFloat(root, "", "threeStarRate", out.threeStarRate, 0.0f, 1.0f) &&
        reader.ReadFloat(root, "", "twoStarRate", out.twoStarRate, 0.0f, 1.0f) &&
        reader.ReadArray(root, "", "levels", files)) {
        for (std::size_t i = 0; i < files->size() && reader.Ok(); ++i) {
            const std::string at = AssetReader::Element("levels", i);
            const eng::Json& file = (*files)[i];
            if (!file.is_string() || !IsPlainFileName(file.get<std::string>())) {
                reader.Fail(at, "should be the name of a file in levels/");
                break;
            }
            auto level = std::make_shared<LevelDataSO>();
            if (!ReadLevel(contentDir, "levels/" + file.get<std::string>(), keys, *level, error)) {
                // Returns at once because `error` already holds the level file's message; the
                // assignment at the end would replace it with that of this reader, which has not
                // failed.
                return false;
            }
            out.levels.push_back(LevelItem{std::move(level)});
        }
    }
    error = reader.Error();
    return reader.Ok();
}

} // namespace

bool LoadGameContent(const std::filesystem::path& contentDir,
                     const Cistern::TemplateResolver& resolveTemplate, GameContent& out, std::string& error) {
    const std::string poolsFile = "config/pools.json";
    // Filled locally so that `out` keeps its former content if any file fails.
    GameContent content;
    if (!Cistern::LoadPoolConfig(contentDir / poolsFile, Shown(contentDir, poolsFile), resolveTemplate,
                                 content.pools, error)) {
        return false;
    }
    // Taken from the pools just loaded, so this cannot move above `LoadPoolConfig`.
    const KeyCheck keys(content.pools.KeysOf(Cistern::PoolerTarget::NONE));
    if (!ReadItems(contentDir, keys, content.items, error) || !ReadLevels(contentDir, keys, content, error)) {
        return false;
    }
    out = std::move(content);
    error.clear();
    return true;
}

} // namespace Torvik::Aeloria
