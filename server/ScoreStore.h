#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Torvik::Aeloria::Server {

/// A player without an account: an id the server made and the hash of the secret it answered once.
struct PlayerRecord {
    std::string id;
    /// Hex SHA-256 of the secret; the secret itself is never stored.
    std::string secretHash;
    std::string name;
    /// Wall-clock seconds since 1970 when the server made the player.
    double createdAt = 0.0;
};

/// A run as it is submitted: its replay, waiting to be played back.
struct NewRun {
    std::string id;
    std::string player;
    /// Tells the same run submitted again (`AddRun` refuses a second one).
    std::string digest;
    std::string board;
    /// The replay document's text, kept until the playback and afterwards for the board's top runs.
    std::string replay;
    /// Wall-clock seconds since 1970.
    double submittedAt = 0.0;
};

/// Where a run stands: "waiting", "working" (taken by a worker), "verified", "review" or "refused".
struct StoredRun {
    std::string id;
    std::string player;
    std::string board;
    std::string state;
    std::string reason;
    /// What the playback reached; 0 until the run is verified or put to review.
    int score = 0;
    int height = 0;
    int level = 0;
};

/// What a playback found, to be stored with the run.
struct RunOutcome {
    std::string run;
    /// "verified", "review" or "refused".
    std::string state;
    std::string reason;
    int score = 0;
    int height = 0;
    int level = 0;
    /// Microseconds since 1970: orders the ties of a board.
    std::int64_t verifiedAt = 0;
    /// Ranks by height, then score (the daily climb) instead of by score, then height.
    bool byHeight = false;
};

/// A verification job: the run and its replay's text.
struct Job {
    std::string run;
    std::string replay;
};

/// One entry of a board: a player's best verified run there.
struct BoardRow {
    std::int64_t rank = 0;
    std::string player;
    std::string name;
    std::string run;
    int score = 0;
    int height = 0;
    /// The run's replay is kept, so its ghost can be fetched.
    bool ghost = false;
};

/// A token bucket: `capacity` tokens, refilled at `perSecond`.
struct BucketRule {
    double capacity = 1.0;
    double perSecond = 1.0;
};

/// Everything the server keeps, behind one interface so that one SQLite file or a PostgreSQL
/// database shared by many instances holds it. Every call is one transaction of its own and every
/// value goes in as a bound parameter. A failing database throws `StoreError`.
class ScoreStore {
public:
    /// The replays of this many top entries of each board are kept for their ghosts.
    static constexpr int kGhostsKept = 10;

    virtual ~ScoreStore() = default;

    /// Opens `db` (a file path for SQLite, or a "postgresql://" URL) and creates or migrates the
    /// schema; refused, with the reason, when the database cannot be opened.
    [[nodiscard]] static eng::Result<std::unique_ptr<ScoreStore>> Open(const std::string& db);

    virtual void AddPlayer(const PlayerRecord& player) = 0;
    virtual std::optional<PlayerRecord> FindPlayer(const std::string& id) = 0;
    virtual void SetName(const std::string& player, const std::string& name) = 0;

    /// Takes one token from the bucket `key` at `now` (seconds). 0 when taken; otherwise the
    /// seconds until a token is there, and nothing is taken.
    virtual double TakeToken(const std::string& key, const BucketRule& rule, double now) = 0;

    /// Stores a waiting run; false, storing nothing, when a run with the same digest exists.
    virtual bool AddRun(const NewRun& run) = 0;
    /// Takes the oldest waiting run (or one taken more than `staleSeconds` ago by a worker that
    /// never finished it) for one worker alone.
    virtual std::optional<Job> TakeJob(double now, double staleSeconds) = 0;
    /// Stores what the playback found. A verified run becomes its player's entry on its board when
    /// it beats the entry there; only the top `kGhostsKept` entries keep their replays.
    virtual void FinishRun(const RunOutcome& outcome) = 0;
    virtual std::optional<StoredRun> FindRun(const std::string& id) = 0;
    /// The rank the run holds or would hold on its board among the other players' entries.
    virtual std::int64_t RankOf(const std::string& run) = 0;

    /// The first `count` entries of `board`.
    virtual std::vector<BoardRow> Top(const std::string& board, int count) = 0;
    /// `player`'s entry on `board`, if it has one.
    virtual std::optional<BoardRow> EntryOf(const std::string& board, const std::string& player) = 0;
    /// The entries up to `span` places before and after `player`'s, that one included; `rank` is
    /// the rank of `player`'s entry (`EntryOf`), which the neighbours' ranks count from.
    virtual std::vector<BoardRow> Around(const std::string& board, const std::string& player,
                                         std::int64_t rank, int span) = 0;
    /// The replay's text kept for `run`, a board's top entry.
    virtual std::optional<std::string> Ghost(const std::string& run) = 0;
};

/// A database that failed under a call (gone, full, locked too long).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Torvik::Aeloria::Server
