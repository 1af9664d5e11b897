/*
 * Loads game content through LoadGameContent and checks the outcome: the shipped folder has to
 * load whole and keep its design rules, and damaged content has to be refused with a message
 * saying where and why. A test that needs other data makes a ContentCopy, edits its JSON files and
 * loads from that folder, so the shipped files are not written to. AnyTemplate stands in for the
 * real object templates. The two tables of broken files also check that a failed load leaves the
 * caller's GameContent as it was.
 */
#include "game/run/GameContent.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "framework/pooling/ObjectPooler.h"
#include "game/world/ContentBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

// Answers whatever name it is given with a template that builds a bare object of that name, so
// content loads without the game's real objects and no template name is refused. The builder
// captures the name by value because it can run after the argument is gone.
eng::TemplatePtr AnyTemplate(const std::string& name) {
    return eng::MakeTemplate(
        name, [name](eng::World& world) -> eng::GameObject& { return world.CreateObject(name); });
}

/// A copy of the game's content folder that a test may break.
class ContentCopy {
public:
    // The process id keeps test processes that run side by side apart. Within one process each
    // copy has the same path, so two of them must not be alive at once: the second would wipe the
    // first, and whichever went first would delete the folder under the other.
    ContentCopy() : m_dir(fs::temp_directory_path() / ("aeloria-content-" + std::to_string(::getpid()))) {
        // A test process that was killed may have left a folder with the same id behind, and
        // fs::copy without an overwrite option fails on a file that already exists.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // These two subfolders are enough for a whole load, as the tests that load an edited copy
        // with success show.
        fs::copy(fs::path(AELORIA_CONTENT_DIR) / "config", m_dir / "config", fs::copy_options::recursive);
        fs::copy(fs::path(AELORIA_CONTENT_DIR) / "levels", m_dir / "levels", fs::copy_options::recursive);
    }
    ~ContentCopy() { fs::remove_all(m_dir); }
    const fs::path& Dir() const { return m_dir; }

    // Reads the file as it stands now, so several edits of the same file add up.
    eng::Json Read(const std::string& file) const {
        std::ifstream in(m_dir / file);
        return eng::Json::parse(in);
    }
    // Takes raw text and not a Json value, so that a test can store something that does not parse.
    // Opening the stream empties the old file, and the temporary stream closes at the end of the
    // statement, so the text is written out before a load follows.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(m_dir / file) << text;
    }
    // Reads, changes and writes back one file. The callback gets the parsed tree by reference and
    // may erase, replace or append in place; what it leaves alone keeps its value.
    void Edit(const std::string& file, const std::function<void(eng::Json&)>& edit) const {
        eng::Json json = Read(file);
        edit(json);
        Write(file, json.dump(2));
    }

private:
    fs::path m_dir;
};

TEST(GameContent, TheShippedContentLoadsWhole) {
    GameContent content;
    const eng::Check loaded = LoadGameContent(AELORIA_CONTENT_DIR, AnyTemplate, content);
    ASSERT_TRUE(loaded) << loaded.Message();
    // Success has to be silent too: a load that passes but leaves a message behind fails here.
    EXPECT_TRUE(loaded.Message().empty());
    ASSERT_GE(content.levels.size(), 3u);
    // Starts at 1 because a level is compared with the one before it. The comparisons are strict,
    // so two neighbours with the same goal or the same enemy rate fail.
    for (std::size_t i = 1; i < content.levels.size(); ++i) {
        const LevelDataSO& previous = *content.levels[i - 1].dataSO;
        const LevelDataSO& level = *content.levels[i].dataSO;
        EXPECT_GT(level.scoreRequired, previous.scoreRequired) << "goals rise, level " << i;
        EXPECT_GT(level.enemySpawnRate, previous.enemySpawnRate) << "enemies grow more common, level " << i;
    }
    // A rate of 1 is the top of the allowed range and a float holds it exactly, so the plain
    // comparison is enough. One such entry per level will do; the others may be rarer.
    for (const LevelItem& level : content.levels) {
        const auto hasSureEntry =
            std::ranges::any_of(level.dataSO->platforms, [](auto& p) { return p.rate == 1.0f; });
        EXPECT_TRUE(hasSureEntry) << "every draw finds a platform";
    }
    EXPECT_GE(content.items.size(), 4u);
    // The shipped pools sit in a single pooler without a category, which is why the broken pool
    // files further down reach them through poolers[0].
    ASSERT_EQ(content.pools.poolers.size(), 1u);
    EXPECT_EQ(content.pools.poolers[0]->target, Cistern::PoolerTarget::NONE);
}

TEST(GameContent, ALevelWithoutLayoutSettingsLeavesThemToTheScene) {
    const ContentCopy copy;
    // Level 2 loses its three settings while level 3 gets new ones, so one load shows both
    // outcomes. The new values 1, 2 and 0.25 are exact as floats and can be compared without a
    // tolerance.
    copy.Edit("levels/level_02.json", [](eng::Json& j) {
        for (const char* key : {"minYspawnPos", "maxYspawnPos", "smallPlatformShare"}) {
            j.erase(key);
        }
    });
    copy.Edit("levels/level_03.json", [](eng::Json& j) {
        j["minYspawnPos"] = 1.0;
        j["maxYspawnPos"] = 2.0;
        j["smallPlatformShare"] = 0.25;
    });
    GameContent content;
    const eng::Check loaded = LoadGameContent(copy.Dir(), AnyTemplate, content);
    ASSERT_TRUE(loaded) << loaded.Message();
    // The position in the list is one less than the number in the file name: levels[1] comes from
    // level_02.json and levels[2] from level_03.json. An absent setting tests as false.
    const LevelDataSO& bare = *content.levels[1].dataSO;
    EXPECT_FALSE(bare.minYspawnPos || bare.maxYspawnPos || bare.smallPlatformShare);
    const LevelDataSO& laidOut = *content.levels[2].dataSO;
    EXPECT_EQ(laidOut.minYspawnPos, 1.0f);
    EXPECT_EQ(laidOut.maxYspawnPos, 2.0f);
    EXPECT_EQ(laidOut.smallPlatformShare, 0.25f);
}

TEST(GameContent, ALevelsLayoutSeedIsItsOwnOrMadeFromItsFileName) {
    const ContentCopy copy;
    // Level 2 gets a seed of its own and levels 3 and 4 lose theirs, so one load covers both
    // sources of a seed.
    copy.Edit("levels/level_02.json", [](eng::Json& j) { j["layoutSeed"] = 77; });
    for (const char* file : {"levels/level_03.json", "levels/level_04.json"}) {
        copy.Edit(file, [](eng::Json& j) { j.erase("layoutSeed"); });
    }
    // Loads the copy afresh on each call and returns the seeds in list order, so calling it twice
    // compares two separate loads of the same files.
    const auto seeds = [&] {
        GameContent content;
        const eng::Check loaded = LoadGameContent(copy.Dir(), AnyTemplate, content);
        // EXPECT and not ASSERT, because ASSERT leaves with a plain return and this lambda has to
        // return a vector.
        EXPECT_TRUE(loaded) << loaded.Message();
        std::vector<std::uint32_t> seeds;
        for (const LevelItem& level : content.levels) {
            seeds.push_back(level.dataSO->layoutSeed);
        }
        return seeds;
    };
    const std::vector<std::uint32_t> loaded = seeds();
    // Indexes up to 3 are read below, so a shorter list has to stop the test here.
    ASSERT_GE(loaded.size(), 4u);
    EXPECT_EQ(loaded[1], 77u);
    EXPECT_NE(loaded[2], loaded[3]) << "two levels without a seed still differ";
    EXPECT_EQ(seeds(), loaded) << "the same file gives the same seed";
}

TEST(GameContent, ABrokenFileOfEachKindStopsTheLoadWithOneMessageNamingFileEntryAndReason) {
    // A row names its damage for the failure output, does it to a fresh copy, and gives the file
    // and a piece of the message to expect. Where a piece stops early, as in "is outside its range
    // 0 to", the row leaves the rest of the message open.
    struct Case {
        const char* what;
        std::function<void(const ContentCopy&)> breakIt;
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases{
        {"missing pool configuration", [](auto& c) { fs::remove(c.Dir() / "config/pools.json"); },
         "config/pools.json", "the file is missing"},
        {"invalid JSON", [](auto& c) { c.Write("config/items.json", "{ \"items\": [ "); },
         "config/items.json", "invalid JSON"},
        {"wrong type",
         [](auto& c) { c.Edit("levels/level_02.json", [](eng::Json& j) { j["scoreRequired"] = "lots"; }); },
         "levels/level_02.json", "scoreRequired: should be a whole number"},
        {"rate above 1",
         [](auto& c) {
             // The index edited here is the one the message has to print, counted from 0:
             // platforms[1] is the second entry.
             c.Edit("levels/level_01.json", [](eng::Json& j) { j["platforms"][1]["rate"] = 1.5; });
         },
         "levels/level_01.json", "platforms[1].rate: 1.5 is outside its range 0 to 1"},
        {"negative layout seed",
         [](auto& c) { c.Edit("levels/level_03.json", [](eng::Json& j) { j["layoutSeed"] = -4; }); },
         "levels/level_03.json", "layoutSeed: -4 is outside its range 0 to"},
        {"enemy rate above 0.4",
         [](auto& c) { c.Edit("levels/level_03.json", [](eng::Json& j) { j["enemySpawnRate"] = 0.5; }); },
         "levels/level_03.json", "enemySpawnRate: 0.5 is outside its range 0 to 0.4"},
        {"gap out of a bounce's reach",
         [](auto& c) { c.Edit("levels/level_03.json", [](eng::Json& j) { j["maxYspawnPos"] = 3.5; }); },
         "levels/level_03.json", "maxYspawnPos: 3.5 is outside its range 0.5 to"},
        {"gap range with one end",
         [](auto& c) {
             // Sets the lower end as well as erasing the upper one, so that exactly one end is
             // present whatever the shipped level holds.
             c.Edit("levels/level_03.json", [](eng::Json& j) {
                 j["minYspawnPos"] = 1.0;
                 j.erase("maxYspawnPos");
             });
         },
         "levels/level_03.json", "maxYspawnPos: missing: a gap range is given with both ends or not at all"},
        {"gap range upside down",
         [](auto& c) {
             // The message has to complain about the order of the two ends, 2 above 1.5, and it
             // names the lower end as the field at fault.
             c.Edit("levels/level_03.json", [](eng::Json& j) {
                 j["minYspawnPos"] = 2.0;
                 j["maxYspawnPos"] = 1.5;
             });
         },
         "levels/level_03.json", "minYspawnPos: larger than maxYspawnPos"},
        {"small share not a number",
         [](auto& c) {
             c.Edit("levels/level_04.json", [](eng::Json& j) { j["smallPlatformShare"] = "half"; });
         },
         "levels/level_04.json", "smallPlatformShare: should be a number"},
        {"star rate below 0",
         [](auto& c) { c.Edit("levels/levels.json", [](eng::Json& j) { j["twoStarRate"] = -0.1; }); },
         "levels/levels.json", "twoStarRate: -0.1 is outside its range 0 to 1"},
        {"item key naming no pool",
         [](auto& c) {
             c.Edit("config/items.json", [](eng::Json& j) { j["items"][0]["itemPool"] = "Coin"; });
         },
         "config/items.json", "items[0].itemPool: \"Coin\" names no pool"},
        {"enemy key naming no pool",
         [](auto& c) { c.Edit("levels/level_02.json", [](eng::Json& j) { j["enemyPools"][1] = "p-gone"; }); },
         "levels/level_02.json", "enemyPools[1]: \"p-gone\" names no pool"},
        {"unknown platform size",
         [](auto& c) {
             c.Edit("config/items.json", [](eng::Json& j) { j["items"][1]["spawnOnSizes"][0] = "Huge"; });
         },
         "config/items.json", "items[1].spawnOnSizes[0]: \"Huge\" is not a platform size"},
        {"missing level file",
         [](auto& c) {
             // The edit is made in levels.json, yet the message has to name the file that cannot
             // be found, levels/level_99.json.
             c.Edit("levels/levels.json", [](eng::Json& j) { j["levels"].push_back("level_99.json"); });
         },
         "levels/level_99.json", "the file is missing"},
        {"level file outside the folder",
         [](auto& c) {
             // Seen from levels/, this path leads to a file that does exist, so the row shows that
             // an entry is refused for leaving the folder and not for being missing.
             c.Edit("levels/levels.json", [](eng::Json& j) { j["levels"][0] = "../config/items.json"; });
         },
         "levels/levels.json", "levels[0]: should be the name of a file in levels/"},
        {"no level at all",
         [](auto& c) {
             c.Edit("levels/levels.json", [](eng::Json& j) { j["levels"] = eng::Json::array(); });
         },
         "levels/levels.json", "levels: should list at least one level"},
        {"more levels than a multiplier may reach",
         [](auto& c) {
             // Repeating a good level file leaves the count as the only thing wrong. The loop goes
             // on while the size is at most kMaxLevels, so with a limit of 100 it stops at 101,
             // the number the message has to print.
             c.Edit("levels/levels.json", [](eng::Json& j) {
                 while (j["levels"].size() <= ContentBounds::kMaxLevels) {
                     j["levels"].push_back("level_01.json");
                 }
             });
         },
         "levels/levels.json", "levels: lists 101 levels, more than the 100 allowed"},
        {"a goal beyond the bound",
         [](auto& c) {
             // One above the bound, to pin the edge itself: the range in the message still
             // includes 10000000, and 10000001 is refused.
             c.Edit("levels/level_20.json",
                    [](eng::Json& j) { j["scoreRequired"] = ContentBounds::kMaxScoreRequired + 1; });
         },
         "levels/level_20.json", "scoreRequired: 10000001 is outside its range 0 to 10000000"},
        {"a pool built a million times",
         [](auto& c) {
             c.Edit("config/pools.json",
                    [](eng::Json& j) { j["poolers"][0]["pools"][0]["startingQuantity"] = 1000000; });
         },
         "config/pools.json", "poolers[0].pools[0].startingQuantity: 1000000 is outside its range 0 to 1000"},
        {"repeated pool id",
         [](auto& c) {
             // The second pool takes over the first one's id, and the message has to point at the
             // later of the two. The expected text ends after the field name, so the wording of
             // the reason is left open.
             c.Edit("config/pools.json", [](eng::Json& j) {
                 auto& pools = j["poolers"][0]["pools"];
                 pools[1]["id"] = pools[0]["id"];
             });
         },
         "config/pools.json", "poolers[0].pools[1].id: "},
        {"missing field",
         [](auto& c) {
             c.Edit("config/pools.json", [](eng::Json& j) { j["poolers"][0]["pools"][2].erase("template"); });
         },
         "config/pools.json", "poolers[0].pools[2].template: missing"},
        {"unknown category",
         [](auto& c) {
             // Letter case counts: the enum has a NONE, but the text "None" is refused.
             c.Edit("config/pools.json", [](eng::Json& j) { j["poolers"][0]["target"] = "None"; });
         },
         "config/pools.json", "poolers[0].target: \"None\" is not a pool category"},
    };
    for (const Case& c : cases) {
        // The copy lives for one row, so a row starts from the shipped files without the damage of
        // the row before, and its folder is gone before the next copy uses the same path.
        const ContentCopy copy;
        c.breakIt(copy);
        GameContent content;
        // A mark set before the load. If it still reads 0.5 afterwards and no levels have
        // appeared, the loader has not handed over half of a broken content.
        content.threeStarRate = 0.5f;
        const eng::Check loaded = LoadGameContent(copy.Dir(), AnyTemplate, content);
        EXPECT_FALSE(loaded) << c.what;
        // A find result of 0 means that the message begins with the full path of the broken file,
        // in forward slashes, and a colon. The reason is then looked for anywhere in the message,
        // since the field's value or a bound may stand around it.
        EXPECT_EQ(loaded.Message().find((copy.Dir() / c.file).generic_string() + ": "), 0u)
            << c.what << ": " << loaded.Message();
        EXPECT_NE(loaded.Message().find(c.message), std::string::npos) << c.what << ": " << loaded.Message();
        EXPECT_TRUE(content.levels.empty() && content.threeStarRate == 0.5f) << "untouched after " << c.what;
    }
}

TEST(GameContent, TheEndlessClimbLoadsWithACurveThatRisesFromTheStart) {
    GameContent content;
    const eng::Check loaded = LoadGameContent(AELORIA_CONTENT_DIR, AnyTemplate, content);
    ASSERT_TRUE(loaded) << loaded.Message();
    // The definition is dereferenced on the next line, so an absent one has to stop the test.
    ASSERT_TRUE(content.endless.dataSO);
    EXPECT_FALSE(content.endless.dataSO->trapPools.empty());
    const std::vector<EndlessPoint>& points = content.endlessCurve.points;
    // The checks below compare the first point with the last. With a single point both would be
    // the same one, and the strict comparisons could not hold.
    ASSERT_GE(points.size(), 2u);
    EXPECT_EQ(points.front().height, 0.0f);
    // The comparison takes in the two ends of the curve and not the points between, so a value may
    // dip on the way up without failing this test.
    EXPECT_LT(points.front().settings.enemySpawnRate, points.back().settings.enemySpawnRate)
        << "enemies grow more common with height";
    EXPECT_LT(points.front().settings.maxYspawnPos, points.back().settings.maxYspawnPos)
        << "platforms grow further apart";
    EXPECT_LT(points.front().settings.smallPlatformShare, points.back().settings.smallPlatformShare)
        << "platforms grow smaller";
}

TEST(GameContent, TheEndlessZonesEachBringTheirOwnBackdropAndPlatforms) {
    GameContent content;
    const eng::Check loaded = LoadGameContent(AELORIA_CONTENT_DIR, AnyTemplate, content);
    ASSERT_TRUE(loaded) << loaded.Message();
    const std::vector<EndlessZone>& zones = content.endlessZones.zones;
    ASSERT_GE(zones.size(), 3u);
    // Neighbours are compared, so a backdrop or platform may come back two or more zones higher.
    // For platforms the first entry of a zone stands for its look. The last check repeats the
    // spacing that the loader insists on: at least one blend between two zone starts.
    for (std::size_t i = 1; i < zones.size(); ++i) {
        EXPECT_NE(zones[i].map, zones[i - 1].map) << "zone " << i << " looks different from the one below";
        EXPECT_NE(zones[i].platforms[0].pool, zones[i - 1].platforms[0].pool) << "zone " << i;
        EXPECT_GE(zones[i].height - zones[i - 1].height, content.endlessZones.blend) << "zone " << i;
    }
}

TEST(GameContent, TheStarfieldPlacesNothingOfTheMeadowInPlaceOfTheSharedItems) {
    GameContent content;
    const eng::Check loaded = LoadGameContent(AELORIA_CONTENT_DIR, AnyTemplate, content);
    ASSERT_TRUE(loaded) << loaded.Message();
    const std::set<std::string> meadowThings = {"decoration/bush",   "decoration/mushroom",
                                                "decoration/flower", "decoration/flower_blue",
                                                "decoration/grass",  "crate"};
    // Items and swaps refer to pools by id, while the list above holds template names. This map
    // leads from a pool's id to its template's name, or to an empty name where the pool has no
    // template.
    std::map<std::string, std::string> templateOf;
    for (const auto& pooler : content.pools.poolers) {
        for (const Cistern::Pool& pool : pooler->pools) {
            templateOf[pool.id] = pool.objectTemplate ? pool.objectTemplate->Name() : "";
        }
    }
    const std::vector<EndlessZone>& zones = content.endlessZones.zones;
    const auto space = std::find_if(zones.begin(), zones.end(),
                                    [](const EndlessZone& zone) { return zone.name == "Starfield"; });
    // The zone is found by its display name, so renaming it in the content stops the test here,
    // before the missing zone is dereferenced.
    ASSERT_NE(space, zones.end());
    for (const SpawnItem& item : content.items) {
        // Starts from the item's own pool and lets a matching swap replace it, so an item without
        // a swap is checked as itself. Were an item listed twice, the later swap would count.
        std::string placed = item.itemPool;
        for (const ItemSwap& swap : space->itemSwaps) {
            if (swap.item == item.itemPool) {
                placed = swap.becomes;
            }
        }
        // Looking up a key that the map lacks gives an empty name, which is not in the set, so a
        // swap that leads to no pool passes.
        EXPECT_FALSE(meadowThings.contains(templateOf[placed]))
            << templateOf[item.itemPool] << " stands in the Starfield as " << templateOf[placed];
    }
}

TEST(GameContent, AnEndlessFileWithoutZonesKeepsOneLook) {
    const ContentCopy copy;
    // Leaving the zones out is allowed, unlike giving an empty list, which the table below expects
    // to be refused. What remains has to load with no zones and with the file's own platforms.
    copy.Edit("levels/endless.json", [](eng::Json& j) {
        j.erase("zones");
        j.erase("zoneBlend");
    });
    GameContent content;
    const eng::Check loaded = LoadGameContent(copy.Dir(), AnyTemplate, content);
    ASSERT_TRUE(loaded) << loaded.Message();
    EXPECT_TRUE(content.endlessZones.zones.empty());
    EXPECT_FALSE(content.endless.dataSO->platforms.empty());
}

TEST(GameContent, ABrokenEndlessFileStopsTheLoadNamingTheFieldAndReason) {
    // There is no file column, because each row damages levels/endless.json. The damage is
    // therefore a change to the parsed tree and can be handed to Edit as it is.
    struct Case {
        const char* what;
        std::function<void(eng::Json&)> breakIt;
        std::string message;
    };
    const std::vector<Case> cases{
        {"no curve", [](eng::Json& j) { j.erase("curve"); }, "curve: missing"},
        {"an empty curve", [](eng::Json& j) { j["curve"] = eng::Json::array(); },
         "curve: needs at least one point"},
        {"a start above 0", [](eng::Json& j) { j["curve"][0]["height"] = 5; },
         "curve[0].height: the first point is at height 0"},
        {"heights that do not rise", [](eng::Json& j) { j["curve"][2]["height"] = j["curve"][1]["height"]; },
         "curve[2].height: should be above the previous point's"},
        {"a gap range upside down",
         [](eng::Json& j) {
             // Setting both ends puts them in the wrong order whatever the shipped point holds.
             j["curve"][1]["minYspawnPos"] = 2.0;
             j["curve"][1]["maxYspawnPos"] = 1.5;
         },
         "curve[1].minYspawnPos: larger than maxYspawnPos"},
        {"a gap out of a bounce's reach", [](eng::Json& j) { j["curve"][1]["maxYspawnPos"] = 3.5; },
         "curve[1].maxYspawnPos: 3.5 is outside its range 0.5 to"},
        {"an enemy rate above 0.4", [](eng::Json& j) { j["curve"][0]["enemySpawnRate"] = 0.6; },
         "curve[0].enemySpawnRate: 0.6 is outside its range 0 to 0.4"},
        {"a trap chance that is no number", [](eng::Json& j) { j["curve"][0]["trapChance"] = "often"; },
         "curve[0].trapChance: should be a number"},
        {"a multiplier below 1", [](eng::Json& j) { j["curve"][0]["bonusMultiplier"] = 0; },
         "curve[0].bonusMultiplier: 0 is outside its range 1 to"},
        {"a multiplier beyond the bound", [](eng::Json& j) { j["curve"][5]["bonusMultiplier"] = 101; },
         "curve[5].bonusMultiplier: 101 is outside its range 1 to 100"},
        {"a trap that is no item", [](eng::Json& j) { j["trapPools"][0] = "p-92171ba1a7cc"; },
         "trapPools[0]: \"p-92171ba1a7cc\" is no entry of config/items.json"},
        {"a platform naming no pool", [](eng::Json& j) { j["platforms"][0]["pool"] = "p-gone"; },
         "platforms[0].pool: \"p-gone\" names no pool"},
        {"an empty zone list", [](eng::Json& j) { j["zones"] = eng::Json::array(); },
         "zones: needs at least one zone"},
        {"a first zone above 0", [](eng::Json& j) { j["zones"][0]["height"] = 3; },
         "zones[0].height: the first zone is at height 0"},
        {"zones closer than their blend",
         [](eng::Json& j) { j["zones"][2]["height"] = j["zones"][1]["height"].get<float>() + 5.0f; },
         "zones[2].height: should be at least zoneBlend (12) above the previous zone's"},
        {"a blend too short to fade", [](eng::Json& j) { j["zoneBlend"] = 0.2; },
         "zoneBlend: 0.2 is outside its range 1 to 48"},
        {"a nameless zone", [](eng::Json& j) { j["zones"][1]["name"] = ""; },
         "zones[1].name: should be 1 to 24 characters"},
        {"a name too long for the banner", [](eng::Json& j) { j["zones"][1]["name"] = std::string(25, 'a'); },
         "zones[1].name: should be 1 to 24 characters"},
        {"a zone backdrop naming no pool", [](eng::Json& j) { j["zones"][2]["map"] = "p-gone"; },
         "zones[2].map: \"p-gone\" names no pool"},
        {"a zone without platforms", [](eng::Json& j) { j["zones"][1]["platforms"] = eng::Json::array(); },
         "zones[1].platforms: needs at least one platform"},
        {"a zone platform naming no pool",
         [](eng::Json& j) { j["zones"][1]["platforms"][0]["pool"] = "p-gone"; },
         "zones[1].platforms[0].pool: \"p-gone\" names no pool"},
        {"a zone enemy naming no pool", [](eng::Json& j) { j["zones"][2]["enemyPools"][0] = "p-gone"; },
         "zones[2].enemyPools[0]: \"p-gone\" names no pool"},
        {"a swap of something that is no item",
         [](eng::Json& j) { j["zones"][1]["itemSwaps"][0]["item"] = "p-92171ba1a7cc"; },
         "zones[1].itemSwaps[0].item: \"p-92171ba1a7cc\" is no entry of config/items.json"},
        {"a swap into no pool", [](eng::Json& j) { j["zones"][2]["itemSwaps"][0]["becomes"] = "p-gone"; },
         "zones[2].itemSwaps[0].becomes: \"p-gone\" names no pool"},
    };
    for (const Case& c : cases) {
        const ContentCopy copy;
        copy.Edit("levels/endless.json", c.breakIt);
        GameContent content;
        const eng::Check loaded = LoadGameContent(copy.Dir(), AnyTemplate, content);
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(loaded.Message().find((copy.Dir() / "levels/endless.json").generic_string() + ": "), 0u)
            << c.what << ": " << loaded.Message();
        EXPECT_NE(loaded.Message().find(c.message), std::string::npos) << c.what << ": " << loaded.Message();
        // The level files of this copy are intact, yet no level may appear: one bad endless file
        // holds back the whole content. The endless definition was null before the load and has to
        // stay so.
        EXPECT_TRUE(content.levels.empty() && !content.endless.dataSO) << "untouched after " << c.what;
    }
    // A missing file cannot be made by editing its JSON, so it is checked apart from the table.
    // The copies made in the loop are gone by now, which matters because this one uses the same
    // folder.
    const ContentCopy copy;
    fs::remove(copy.Dir() / "levels/endless.json");
    GameContent content;
    const eng::Check loaded = LoadGameContent(copy.Dir(), AnyTemplate, content);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.Message().find("levels/endless.json: the file is missing"), std::string::npos)
        << loaded.Message();
}

TEST(GameContent, APoolTemplateThatNoneBuildsIsRejected) {
    GameContent content;
    // Knows a single name and answers null for others, which is how a lookup says that it has no
    // such template.
    const auto onlyCoins = [](const std::string& name) {
        return name == "coin" ? AnyTemplate(name) : nullptr;
    };
    const eng::Check loaded = LoadGameContent(AELORIA_CONTENT_DIR, onlyCoins, content);
    EXPECT_FALSE(loaded);
    // The first pool of the file already asks for another template than "coin", so the message has
    // to name pools[0], together with the template it could not get.
    EXPECT_NE(loaded.Message().find(
                  "poolers[0].pools[0].template: \"platform/meadow/small\" names no object template"),
              std::string::npos)
        << loaded.Message();
}

} // namespace
} // namespace Torvik::Aeloria
