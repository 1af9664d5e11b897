/*
 * Chooses the database behind a `ScoreStore` by the prefix of `db`, any text without a PostgreSQL
 * prefix being a SQLite path, and answers a failed connection or schema as an `eng::Result` error.
 */
#include "server/ScoreStore.h"

#include "server/PostgresConnection.h"
#include "server/SqlScoreStore.h"
#include "server/SqliteConnection.h"

namespace Torvik::Aeloria::Server {

eng::Result<std::unique_ptr<ScoreStore>> ScoreStore::Open(const std::string& db) {
    const bool postgres = db.starts_with("postgresql://") || db.starts_with("postgres://");
    eng::Result<std::unique_ptr<SqlConnection>> connection =
        postgres ? PostgresConnection::Open(db) : SqliteConnection::Open(db);
    if (!connection) {
        return connection.TakeError();
    }
    try {
        // `SqlScoreStore` migrates the schema while it is constructed.
        return std::unique_ptr<ScoreStore>(std::make_unique<SqlScoreStore>(std::move(connection).Value()));
    } catch (const StoreError& failed) {
        return eng::Error("the score database cannot be used", failed.what());
    }
}

} // namespace Torvik::Aeloria::Server
