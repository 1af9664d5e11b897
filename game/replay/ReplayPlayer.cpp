/*
 * Drives a recorded run from the end of each world frame: it starts the level just ahead of the
 * recorded start, then hands over the input of the frame about to begin, and asks to quit after
 * the last one. The replay's lists are read through cursors that only move forward, so frames have
 * to arrive one by one and entries in frame order. Alongside, it samples the score and checks the
 * notes; a mismatch there does not stop the playback, it only decides what `Verdict` returns. A
 * start that cannot be made ends the playback at once through `Fail`.
 */
#include "game/replay/ReplayPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/trace/Trace.h"
#include "game/SceneNames.h"
#include "game/data/GameData.h"
#include "game/player/SteeringNudge.h"
#include "game/run/GameManager.h"
#include "game/run/LevelManager.h"

#include <algorithm>

namespace Torvik::Aeloria {

void ReplayPlayer::OnFrameEnd(eng::World& world) {
    if (m_done) {
        return;
    }
    // The frame about to begin, counted from the run's first frame.
    const std::uint64_t next = world.GetTime().frameCount;
    // With a `startFrame` of 120 the level is requested when the count stands at 119, and the
    // input of frame 0 is fed when it stands at 120. Adding on the left avoids the unsigned wrap
    // that `startFrame - 1` would have at 0.
    if (next + 1 == m_replay.startFrame) {
        StartLevel(world);
        return;
    }
    if (next < m_replay.startFrame) {
        return;
    }
    const std::uint64_t frame = next - m_replay.startFrame;
    // Measuring and notes come before the end test: a note made after the last of 600 frames
    // carries frame 600, and this final call is the one that writes it.
    Measure(world, frame);
    EmitNotes(world, frame);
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
    // `level` is 1-based, so a value equal to the list's size is the last level; `character` is an
    // index, so there equality is already out of range. Both tests precede the writes, which
    // leaves the game data untouched on failure.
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
    levels->dailyDate = m_replay.daily;
    // The gameplay scene's controller takes its seeds while the scene is built, so these have to
    // be in place before `LoadScene`.
    levels->nextLayoutSeed = m_replay.runSeeds.layout;
    levels->nextPlaySeed = m_replay.runSeeds.play;
    data->curPlayerId = m_replay.character;
    data->controlType = static_cast<MobileControlType>(m_replay.controlType);
    data->steerStyle = static_cast<SteerStyle>(m_replay.steerStyle);
    data->gameSpeed = m_replay.gameSpeed;
    data->assistedSteering = m_replay.assistedSteering;
    data->isControlConfirmed = m_replay.controlConfirmed;
    data->tiltNeutral = m_replay.tiltNeutral;
    data->tiltSensitivity = m_replay.tiltSensitivity;
    data->SaveData();
    world.LoadScene(SceneName(GameScene::Gameplay));
    m_started = true;
}

void ReplayPlayer::Measure(const eng::World& world, std::uint64_t frame) {
    // Frames 0 to frame - 1 have run. Within the recorded frames the run never leaves its scene:
    // the recording ends at the next scene load.
    m_framesPlayed = std::min(frame, m_replay.frames);
    // Of 600 recorded frames, the scene is tested at 1 to 599. Only the first departure is kept,
    // as it is the one `Verdict` reports.
    if (frame > 0 && frame < m_replay.frames && !m_leftAt &&
        world.ActiveSceneName() != SceneName(GameScene::Gameplay)) {
        m_leftAt = frame;
    }
    // The recorder reads the score as each frame begins, the last recorded frame's included.
    if (const GameManager* run = GameManager::Ins(); run && frame < m_replay.frames) {
        m_score = run->Score();
    }
}

void ReplayPlayer::EmitNotes(const eng::World& world, std::uint64_t frame) {
    for (; m_nextNote < m_replay.notes.size() && m_replay.notes[m_nextNote].frame == frame; ++m_nextNote) {
        CheckNote(world, m_replay.notes[m_nextNote]);
        eng::Trace::Emit(m_replay.notes[m_nextNote].event, m_replay.notes[m_nextNote].fields);
    }
}

void ReplayPlayer::CheckNote(const eng::World& world, const Replay::Note& note) {
    // The autopilot's end note says what it saw at that moment; the playback sees the same or the
    // note was not written by it.
    const auto outcome = note.fields.is_object() ? note.fields.find("outcome") : note.fields.end();
    const auto score = note.fields.is_object() ? note.fields.find("score") : note.fields.end();
    // Fields that are not an object give `end()` for both lookups and leave here as well. Once a
    // fault is stored, later notes are not checked, so the first one stands.
    if (note.event != "autopilot_end" || !m_noteFault.empty() || outcome == note.fields.end() ||
        score == note.fields.end() || !outcome->is_string() || !score->is_number_integer()) {
        return;
    }
    const GameManager* run = GameManager::Ins();
    const int reached = run ? run->Score() : 0;
    const std::string at = " at frame " + std::to_string(note.frame);
    // Compared with the live score, not `m_score`: a note at the frame after the last recorded one
    // may include points that `Measure` no longer samples.
    if (score->get<long long>() != reached) {
        m_noteFault = "its end note claims a score of " + score->dump() + at + "; the playback has " +
                      std::to_string(reached) + " there";
        return;
    }
    const std::string ending = outcome->get<std::string>();
    const bool endState = ending == ToString(GameState::Gameover) || ending == ToString(GameState::Completed);
    // Only the two end states and the time limit are checked against the playback; any other
    // outcome passes once its score matches. A limit of 0 or less counts as none, so claiming it
    // is then a fault.
    if (endState && (!run || ToString(run->state) != ending)) {
        m_noteFault = "its end note claims the run ended in " + ending + at + "; the playback's had not";
    } else if (ending == "time limit" &&
               (m_replay.maxSeconds <= 0.0f || world.GetTime().time < m_replay.maxSeconds)) {
        m_noteFault = "its end note claims the time limit" + at + "; the playback had not reached it";
    }
}

// The order matters: `Fail` sets `m_done` and can strike before `m_started` is set, so its reason
// goes first, and the score is compared only after a complete playback.
eng::Check ReplayPlayer::Verdict() const {
    const std::string frames = std::to_string(m_replay.frames);
    if (!m_failure.empty()) {
        return eng::Error(m_failure);
    }
    if (!m_started) {
        return eng::Error("the playback stopped before the recorded run began (at frame " +
                          std::to_string(m_replay.startFrame) + ")");
    }
    if (m_leftAt) {
        return eng::Error("the run left the gameplay scene after " + std::to_string(*m_leftAt) + " of its " +
                          frames + " recorded frames");
    }
    if (!m_done) {
        return eng::Error("the playback stopped after " + std::to_string(m_framesPlayed) + " of the " +
                          frames + " recorded frames");
    }
    if (!m_noteFault.empty()) {
        return eng::Error(m_noteFault);
    }
    if (m_score != m_replay.score) {
        return eng::Error("the replay claims a score of " + std::to_string(m_replay.score) +
                          "; its playback reaches " + std::to_string(m_score));
    }
    return {};
}

void ReplayPlayer::Feed(eng::World& world, std::uint64_t frame) {
    eng::Input* input = world.FindService<eng::Input>();
    if (!input) {
        return;
    }
    // Frames come one by one, so the tilt runs are walked instead of searched.
    if (m_tiltFramesLeft == 0 && m_tiltRun < m_replay.tilt.size()) {
        m_tiltFramesLeft = m_replay.tilt[m_tiltRun++].frames;
    }
    if (m_tiltFramesLeft > 0) {
        --m_tiltFramesLeft;
        const Replay::TiltRun& tilt = m_replay.tilt[m_tiltRun - 1];
        input->InjectAcceleration(tilt.tilt, tilt.hasSensor);
    }
    FeedNudge(world);
    for (; m_nextKey < m_replay.keys.size() && m_replay.keys[m_nextKey].frame == frame; ++m_nextKey) {
        input->InjectKey(m_replay.keys[m_nextKey].key, m_replay.keys[m_nextKey].down);
    }
    for (; m_nextPointer < m_replay.pointers.size() && m_replay.pointers[m_nextPointer].frame == frame;
         ++m_nextPointer) {
        input->InjectPointer(m_replay.pointers[m_nextPointer].event);
    }
}

void ReplayPlayer::FeedNudge(eng::World& world) {
    SteeringNudge* channel = world.FindService<SteeringNudge>();
    if (!channel) {
        return;
    }
    if (m_nudgeFramesLeft == 0 && m_nudgeRun < m_replay.nudges.size()) {
        m_nudgeFramesLeft = m_replay.nudges[m_nudgeRun++].frames;
    }
    // Unlike the tilt, a frame without a recorded run still feeds 0, since an empty list means
    // that the steering never nudged.
    float nudge = 0.0f;
    if (m_nudgeFramesLeft > 0) {
        --m_nudgeFramesLeft;
        nudge = m_replay.nudges[m_nudgeRun - 1].nudge;
    }
    channel->Feed(nudge);
}

void ReplayPlayer::Fail(eng::World& world, const std::string& reason) {
    m_failure = reason;
    // Makes every later `OnFrameEnd` return at once, so this reason is not overwritten.
    m_done = true;
    eng::Log::Error("replay: " + reason);
    world.RequestQuit();
}

} // namespace Torvik::Aeloria
