#include "app/replay/BestRunMarks.h"

#include "app/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Interpolated.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/SceneNames.h"
#include "game/boards/BoardsClient.h"
#include "game/data/GameData.h"
#include "game/replay/BestHeightLine.h"
#include "game/replay/Ghost.h"
#include "game/run/GameManager.h"
#include "game/run/LevelManager.h"

namespace Torvik::Aeloria {
namespace {

/// The tag sits clear of the side vines.
constexpr eng::Vec2 kTagSize{220.0f, 64.0f};
constexpr float kTagInset = 96.0f;

} // namespace

BestRunMarks::BestRunMarks(eng::World& world, ReplayShelf shelf, std::string version, std::string content)
    : m_shelf(std::move(shelf)), m_version(std::move(version)), m_content(std::move(content)) {
    // The listener keeps `this` and a reference to the world, so both must stay where they are for
    // as long as the event can fire.
    world.onSceneLoaded.AddListener([this, &world](const std::string& name) {
        if (name == SceneName(GameScene::Gameplay)) {
            ShowBestRun(world);
        }
    });
}

void BestRunMarks::ShowBestRun(eng::World& world) const {
    const GameData* data = GameData::Ins();
    if (!data) {
        return;
    }
    if (ShowRaceGhost(world)) {
        return;
    }
    // The endless climb keeps no best run of its own, and a level's ghost would race on other
    // platforms; a daily climb races its day's best.
    if (const LevelManager* levels = LevelManager::Ins(); levels && levels->endlessChosen) {
        if (!levels->dailyDate.empty()) {
            ShowDailyRun(world, levels->dailyDate);
        }
        return;
    }
    const int level = data->curLevelId + 1;
    // A damaged file is warned about once, when the run that replaces it is kept.
    std::optional<Replay> best = m_shelf.FindBest(level).ValueOr(std::nullopt);
    if (!best) {
        return;
    }
    if (const eng::Check playable = best->CheckPlayable(m_version, m_content); !playable) {
        // Expected after an update: that run no longer tells how this game's level goes.
        eng::Log::Info("replays: no ghost for level " + std::to_string(level) + ": " + playable.Message());
        return;
    }
    if (!m_shelf.IsTrusted(level)) {
        // Put there while the game ran: only a playback at the next start can bear it out.
        eng::Log::Info("replays: no ghost for level " + std::to_string(level) +
                       ": its best run is not checked yet");
        return;
    }
    if (!best->ghostFault.empty()) {
        eng::Log::Warning("replays: the ghost of " + m_shelf.BestPath(level).string() +
                          " is ignored: " + best->ghostFault);
    }
    if (best->ghost.Empty()) {
        return;
    }
    AddLine(world, best->ghost.Highest(), best->score);
    // Added hidden too: the setting may show it again while the run goes on.
    AddGhost(world, std::move(best->ghost));
}

bool BestRunMarks::ShowRaceGhost(eng::World& world) const {
    BoardsClient* boards = world.FindService<BoardsClient>();
    std::optional<Replay> race = boards ? boards->TakeRaceGhost() : std::nullopt;
    if (!race) {
        return false;
    }
    // The board checked the level, day, version and content; a run on a layout of its own
    // (`--layout-seed`) would still race on other platforms.
    if (const GameManager* run = GameManager::Ins(); run && run->Seeds().layout != race->runSeeds.layout) {
        eng::Log::Info("boards: the ghost ran on another layout; the run races the kept best instead");
        return false;
    }
    AddLine(world, race->ghost.Highest(), race->score);
    AddGhost(world, std::move(race->ghost));
    return true;
}

void BestRunMarks::ShowDailyRun(eng::World& world, const std::string& date) const {
    std::optional<Replay> best = m_shelf.FindDaily(date).ValueOr(std::nullopt);
    if (!best) {
        return;
    }
    if (const eng::Check playable = best->CheckPlayable(m_version, m_content); !playable) {
        eng::Log::Info("replays: no ghost for the daily climb of " + date + ": " + playable.Message());
        return;
    }
    if (!best->ghostFault.empty()) {
        eng::Log::Warning("replays: the ghost of " + m_shelf.DailyPath(date).string() +
                          " is ignored: " + best->ghostFault);
    }
    if (best->ghost.Empty()) {
        return;
    }
    AddLine(world, best->ghost.Highest(), best->score);
    AddGhost(world, std::move(best->ghost));
}

eng::GameObject& BestRunMarks::AddGhost(eng::World& world, GhostTrack track) {
    eng::GameObject* made = nullptr;
    world.Build([&] {
        eng::GameObject& ghost = world.CreateObject("Ghost");
        // Ghost looks up the renderer and the animator once, in its Awake, so both must be on the
        // object by then; without them it would never become visible.
        ghost.AddComponent<eng::SpriteRenderer>().sortingOrder = kGhostOrder;
        ghost.AddComponent<eng::Animator>();
        ghost.AddComponent<eng::Interpolated>();
        ghost.AddComponent<Ghost>(std::move(track));
        made = &ghost;
    });
    return *made;
}

eng::GameObject& BestRunMarks::AddLine(eng::World& world, float height, int score) {
    eng::GameObject* made = nullptr;
    world.Build([&] {
        eng::GameObject& line = world.CreateObject("BestHeightLine");
        line.GetTransform().SetPosition({0.0f, height});
        line.AddComponent<eng::SpriteRenderer>().sortingOrder = kLineOrder;
        BestHeightLine& marks = line.AddComponent<BestHeightLine>();
        // BestHeightLine reads these in its Start, to place the line and write the label, so they
        // must be set before that runs.
        marks.height = height;
        marks.score = score;

        eng::GameObject& safeArea = UiKit::Canvas(world, "BestHeight", kLabelCanvasOrder);
        eng::UIImage& plate = UiKit::Image(safeArea, "BestHeightTag", ArtNames::kPanelCounter, {0.0f, 0.0f},
                                           {kTagInset, 0.0f}, kTagSize);
        plate.raycastTarget = false;
        if (auto* rect = plate.Owner().GetComponent<eng::RectTransform>()) {
            // With the pivot at the bottom left, the y that PlaceTag sets is the plate's lower
            // edge. A centred pivot would let half of its 64 px hang down over the line, as the
            // gap is only 6 px.
            rect->pivot = {0.0f, 0.0f};
            marks.tag = rect;
        }
        marks.label =
            UiKit::Text(plate.Owner(), "BestHeightLabel", BestHeightLine::LabelText(score), {0.5f, 0.5f},
                        {0.0f, 2.0f}, kTagSize, UiKit::TextSize::kSmall, eng::Color::White());
        made = &line;
    });
    return *made;
}

} // namespace Torvik::Aeloria
