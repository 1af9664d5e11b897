/*
 * Keeps players, runs, board entries and token buckets in SQL tables, with one set of statements
 * for SQLite and PostgreSQL that differs only in locking. A run is added as waiting, taken by
 * `TakeJob` and closed by `FinishRun`, which for a verified run also updates the player's single
 * entry on the board and drops replays that no top entry needs. A board's order is the ascending
 * key (k1, k2, at, run), and the ranking, listing and pruning queries must all use that same
 * order. Calls that read a row and then write on the strength of it run inside `InTransaction`.
 */
#include "server/SqlScoreStore.h"

#include "server/BoardId.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Aeloria::Server {
namespace {

/// Version 1 of the schema. Kept to the types both databases read alike (TEXT, BIGINT, DOUBLE
/// PRECISION); a board entry's keys are negated so that every index runs ascending.
constexpr const char* kSchemaOne[] = {
    "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, "
    "name TEXT NOT NULL DEFAULT '', created_at DOUBLE PRECISION NOT NULL)",
    "CREATE TABLE IF NOT EXISTS runs (id TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players(id), "
    "digest TEXT NOT NULL UNIQUE, board TEXT NOT NULL, state TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '', "
    "score BIGINT NOT NULL DEFAULT 0, height BIGINT NOT NULL DEFAULT 0, level BIGINT NOT NULL DEFAULT 0, "
    "replay TEXT, submitted_at DOUBLE PRECISION NOT NULL, taken_at DOUBLE PRECISION, verified_at BIGINT)",
    "CREATE INDEX IF NOT EXISTS runs_by_state ON runs (state, submitted_at)",
    "CREATE TABLE IF NOT EXISTS entries (board TEXT NOT NULL, player TEXT NOT NULL, run TEXT NOT NULL, "
    "k1 BIGINT NOT NULL, k2 BIGINT NOT NULL, at BIGINT NOT NULL, score BIGINT NOT NULL, height BIGINT NOT "
    "NULL, "
    "PRIMARY KEY (board, player))",
    "CREATE INDEX IF NOT EXISTS entries_by_rank ON entries (board, k1, k2, at, run)",
    "CREATE TABLE IF NOT EXISTS buckets (key TEXT PRIMARY KEY, tokens DOUBLE PRECISION NOT NULL, "
    "at DOUBLE PRECISION NOT NULL)",
};

// NULL reads as 0, like a missing value. Text that is no number makes `std::stoll` throw a
// standard exception, not a `StoreError`.
int ToInt(const std::optional<std::string>& cell) {
    return cell ? static_cast<int>(std::stoll(*cell)) : 0;
}

std::int64_t ToInt64(const std::optional<std::string>& cell) {
    return cell ? std::stoll(*cell) : 0;
}

double ToDouble(const std::optional<std::string>& cell) {
    return cell ? std::stod(*cell) : 0.0;
}

std::string ToText(const std::optional<std::string>& cell) {
    return cell.value_or("");
}

/// Columns of an entry, in the order `ReadEntry` reads them.
constexpr const char* kEntryColumns =
    "e.player, COALESCE(p.name, ''), e.run, e.score, e.height, "
    "CASE WHEN r.replay IS NULL THEN 0 ELSE 1 END FROM entries e "
    "LEFT JOIN players p ON p.id = e.player LEFT JOIN runs r ON r.id = e.run";

// The positions follow `kEntryColumns`, so a column added or moved there must be changed here too.
// The rank is not in the row: the caller works it out from where the row stands.
BoardRow ReadEntry(const SqlRow& row, std::int64_t rank) {
    return BoardRow{rank,          ToText(row[0]), ToText(row[1]),    ToText(row[2]),
                    ToInt(row[3]), ToInt(row[4]),  ToInt(row[5]) != 0};
}

} // namespace

// Members are initialised in the order the class declares them, so `m_db` has to be declared
// before `m_postgres`, which is read from it. A failing migration throws out of the constructor,
// so no store exists over a schema it cannot use.
SqlScoreStore::SqlScoreStore(std::unique_ptr<SqlConnection> connection)
    : m_db(std::move(connection)), m_postgres(m_db->GetDialect() == SqlConnection::Dialect::Postgres) {
    Migrate();
}

// Runs `work` between `Begin` and `Commit` and passes its result on. An early return inside `work`
// still commits; only an exception undoes the writes. A failing `Commit` also lands in the
// handler, where `Rollback` is legal even if no transaction is left open.
template <class Work> auto SqlScoreStore::InTransaction(Work&& work) {
    m_db->Begin();
    try {
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            m_db->Commit();
        } else {
            auto result = work();
            m_db->Commit();
            return result;
        }
    } catch (...) {
        m_db->Rollback();
        throw;
    }
}

void SqlScoreStore::Migrate() {
    InTransaction([&] {
        if (m_postgres) {
            // Instances starting together wait for each other's creation of the schema.
            m_db->Run("SELECT pg_advisory_xact_lock(7402190)");
        }
        m_db->Run("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
        // MAX over an empty table gives one row holding NULL, which `ToInt64` reads as 0: a new
        // database counts as version 0.
        const std::vector<SqlRow> rows = m_db->Run("SELECT MAX(version) FROM schema_version");
        const std::int64_t current = rows.empty() ? 0 : ToInt64(rows[0][0]);
        // Thrown before any table but `schema_version` is touched, and the rollback leaves a newer
        // server's database as it was.
        if (current > kSchemaVersion) {
            throw StoreError("the database holds schema " + std::to_string(current) +
                             ", newer than this server's " + std::to_string(kSchemaVersion) +
                             ": run the newer server");
        }
        if (current < 1) {
            for (const char* statement : kSchemaOne) {
                m_db->Run(statement);
            }
        }
        if (current < kSchemaVersion) {
            // The old row is replaced, so the table holds one version. Being in the same
            // transaction as the schema statements, the number is never stored without the tables
            // it stands for.
            m_db->Run("DELETE FROM schema_version");
            m_db->Run("INSERT INTO schema_version (version) VALUES ($1)", {std::int64_t{kSchemaVersion}});
        }
    });
}

// A single statement needs no explicit transaction. An id that already exists breaks the primary
// key and throws.
void SqlScoreStore::AddPlayer(const PlayerRecord& player) {
    m_db->Run("INSERT INTO players (id, secret_hash, name, created_at) VALUES ($1, $2, $3, $4)",
              {player.id, player.secretHash, player.name, player.createdAt});
}

std::optional<PlayerRecord> SqlScoreStore::FindPlayer(const std::string& id) {
    const auto rows = m_db->Run("SELECT id, secret_hash, name FROM players WHERE id = $1", {id});
    if (rows.empty()) {
        return std::nullopt;
    }
    // `created_at` is not among the columns read, so `createdAt` is 0 in the answer whatever the
    // row holds.
    return PlayerRecord{ToText(rows[0][0]), ToText(rows[0][1]), ToText(rows[0][2]), 0.0};
}

void SqlScoreStore::SetName(const std::string& player, const std::string& name) {
    m_db->Run("UPDATE players SET name = $2 WHERE id = $1", {player, name});
}

// The refill is worked out only when a token is asked for, from the time since the stored `at`.
// With capacity 5, 0.5 tokens a second and 0.2 stored, a call 1 s later finds 0.7 and answers (1 -
// 0.7) / 0.5 = 0.6 s; a call 3 s later finds 1.7, stores 0.7 and answers 0. `perSecond` must be
// above 0, as the wait is divided by it.
double SqlScoreStore::TakeToken(const std::string& key, const BucketRule& rule, double now) {
    return InTransaction([&] {
        // A new bucket starts full; the row exists before it is locked, so two instances never
        // both start one.
        m_db->Run("INSERT INTO buckets (key, tokens, at) VALUES ($1, $2, $3) ON CONFLICT (key) DO NOTHING",
                  {key, rule.capacity, now});
        // The row stays locked until the commit, so two calls cannot both spend the same token.
        // SQLite needs no clause for this, since `Begin` already took the write lock.
        const auto rows = m_db->Run(std::string("SELECT tokens, at FROM buckets WHERE key = $1") +
                                        (m_postgres ? " FOR UPDATE" : ""),
                                    {key});
        const double stored = rows.empty() ? rule.capacity : ToDouble(rows[0][0]);
        const double at = rows.empty() ? now : ToDouble(rows[0][1]);
        // A clock set back refills nothing.
        const double tokens = std::min(rule.capacity, stored + std::max(0.0, now - at) * rule.perSecond);
        if (tokens < 1.0) {
            // At least a millisecond, because 0 would tell the caller that a token was taken. The
            // row is left alone, so the refill goes on counting from the old `at`.
            return std::max((1.0 - tokens) / rule.perSecond, 1e-3);
        }
        // `at` never moves back. With 100 stored and a clock set back to 90, writing 90 would
        // credit the ten seconds up to 100 a second time.
        m_db->Run("UPDATE buckets SET tokens = $2, at = $3 WHERE key = $1",
                  {key, tokens - 1.0, std::max(now, at)});
        return 0.0;
    });
}

// RETURNING gives a row only for an insert that happened, which tells a new run from a repeated
// digest without a second query. Only the digest conflict is swallowed; a repeated id still
// throws.
bool SqlScoreStore::AddRun(const NewRun& run) {
    const auto inserted =
        m_db->Run("INSERT INTO runs (id, player, digest, board, state, replay, submitted_at) "
                  "VALUES ($1, $2, $3, $4, 'waiting', $5, $6) ON CONFLICT (digest) DO NOTHING RETURNING id",
                  {run.id, run.player, run.digest, run.board, run.replay, run.submittedAt});
    return !inserted.empty();
}

// With `now` 1000 and `staleSeconds` 300, a working run taken before 700 is offered again. It
// keeps its `submitted_at`, so it goes ahead of runs submitted later, and the id settles equal
// times.
std::optional<Job> SqlScoreStore::TakeJob(double now, double staleSeconds) {
    return InTransaction([&]() -> std::optional<Job> {
        // On PostgreSQL each worker skips the rows another has locked; SQLite's transaction holds
        // the whole file's write lock, so no other worker reads the job meanwhile.
        const auto rows = m_db->Run(
            std::string("SELECT id, replay FROM runs WHERE state = 'waiting' OR (state = 'working' AND "
                        "taken_at < $1) ORDER BY submitted_at, id LIMIT 1") +
                (m_postgres ? " FOR UPDATE SKIP LOCKED" : ""),
            {now - staleSeconds});
        if (rows.empty()) {
            return std::nullopt;
        }
        const std::string run = ToText(rows[0][0]);
        // A fresh `taken_at` gives the new worker the full `staleSeconds` before the run can be
        // taken from it.
        m_db->Run("UPDATE runs SET state = 'working', taken_at = $2 WHERE id = $1", {run, now});
        return Job{run, ToText(rows[0][1])};
    });
}

// The run's state, the board entry and the pruned replays change in one transaction, so a reader
// never sees a verified run whose entry is still to be weighed. An unknown run changes nothing and
// raises no error.
void SqlScoreStore::FinishRun(const RunOutcome& outcome) {
    InTransaction([&] {
        const auto rows = m_db->Run("SELECT player, board FROM runs WHERE id = $1", {outcome.run});
        if (rows.empty()) {
            return;
        }
        // A refused run's replay is of no further use; one in review is kept for whoever reviews it.
        m_db->Run(
            "UPDATE runs SET state = $2, reason = $3, score = $4, height = $5, level = $6, "
            "verified_at = $7, replay = CASE WHEN $2 = 'refused' THEN NULL ELSE replay END WHERE id = $1",
            {outcome.run, outcome.state, outcome.reason, std::int64_t{outcome.score},
             std::int64_t{outcome.height}, std::int64_t{outcome.level}, outcome.verifiedAt});
        if (outcome.state == "verified") {
            const std::string board = ToText(rows[0][1]);
            // The entry must be raised before the pruning: `KeepTopGhosts` keeps only replays of
            // runs found in `entries`, so a new best run would otherwise lose its replay at once.
            RaiseEntry(outcome, ToText(rows[0][0]), board);
            KeepTopGhosts(board);
        }
    });
}

void SqlScoreStore::RaiseEntry(const RunOutcome& outcome, const std::string& player,
                               const std::string& board) {
    // Score 500 at height 40 is stored as (-500, -40) on a board by score and as (-40, -500) on
    // one by height, so the better run has the smaller key.
    const std::int64_t first = outcome.byHeight ? outcome.height : outcome.score;
    const std::int64_t second = outcome.byHeight ? outcome.score : outcome.height;
    // Replaced only by a better run: a tie keeps the earlier one.
    m_db->Run("INSERT INTO entries (board, player, run, k1, k2, at, score, height) "
              "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (board, player) DO UPDATE SET "
              "run = excluded.run, k1 = excluded.k1, k2 = excluded.k2, at = excluded.at, "
              "score = excluded.score, height = excluded.height "
              "WHERE excluded.k1 < entries.k1 OR (excluded.k1 = entries.k1 AND excluded.k2 < entries.k2)",
              {board, player, outcome.run, -first, -second, outcome.verifiedAt, std::int64_t{outcome.score},
               std::int64_t{outcome.height}});
}

// Also clears the replay of a verified run that did not become its player's entry. The state test
// spares runs that are waiting, being worked on or in review, whose replays are still needed.
void SqlScoreStore::KeepTopGhosts(const std::string& board) {
    m_db->Run("UPDATE runs SET replay = NULL WHERE board = $1 AND state = 'verified' AND replay IS NOT NULL "
              "AND id NOT IN (SELECT run FROM entries WHERE board = $1 ORDER BY k1, k2, at, run LIMIT $2)",
              {board, std::int64_t{kGhostsKept}});
}

std::optional<StoredRun> SqlScoreStore::FindRun(const std::string& id) {
    const auto rows = m_db->Run(
        "SELECT id, player, board, state, reason, score, height, level FROM runs WHERE id = $1", {id});
    if (rows.empty()) {
        return std::nullopt;
    }
    const SqlRow& row = rows[0];
    return StoredRun{ToText(row[0]), ToText(row[1]), ToText(row[2]), ToText(row[3]),
                     ToText(row[4]), ToInt(row[5]),  ToInt(row[6]),  ToInt(row[7])};
}

// `key` holds k1, k2, at and run in that order. The comparison is strict, so an entry does not
// count itself and callers add 1: the first entry has 0 before it and rank 1.
std::int64_t SqlScoreStore::CountBefore(const std::string& board, const SqlRow& key) {
    // Row values compare as the index orders: the count reads the index before the key, no more.
    const auto rows =
        m_db->Run("SELECT COUNT(*) FROM entries WHERE board = $1 AND (k1, k2, at, run) < ($2, $3, $4, $5)",
                  {board, ToInt64(key[0]), ToInt64(key[1]), ToInt64(key[2]), ToText(key[3])});
    return rows.empty() ? 0 : ToInt64(rows[0][0]);
}

// Answers 0 for a run that has no rank: one that is unknown, or one that is neither its player's
// entry nor verified. The LEFT JOIN keeps the run's row when its player has no entry yet, with the
// entry's columns NULL.
std::int64_t SqlScoreStore::RankOf(const std::string& run) {
    const auto rows =
        m_db->Run("SELECT r.board, r.player, e.k1, e.k2, e.at, e.run FROM runs r LEFT JOIN entries e "
                  "ON e.board = r.board AND e.player = r.player WHERE r.id = $1",
                  {run});
    if (rows.empty()) {
        return 0;
    }
    const SqlRow& row = rows[0];
    // The player's own entry when it is this run; otherwise where this run would stand among the
    // other players' entries (the player's own, better or as good and earlier, stands before it).
    if (row[5] && *row[5] == run) {
        return CountBefore(ToText(row[0]), {row[2], row[3], row[4], row[5]}) + 1;
    }
    const auto self = m_db->Run("SELECT board, score, height, verified_at FROM runs WHERE id = $1 AND "
                                "state = 'verified'",
                                {run});
    if (self.empty()) {
        return 0;
    }
    const std::string board = ToText(self[0][0]);
    // This has to agree with the `byHeight` the board's outcomes were stored with, or the key
    // built below would be compared with entries whose k1 and k2 are the other way round.
    const bool byHeight = BoardId::RanksByHeight(board);
    const std::int64_t score = ToInt64(self[0][1]);
    const std::int64_t height = ToInt64(self[0][2]);
    const SqlRow key{std::to_string(-(byHeight ? height : score)),
                     std::to_string(-(byHeight ? score : height)), self[0][3], run};
    // With six other players and the player's own entry before the key, the count is 7 and the
    // rank 7 - 1 + 1 = 7. Without an entry of the player's own, a count of 7 gives rank 8.
    return CountBefore(board, key) - (row[5] ? 1 : 0) + 1;
}

// The rows start at the top of the board and the key ends with the run's id, so a row's place is
// its rank and tied results still get different ranks.
std::vector<BoardRow> SqlScoreStore::Top(const std::string& board, int count) {
    const auto rows = m_db->Run(std::string("SELECT ") + kEntryColumns +
                                    " WHERE e.board = $1 ORDER BY e.k1, e.k2, e.at, e.run LIMIT $2",
                                {board, std::int64_t{count}});
    std::vector<BoardRow> entries;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        entries.push_back(ReadEntry(rows[index], static_cast<std::int64_t>(index) + 1));
    }
    return entries;
}

std::optional<BoardRow> SqlScoreStore::EntryOf(const std::string& board, const std::string& player) {
    const auto keys =
        m_db->Run("SELECT k1, k2, at, run FROM entries WHERE board = $1 AND player = $2", {board, player});
    if (keys.empty()) {
        return std::nullopt;
    }
    const std::int64_t rank = CountBefore(board, keys[0]) + 1;
    const auto rows = m_db->Run(
        std::string("SELECT ") + kEntryColumns + " WHERE e.board = $1 AND e.player = $2", {board, player});
    if (rows.empty()) {
        return std::nullopt;
    }
    return ReadEntry(rows[0], rank);
}

// For rank 10 and span 3, `before` gives ranks 7 to 9 and `from` gives 10 to 13. Near the top
// fewer rows come before: at rank 2 there is one, so numbering starts at 2 - 1 = 1. A player
// without an entry gets an empty list.
std::vector<BoardRow> SqlScoreStore::Around(const std::string& board, const std::string& player,
                                            std::int64_t rank, int span) {
    const auto keys =
        m_db->Run("SELECT k1, k2, at, run FROM entries WHERE board = $1 AND player = $2", {board, player});
    if (keys.empty()) {
        return {};
    }
    const SqlRow& key = keys[0];
    const std::vector<SqlValue> params{board,           ToInt64(key[0]), ToInt64(key[1]),
                                       ToInt64(key[2]), ToText(key[3]),  std::int64_t{span}};
    // From the player's key both ways along the index, never counting past it.
    auto before = m_db->Run(std::string("SELECT ") + kEntryColumns +
                                " WHERE e.board = $1 AND (e.k1, e.k2, e.at, e.run) < ($2, $3, $4, $5) "
                                "ORDER BY e.k1 DESC, e.k2 DESC, e.at DESC, e.run DESC LIMIT $6",
                            params);
    // `>=` takes in the player's own entry, which is why the limit is one more than `span`.
    const auto from = m_db->Run(std::string("SELECT ") + kEntryColumns +
                                    " WHERE e.board = $1 AND (e.k1, e.k2, e.at, e.run) >= ($2, $3, $4, $5) "
                                    "ORDER BY e.k1, e.k2, e.at, e.run LIMIT $6 + 1",
                                params);
    std::vector<BoardRow> entries;
    const auto first = rank - static_cast<std::int64_t>(before.size());
    // These rows came nearest first, so they are walked backwards to put the best one at the
    // front. The number of entries already added gives each row its distance from `first`.
    for (auto row = before.rbegin(); row != before.rend(); ++row) {
        entries.push_back(ReadEntry(*row, first + static_cast<std::int64_t>(entries.size())));
    }
    for (const SqlRow& row : from) {
        entries.push_back(ReadEntry(row, first + static_cast<std::int64_t>(entries.size())));
    }
    return entries;
}

// The join answers only for a run that is some player's entry, so the replay of a run still
// waiting or in review is not given out even though it is stored.
std::optional<std::string> SqlScoreStore::Ghost(const std::string& run) {
    const auto rows = m_db->Run("SELECT r.replay FROM runs r JOIN entries e ON e.run = r.id "
                                "WHERE r.id = $1 AND r.replay IS NOT NULL",
                                {run});
    if (rows.empty() || !rows[0][0]) {
        return std::nullopt;
    }
    return rows[0][0];
}

} // namespace Torvik::Aeloria::Server
