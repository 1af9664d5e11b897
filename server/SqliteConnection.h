#pragma once

#include "engine/core/Result.h"
#include "server/SqlConnection.h"

#include <memory>

struct sqlite3;

namespace Torvik::Aeloria::Server {

/// A connection to one SQLite file, in WAL mode so that readers never wait for the writer. Several
/// processes may open the same file; each write transaction takes the file's write lock at once
/// and waits up to a few seconds for another to end.
class SqliteConnection : public SqlConnection {
public:
    /// Opens (or creates) the file at `path`; refused with SQLite's reason.
    [[nodiscard]] static eng::Result<std::unique_ptr<SqlConnection>> Open(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    Dialect GetDialect() const override { return Dialect::Sqlite; }
    std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;

private:
    explicit SqliteConnection(sqlite3* db) : m_db(db) {}

    sqlite3* m_db = nullptr;
    bool m_inTransaction = false;
};

} // namespace Torvik::Aeloria::Server
