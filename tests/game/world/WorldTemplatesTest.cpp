#include "app/templates/WorldTemplates.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "framework/pooling/PoolersManager.h"
#include "game/world/Enemy.h"
#include "game/world/Platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

TEST(WorldTemplates, TheShippedContentBuildsEveryPoolWithItsTemplate) {
    WorldTemplates templates;
    GameContent content;
    std::string error;
    ASSERT_TRUE(LoadWorldContent(AELORIA_CONTENT_DIR, templates, content, error)) << error;

    eng::World world;
    Cistern::PoolersManager* pools = nullptr;
    world.Build([&] {
        pools = &world.CreateObject("PoolersManager").AddComponent<Cistern::PoolersManager>();
        pools->objectPoolers = content.pools.poolers;
    });
    int platforms = 0;
    int enemies = 0;
    for (const auto& ref : *pools->GetPooleds(Cistern::PoolerTarget::NONE)) {
        platforms += ref->GetComponent<Platform>() != nullptr;
        enemies += ref->GetComponent<Enemy>() != nullptr;
    }
    EXPECT_GT(platforms, 0);
    EXPECT_GT(enemies, 0);
    const eng::TemplatePtr slime = templates.Find("enemy/slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_TRUE(slime->Prototype(world)->CompareTag("Enemy"));
}

TEST(WorldTemplates, ATemplateKeyNamingNoPoolIsRejected) {
    const fs::path dir = fs::temp_directory_path() / ("aeloria-templates-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(AELORIA_CONTENT_DIR) / "config", dir / "config", fs::copy_options::recursive);
    fs::copy(fs::path(AELORIA_CONTENT_DIR) / "levels", dir / "levels", fs::copy_options::recursive);
    fs::create_directories(dir / "art");
    fs::copy(fs::path(AELORIA_CONTENT_DIR) / "art/manifest.json", dir / "art/manifest.json");
    eng::Json pools = eng::Json::parse(std::ifstream(dir / "config/pools.json"));
    pools["templates"]["coin"]["destroyVfxPb"] = "p-nowhere";
    std::ofstream(dir / "config/pools.json") << pools.dump(2);

    WorldTemplates templates;
    GameContent content;
    std::string error;
    EXPECT_FALSE(LoadWorldContent(dir, templates, content, error));
    EXPECT_EQ(error, (dir / "config/pools.json").generic_string() +
                         ": templates.coin.destroyVfxPb: \"p-nowhere\" names no pool");
    EXPECT_TRUE(content.levels.empty());
    fs::remove_all(dir);
}

} // namespace
} // namespace Torvik::Aeloria
