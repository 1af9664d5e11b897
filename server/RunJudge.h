#pragma once

#include "server/RunVerifier.h"
#include "server/ScoreStore.h"

#include <functional>
#include <string>

namespace Torvik::Aeloria::Server {

/// Plays a stored run's replay back and stores what it reached: verified and ranked, put to review
/// when its input is no person's, or refused with the reason. Shared by the request that verifies
/// at once and the workers that take queued runs from the database.
class RunJudge {
public:
    /// Wall-clock seconds since 1970.
    using Now = std::function<double()>;

    /// A verification job older than this was taken by a worker that died: another takes it.
    static constexpr double kStaleJobSeconds = 300.0;

    RunJudge(const RunVerifier& verifier, Now now) : m_verifier(verifier), m_now(std::move(now)) {}

    /// Judges `job` and stores the outcome in `store`.
    RunOutcome Judge(ScoreStore& store, const Job& job) const;
    /// Takes the oldest waiting run from `store` and judges it; false when none waits.
    bool JudgeNext(ScoreStore& store) const;

private:
    RunOutcome Outcome(const Job& job) const;

    const RunVerifier& m_verifier;
    Now m_now;
};

} // namespace Torvik::Aeloria::Server
