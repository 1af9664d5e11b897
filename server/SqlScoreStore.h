#pragma once

#include "server/ScoreStore.h"
#include "server/SqlConnection.h"

#include <memory>

namespace Torvik::Aeloria::Server {

/// The store on a SQL database: the same statements on SQLite and PostgreSQL, which differ only in
/// how a worker takes a job (PostgreSQL skips the rows another worker has locked) and how the
/// schema's creation is kept to one instance at a time.
///
/// A board's entries are kept with their ranking negated into ascending keys (`k1`, `k2`, then
/// the verification time and the run id), so that one index answers the top, a rank (the entries
/// before a key) and the neighbours around it.
class SqlScoreStore : public ScoreStore {
public:
    /// The schema this code writes; `Migrate` brings an older one up to it.
    static constexpr int kSchemaVersion = 1;

    /// Takes `connection` and creates or migrates the schema. Throws `StoreError` when it cannot.
    explicit SqlScoreStore(std::unique_ptr<SqlConnection> connection);

    void AddPlayer(const PlayerRecord& player) override;
    std::optional<PlayerRecord> FindPlayer(const std::string& id) override;
    void SetName(const std::string& player, const std::string& name) override;
    double TakeToken(const std::string& key, const BucketRule& rule, double now) override;
    bool AddRun(const NewRun& run) override;
    std::optional<Job> TakeJob(double now, double staleSeconds) override;
    void FinishRun(const RunOutcome& outcome) override;
    std::optional<StoredRun> FindRun(const std::string& id) override;
    std::int64_t RankOf(const std::string& run) override;
    std::vector<BoardRow> Top(const std::string& board, int count) override;
    std::optional<BoardRow> EntryOf(const std::string& board, const std::string& player) override;
    std::vector<BoardRow> Around(const std::string& board, const std::string& player, std::int64_t rank,
                                 int span) override;
    std::optional<std::string> Ghost(const std::string& run) override;

private:
    void Migrate();
    /// Runs `work` in one transaction, rolled back when it throws.
    template <class Work> auto InTransaction(Work&& work);
    void RaiseEntry(const RunOutcome& outcome, const std::string& player, const std::string& board);
    void KeepTopGhosts(const std::string& board);
    std::int64_t CountBefore(const std::string& board, const SqlRow& key);

    std::unique_ptr<SqlConnection> m_db;
    bool m_postgres = false;
};

} // namespace Torvik::Aeloria::Server
