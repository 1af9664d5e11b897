#pragma once

#include "engine/core/Result.h"
#include "server/SqlConnection.h"

#include <memory>

struct pg_conn;

namespace Torvik::Aeloria::Server {

/// A connection to a PostgreSQL database through libpq. Parameters travel apart from the
/// statement's text (PQexecParams), as text, with their types left to the server.
class PostgresConnection : public SqlConnection {
public:
    /// Connects to `url` ("postgresql://..."); refused with libpq's reason, the URL's password left out.
    [[nodiscard]] static eng::Result<std::unique_ptr<SqlConnection>> Open(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    Dialect GetDialect() const override { return Dialect::Postgres; }
    std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;

private:
    explicit PostgresConnection(pg_conn* connection) : m_connection(connection) {}

    pg_conn* m_connection = nullptr;
    bool m_inTransaction = false;
};

} // namespace Torvik::Aeloria::Server
