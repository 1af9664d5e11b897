/*
 * Takes a waiting job from the store, replays its run and writes the outcome back. A replay that
 * cannot be parsed or played is refused with the reason; a played one takes its score, height and
 * level from the verifier, and is marked for review if the input screen objects.
 */
#include "server/RunJudge.h"

#include "server/BoardId.h"
#include "server/InputScreen.h"

#include <cmath>

namespace Torvik::Aeloria::Server {

RunOutcome RunJudge::Outcome(const Job& job) const {
    RunOutcome outcome;
    outcome.run = job.run;
    // The clock's value is stored in millionths, rounded: 1.5 becomes 1500000.
    outcome.verifiedAt = static_cast<std::int64_t>(std::llround(m_now() * 1e6));
    eng::Result<Replay> replay = Replay::Parse(job.replay);
    if (!replay) {
        outcome.state = "refused";
        outcome.reason = replay.Message();
        return outcome;
    }
    eng::Result<PlayedRun> played = m_verifier.Play(*replay);
    if (!played) {
        outcome.state = "refused";
        outcome.reason = played.Message();
        return outcome;
    }
    outcome.score = played->score;
    outcome.height = played->height;
    outcome.level = played->level;
    outcome.reason = InputScreen::Screen(*replay);
    outcome.state = outcome.reason.empty() ? "verified" : "review";
    return outcome;
}

RunOutcome RunJudge::Judge(ScoreStore& store, const Job& job) const {
    RunOutcome outcome = Outcome(job);
    // The job does not say which board the run is on, so the stored run is looked up for it.
    if (const std::optional<StoredRun> run = store.FindRun(job.run)) {
        outcome.byHeight = BoardId::RanksByHeight(run->board);
    }
    store.FinishRun(outcome);
    return outcome;
}

bool RunJudge::JudgeNext(ScoreStore& store) const {
    const std::optional<Job> job = store.TakeJob(m_now(), kStaleJobSeconds);
    if (!job) {
        return false;
    }
    Judge(store, *job);
    // True means a job was handled, even if its run was refused.
    return true;
}

} // namespace Torvik::Aeloria::Server
