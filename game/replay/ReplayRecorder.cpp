/*
 * Turns live play into `Replay` objects: loading the gameplay scene opens a run, and the next
 * scene load or the world's shutdown closes it. While a run is open, each frame's start adds input
 * and score, fixed steps add to the ghost's path, and `Note` adds trace events. All of them write
 * to `m_current`, which is empty between runs, so they test it first. A closed run goes to the
 * shelf, if there is one, and to the `onRunFinished` listeners unless `TakeEndedRun` has already
 * handed it out.
 */
#include "game/replay/ReplayRecorder.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/trace/Trace.h"
#include "game/SceneNames.h"
#include "game/SteeringChoice.h"
#include "game/data/GameData.h"
#include "game/player/Player.h"
#include "game/player/SteeringNudge.h"
#include "game/run/GameManager.h"
#include "game/run/LevelManager.h"

namespace Torvik::Aeloria {

ReplayRecorder::ReplayRecorder(eng::World& world, Replay header, std::optional<ReplayShelf> shelf)
    : m_header(std::move(header)), m_shelf(std::move(shelf)) {
    // `Finish` comes first so that a restart, gameplay to gameplay, closes the old run before
    // `Begin` replaces it. The listener keeps `this`, so the recorder has to stay at its address
    // while scenes can load.
    world.onSceneLoaded.AddListener([this, &world](const std::string& name) {
        Finish();
        if (name == SceneName(GameScene::Gameplay)) {
            Begin(world);
        }
    });
}

void ReplayRecorder::Note(const std::string& event, const eng::Json& fields) {
    // The trace gets the event whether or not a run is being recorded.
    eng::Trace::Emit(event, fields);
    eng::World* world = eng::World::Current();
    ReplayRecorder* recorder = world ? world->FindService<ReplayRecorder>() : nullptr;
    if (recorder && recorder->m_current) {
        Replay& run = *recorder->m_current;
        // Notes come between frames: they belong with the input of the frame that follows.
        const std::uint64_t frame = world->GetTime().frameCount - run.startFrame;
        run.notes.push_back({frame, event, fields});
    }
}

void ReplayRecorder::Begin(eng::World& world) {
    // What is not set below keeps the header's value, and so do the settings when their singleton
    // is absent.
    Replay run = m_header;
    // The scene loads at the end of a frame; the run's input starts with the next one.
    run.startFrame = world.GetTime().frameCount + 1;
    if (const GameData* data = GameData::Ins()) {
        run.level = data->curLevelId + 1;
        run.character = data->curPlayerId;
        run.controlType = static_cast<int>(data->controlType);
        run.steerStyle = static_cast<int>(data->steerStyle);
        run.gameSpeed = data->gameSpeed;
        run.assistedSteering = data->assistedSteering;
        run.controlConfirmed = data->isControlConfirmed;
        run.tiltNeutral = data->tiltNeutral;
        run.tiltSensitivity = data->tiltSensitivity;
    }
    if (const LevelManager* levels = LevelManager::Ins()) {
        run.endless = levels->endlessChosen;
        run.daily = levels->endlessChosen ? levels->dailyDate : std::string();
    }
    // The run's controller has taken its seeds while the scene was built: they are what it plays
    // from, whatever the menu or earlier runs drew.
    if (const GameManager* manager = GameManager::Ins()) {
        run.runSeeds = manager->Seeds();
    }
    m_held = {};
    m_trackEnded = false;
    if (const eng::Input* input = world.FindService<eng::Input>()) {
        // A key already down when the scene loads starts as held, so frame 0 records no press for
        // it, while its release is still recorded.
        for (std::size_t key = 0; key < m_held.size(); ++key) {
            m_held[key] = input->GetKey(static_cast<eng::Key>(key));
        }
    }
    m_current = std::move(run);
}

void ReplayRecorder::KeepDaily(const ReplayShelf& shelf, const Replay& run) {
    if (run.daily.empty()) {
        return;
    }
    shelf.KeepDaily(run);
    // The days' files go with the days' records, which the run has just pruned.
    if (const GameData* data = GameData::Ins()) {
        std::vector<std::string> kept;
        for (const DailyBest& day : data->dailyBests) {
            kept.push_back(day.date);
        }
        shelf.PruneDaily(kept);
    }
}

void ReplayRecorder::Finish() {
    if (!m_current) {
        return;
    }
    m_finished = std::move(m_current);
    // Moving from an optional leaves it engaged, so without the reset the guard above would let
    // the emptied run through a second time.
    m_current.reset();
    // The shelf gets the run even when it was taken; only the announcement below is skipped then.
    // A run without frames gets neither.
    if (m_shelf && m_finished->frames > 0) {
        m_shelf->Keep(*m_finished);
        KeepDaily(*m_shelf, *m_finished);
    }
    if (m_finished->frames > 0 && !m_taken) {
        onRunFinished.Invoke(*m_finished);
    }
    m_taken = false;
}

// Hands out a copy, at most once per run, when the run has ended or the application is quitting.
// Recording goes on until `Finish`, so the shelved run can be longer than this copy.
std::optional<Replay> ReplayRecorder::TakeEndedRun(bool quitting) {
    const GameManager* manager = GameManager::Ins();
    const bool ended =
        manager && (manager->state == GameState::Gameover || manager->state == GameState::Completed);
    if (!m_current || m_taken || !(ended || quitting) || m_current->frames == 0) {
        return std::nullopt;
    }
    m_taken = true;
    return m_current;
}

void ReplayRecorder::OnFrameBegin(eng::World& world) {
    const eng::Input* input = world.FindService<eng::Input>();
    if (!m_current || !input) {
        return;
    }
    Replay& run = *m_current;
    // The count before the increment is the index of this frame: the first is 0. The score read
    // below therefore lacks what this frame will earn, just as `ReplayPlayer::Measure` reads it.
    const std::uint64_t frame = run.frames;
    run.AddTilt(input->AccelerationX(), input->HasAccelerometer());
    RecordAssists(world, run);
    RecordKeys(*input, frame);
    for (const eng::PointerEvent& event : input->PointerEvents()) {
        run.pointers.push_back({frame, event});
    }
    ++run.frames;
    if (const GameManager* manager = GameManager::Ins()) {
        run.score = manager->Score();
        run.height = manager->Height();
    }
}

void ReplayRecorder::RecordAssists(const eng::World& world, Replay& run) {
    const SteeringNudge* channel = world.FindService<SteeringNudge>();
    run.AddNudge(channel ? channel->Value() : 0.0f);
    // The run keeps the list (it decides its bests by it); the file says what it said.
    if (const GameManager* manager = GameManager::Ins();
        manager && manager->RunAssists().size() != run.assists.size()) {
        run.assists = manager->RunAssists();
    }
}

// Steps before play are skipped while the track is empty. With 2 such steps, 300 in play and one
// after the end, 301 positions are offered. The first step out of play closes the track for the
// rest of the run, as does a missing player or a refused position.
void ReplayRecorder::OnFixedStep(eng::World&) {
    if (!m_current || m_trackEnded) {
        return;
    }
    const GameManager* run = GameManager::Ins();
    const Player* player = run ? run->GetPlayer() : nullptr;
    const bool playing = run && run->state == GameState::Playing;
    GhostTrack& track = m_current->ghost;
    if (!playing && track.Empty()) {
        return;
    }
    // The step that ends the play (a fall into the dead zone, say) still counts: the ghost shows
    // where it ended.
    const bool added = player && track.Add(player->GetTransform().Position());
    m_trackEnded = !playing || !added;
}

void ReplayRecorder::RecordKeys(const eng::Input& input, std::uint64_t frame) {
    for (std::size_t index = 0; index < m_held.size(); ++index) {
        const auto key = static_cast<eng::Key>(index);
        const bool held = input.GetKey(key);
        // A tap pressed and released within one frame reads as down but not held: this records the
        // press and the next test the release, both at the same frame. A key that stays down gives
        // the press only.
        if (input.GetKeyDown(key) && !m_held[index]) {
            m_current->keys.push_back({frame, key, true});
            m_held[index] = true;
        }
        if (held != m_held[index]) {
            m_current->keys.push_back({frame, key, held});
            m_held[index] = held;
        }
    }
}

void ReplayRecorder::OnWorldShutdown(eng::World&) {
    // No scene load follows a shutdown, so a run still open is closed here.
    Finish();
}

} // namespace Torvik::Aeloria
