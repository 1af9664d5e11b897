#pragma once

// The game booted headless for a benchmark, as `aeloria --headless --level N --autopilot` starts it.

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "framework/pooling/Pooler.h"
#include "framework/pooling/PoolersManager.h"
#include "game/autopilot/Autopilot.h"
#include "game/player/Player.h"
#include "game/player/PlayerEffects.h"
#include "game/run/GameManager.h"
#include "game/world/WorldEffects.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

namespace fs = std::filesystem;
using Torvik::Aeloria::Autopilot;
using Torvik::Aeloria::CommandLine;
using Torvik::Aeloria::GameApp;
using Torvik::Aeloria::GameManager;
using Torvik::Aeloria::GameState;
using Torvik::Aeloria::PlayerEffects;
using Torvik::Aeloria::WorldEffects;
using Torvik::Cistern::Pooler;
using Torvik::Cistern::PoolersManager;
using Torvik::Cistern::PoolerTarget;

inline constexpr double kFrame = 1.0 / 60.0;
/// Enough frames for the boot, the scene change and the tap on the play button.
inline constexpr int kMaxStartFrames = 1200;

/// The pool of small meadow platforms, which every level's pooler holds.
inline constexpr const char* kPlatformPool = "p-132b79bdc1e9";

/// How a benchmark's runs are played.
struct RunSetup {
    bool drawing = false;
    int level = 1;
    /// A seed whose runs of levels 1 and 20 last half a minute or more, so a benchmark times play
    /// rather than starts.
    int seed = 7;
    /// Inactive platforms added to the pool before play, beyond the configured ones.
    int extraPooledPlatforms = 0;
    /// Draw pictures straight into memory (the game's way); false draws everything through SDL's
    /// own blits, as the renderer did before.
    bool directPixels = true;
    /// The run without its effects (dust, sparks, labels, squash and stretch), to measure what
    /// they cost.
    bool withoutEffects = false;
    /// The endless climb instead of `level`.
    bool endless = false;
    /// The picture's size in px, as `--size` gives it (empty: the headless default, 1080x1920).
    std::string size{};
};

/// The game booted headless with a fresh progress folder, the autopilot playing a level.
class AutopilotRun {
public:
    explicit AutopilotRun(const RunSetup& setup) {
        fs::remove_all(m_folder);
        std::vector<std::string> args{
            "--headless",      "--content", AELORIA_CONTENT_DIR,        "--data-dir",
            m_folder.string(), "--seed",    std::to_string(setup.seed), "--autopilot"};
        if (setup.endless) {
            args.emplace_back("--endless");
        } else {
            args.insert(args.end(), {"--level", std::to_string(setup.level)});
        }
        if (!setup.size.empty()) {
            args.insert(args.end(), {"--size", setup.size});
        }
        const auto parsed = CommandLine::Parse(args);
        m_app = parsed.ShouldRun() ? std::make_unique<GameApp>(parsed.options) : nullptr;
        if (!m_app || !m_app->Start()) {
            std::fprintf(stderr, "bench: the game cannot start\n");
            m_app.reset();
            return;
        }
        World().FindService<eng::Renderer>()->SetDrawingEnabled(setup.drawing);
        World().FindService<eng::Renderer>()->SetDirectPixelsEnabled(setup.directPixels);
        World().LoadSceneNow("Menu");
        AddPooledPlatforms(setup.extraPooledPlatforms);
        for (int i = 0; i < kMaxStartFrames && !IsPlaying(); ++i) {
            World().RunFrame(kFrame);
        }
        if (setup.withoutEffects) {
            RemoveEffects();
        }
    }
    ~AutopilotRun() {
        m_app.reset();
        fs::remove_all(m_folder);
    }

    eng::World& World() const { return m_app->GetWorld(); }
    /// The run is in play and the autopilot still steers it.
    bool IsPlaying() const {
        const GameManager* run = m_app ? GameManager::Ins() : nullptr;
        const Autopilot* pilot = m_app ? World().FindService<Autopilot>() : nullptr;
        return run && run->state == GameState::Playing && pilot && !pilot->IsDone();
    }

private:
    void RemoveEffects() {
        if (WorldEffects* effects = WorldEffects::Ins()) {
            World().Destroy(effects->Owner());
        }
        const GameManager* run = GameManager::Ins();
        const Torvik::Aeloria::Player* player = run ? run->GetPlayer() : nullptr;
        if (PlayerEffects* shape = player ? player->Owner().GetComponent<PlayerEffects>() : nullptr) {
            World().DestroyComponent(*shape);
        }
        World().RunFrame(kFrame);
    }

    /// Made as the pool manager makes its starting instances: built, then put away inactive.
    void AddPooledPlatforms(int count) {
        PoolersManager* pools = PoolersManager::Ins();
        const eng::TemplatePtr platform =
            pools ? pools->GetObjectTemplate(PoolerTarget::NONE, kPlatformPool) : nullptr;
        if (!platform) {
            return;
        }
        for (int i = 0; i < count; ++i) {
            eng::GameObject& instance = World().Instantiate(*platform);
            if (!instance.GetComponent<Pooler>()) {
                instance.AddComponent<Pooler>().id = kPlatformPool;
            }
            World().DontDestroyOnLoad(instance);
            instance.SetActive(false);
            pools->GetPooleds(PoolerTarget::NONE)->emplace_back(instance);
        }
    }

    fs::path m_folder = fs::temp_directory_path() / ("aeloria-bench-" + std::to_string(::getpid()));
    std::unique_ptr<GameApp> m_app;
};

} // namespace bench
