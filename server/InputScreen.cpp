/*
 * Judges from a replay's recorded input whether a hand could have made it. Keys, pointer and tilt
 * are first merged into two frame-ordered lists, one of presses and one of steers. The presses are
 * tested for their peak rate; the steers are reduced to changes of direction, which are tested for
 * their peak rate and for how closely they follow each other. The first test that fails gives the
 * reason.
 */
#include "server/InputScreen.h"

#include "game/replay/Replay.h"

#include <algorithm>

namespace Torvik::Aeloria::Server {
namespace {

/// The logical screen's middle: a press left of it steers left, as the on-screen arrows do.
constexpr float kScreenMiddle = 540.0f;

// One act of steering: `side` is -1 for left and 1 for right.
struct Steer {
    std::uint64_t frame = 0;
    int side = 0;
};

/// Every press of a steering key or of the screen, and every swing of the tilt past a side, in
/// frame order.
void CollectInput(const Replay& replay, std::vector<std::uint64_t>& presses, std::vector<Steer>& steers) {
    for (const Replay::KeyChange& change : replay.keys) {
        if (!change.down) {
            continue;
        }
        // Any key going down counts as a press; only the arrows, A and D also steer.
        presses.push_back(change.frame);
        if (change.key == eng::Key::Left || change.key == eng::Key::A) {
            steers.push_back({change.frame, -1});
        } else if (change.key == eng::Key::Right || change.key == eng::Key::D) {
            steers.push_back({change.frame, 1});
        }
    }
    for (const Replay::PointerChange& change : replay.pointers) {
        if (change.event.kind == eng::PointerEvent::Kind::Down) {
            presses.push_back(change.frame);
            steers.push_back({change.frame, change.event.position.x < kScreenMiddle ? -1 : 1});
        }
    }
    std::uint64_t frame = 0;
    int side = 0;
    // `frame` is where the current run starts, the sum of the runs before it. Runs of 30 frames at
    // 0.4, 10 at 0 and 20 at -0.4 give a steer right at 0 and one left at 40. A level stretch
    // leaves `side` alone, so tilting back to the same side adds nothing.
    for (const Replay::TiltRun& run : replay.tilt) {
        const int runSide = run.tilt > InputScreen::kTiltSide    ? 1
                            : run.tilt < -InputScreen::kTiltSide ? -1
                                                                 : 0;
        if (runSide != 0 && runSide != side) {
            steers.push_back({frame, runSide});
            side = runSide;
        }
        frame += run.frames;
    }
    // The sources were appended one after another, and the unsigned frame differences taken later
    // would wrap if the frames were out of order.
    std::sort(presses.begin(), presses.end());
    std::stable_sort(steers.begin(), steers.end(),
                     [](const Steer& a, const Steer& b) { return a.frame < b.frame; });
}

} // namespace

int InputScreen::PeakPerSecond(const std::vector<std::uint64_t>& frames) {
    int peak = 0;
    std::size_t first = 0;
    for (std::size_t last = 0; last < frames.size(); ++last) {
        // Frames 0 and 59 share a window, 0 and 60 do not. `first` cannot pass `last`, where the
        // difference is 0.
        while (frames[last] - frames[first] >= static_cast<std::uint64_t>(kFramesPerSecond)) {
            ++first;
        }
        peak = std::max(peak, static_cast<int>(last - first + 1));
    }
    return peak;
}

std::string InputScreen::Screen(const Replay& replay) {
    std::vector<std::uint64_t> presses;
    std::vector<Steer> steers;
    CollectInput(replay, presses, steers);
    if (const int peak = PeakPerSecond(presses); peak > kMaxPressesPerSecond) {
        return std::to_string(peak) + " presses within one second; a person makes at most " +
               std::to_string(kMaxPressesPerSecond);
    }
    std::vector<std::uint64_t> turns;
    int quickTurns = 0;
    for (std::size_t index = 1; index < steers.size(); ++index) {
        // Repeated steering to one side is no turn, and neither is the first steer, which has
        // nothing before it.
        if (steers[index].side == steers[index - 1].side) {
            continue;
        }
        // Turns at frames 100, 105 and 111 hold one quick turn: the gap of 5 counts, the gap of 6
        // does not.
        if (!turns.empty() && steers[index].frame - turns.back() < kMinTurnFrames) {
            ++quickTurns;
        }
        turns.push_back(steers[index].frame);
    }
    if (const int peak = PeakPerSecond(turns); peak > kMaxTurnsPerSecond) {
        return std::to_string(peak) + " changes of direction within one second; a person makes at most " +
               std::to_string(kMaxTurnsPerSecond);
    }
    if (quickTurns > kMaxQuickTurns) {
        return std::to_string(quickTurns) +
               " changes of direction came less than 100 ms after the one before; " +
               "no person chooses that fast";
    }
    return "";
}

} // namespace Torvik::Aeloria::Server
