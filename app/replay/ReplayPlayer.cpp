/*
 * Replays a recorded run by acting at the end of each world frame on behalf of the one about to
 * begin. It waits for the recorded start, sets up the level one frame ahead, then emits notes and
 * injects input until the recorded length is reached and it asks to quit. The cursors into the
 * recording only move forward, so a player serves one playback.
 */
#include "app/replay/ReplayPlayer.h"

#include "app/scenes/SceneNames.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/trace/Trace.h"
#include "game/data/GameData.h"
#include "game/run/LevelManager.h"

namespace Torvik::Aeloria {

void ReplayPlayer::OnFrameEnd(eng::World& world) {
    if (m_done) {
        return;
    }
    // The frame about to begin, counted from the run's first frame.
    const std::uint64_t next = world.GetTime().frameCount;
    // With startFrame 120 the level is set up when next is 119, and the call at 120 feeds the
    // run's frame 0.
    if (next + 1 == m_replay.startFrame) {
        StartLevel(world);
        return;
    }
    if (next < m_replay.startFrame) {
        return;
    }
    const std::uint64_t frame = next - m_replay.startFrame;
    // Ahead of the end test, so a note stamped with the run's length still goes out: with 600
    // frames, notes at 600 are emitted but no input is fed.
    EmitNotes(frame);
    if (frame >= m_replay.frames) {
        m_done = true;
        world.RequestQuit();
        return;
    }
    Feed(world, frame);
}

void ReplayPlayer::StartLevel(eng::World& world) {
    GameData* data = GameData::Ins();
    LevelManager* levels = LevelManager::Ins();
    if (!data || !levels || world.ActiveSceneName() != SceneName(GameScene::Menu)) {
        Fail(world, "the menu is not up at the frame the recorded run started");
        return;
    }
    // Levels count from 1 and characters from 0, hence > here and >= below; level 3 becomes
    // curLevelId 2.
    if (m_replay.level > static_cast<int>(levels->levels.size())) {
        Fail(world, "there is no level " + std::to_string(m_replay.level) + " to play");
        return;
    }
    if (m_replay.character >= static_cast<int>(data->playerDatas.size())) {
        Fail(world, "there is no character " + std::to_string(m_replay.character) + " to play with");
        return;
    }
    data->curLevelId = m_replay.level - 1;
    levels->endlessChosen = m_replay.endless;
    levels->nextLayoutSeed = m_replay.runSeeds.layout;
    levels->nextPlaySeed = m_replay.runSeeds.play;
    data->curPlayerId = m_replay.character;
    data->controlType = static_cast<MobileControlType>(m_replay.controlType);
    data->isControlConfirmed = m_replay.controlConfirmed;
    data->tiltNeutral = m_replay.tiltNeutral;
    data->tiltSensitivity = m_replay.tiltSensitivity;
    data->SaveData();
    world.LoadScene(SceneName(GameScene::Gameplay));
}

void ReplayPlayer::EmitNotes(std::uint64_t frame) {
    // Matches on equality, so the list must be in frame order: an entry whose frame has passed
    // would hold back those after it.
    for (; m_nextNote < m_replay.notes.size() && m_replay.notes[m_nextNote].frame == frame; ++m_nextNote) {
        eng::Trace::Emit(m_replay.notes[m_nextNote].event, m_replay.notes[m_nextNote].fields);
    }
}

void ReplayPlayer::Feed(eng::World& world, std::uint64_t frame) {
    eng::Input* input = world.FindService<eng::Input>();
    if (!input) {
        return;
    }
    // Frames come one by one, so the tilt runs are walked instead of searched.
    if (m_tiltFramesLeft == 0 && m_tiltRun < m_replay.tilt.size()) {
        // The index steps past the run just taken, so the current one is read at m_tiltRun - 1. A
        // run of 3 frames covers this frame and the next two.
        m_tiltFramesLeft = m_replay.tilt[m_tiltRun++].frames;
    }
    if (m_tiltFramesLeft > 0) {
        --m_tiltFramesLeft;
        const Replay::TiltRun& tilt = m_replay.tilt[m_tiltRun - 1];
        input->InjectAcceleration(tilt.tilt, tilt.hasSensor);
    }
    for (; m_nextKey < m_replay.keys.size() && m_replay.keys[m_nextKey].frame == frame; ++m_nextKey) {
        input->InjectKey(m_replay.keys[m_nextKey].key, m_replay.keys[m_nextKey].down);
    }
    for (; m_nextPointer < m_replay.pointers.size() && m_replay.pointers[m_nextPointer].frame == frame;
         ++m_nextPointer) {
        input->InjectPointer(m_replay.pointers[m_nextPointer].event);
    }
}

void ReplayPlayer::Fail(eng::World& world, const std::string& reason) {
    m_failure = reason;
    // Later OnFrameEnd calls now return at once, so no input follows a failure.
    m_done = true;
    eng::Log::Error("replay: " + reason);
    world.RequestQuit();
}

} // namespace Torvik::Aeloria
