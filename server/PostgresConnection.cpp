/*
 * Runs SQL on one libpq connection, which the object owns from `Open` until its destructor. `Run`
 * turns the parameters into text, sends them beside the statement and copies the answer into rows
 * of optional strings; a failed statement throws `StoreError`. `Begin`, `Commit` and `Rollback`
 * keep the flag that tells `Run` whether a lost connection may be reset.
 */
#include "server/PostgresConnection.h"

#include "server/ScoreStore.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>

namespace Torvik::Aeloria::Server {
namespace {

/// Clears a result on every way out of `Run`.
struct PgResultOwner {
    PGresult* result = nullptr;
    ~PgResultOwner() { PQclear(result); }
};

// An empty result stands for SQL NULL, which is different from an empty string.
std::optional<std::string> ParamText(const SqlValue& value) {
    if (std::holds_alternative<std::int64_t>(value)) {
        return std::to_string(std::get<std::int64_t>(value));
    }
    if (std::holds_alternative<double>(value)) {
        // The shortest text that reads back as the same double.
        std::array<char, 32> text{};
        const auto written = std::to_chars(text.data(), text.data() + text.size(), std::get<double>(value));
        // `to_chars` writes no terminator, so the end comes from `written.ptr`. 32 characters are
        // enough, as the shortest form of a double needs at most 24.
        return std::string(text.data(), written.ptr);
    }
    if (std::holds_alternative<std::string>(value)) {
        return std::get<std::string>(value);
    }
    return std::nullopt;
}

/// libpq's last message without its trailing newline.
std::string PgMessage(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace

eng::Result<std::unique_ptr<SqlConnection>> PostgresConnection::Open(const std::string& url) {
    PGconn* connection = PQconnectdb(url.c_str());
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        const std::string reason = PgMessage(connection ? PQerrorMessage(connection) : "out of memory");
        // The reason is copied before this, because libpq's message belongs to the connection. A
        // failed connection has to be finished too, and null is accepted.
        PQfinish(connection);
        return eng::Error("the PostgreSQL database cannot be reached", reason);
    }
    // Notices (such as "relation already exists, skipping") are not the server's output.
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    // The constructor is private, so `std::make_unique` could not call it.
    return std::unique_ptr<SqlConnection>(new PostgresConnection(connection));
}

PostgresConnection::~PostgresConnection() {
    PQfinish(m_connection);
}

std::vector<SqlRow> PostgresConnection::Run(std::string_view sql, const std::vector<SqlValue>& params) {
    // A connection the database dropped (a restart, a fail-over) is made again rather than kept
    // failing; outside a transaction nothing is lost by that.
    if (PQstatus(m_connection) != CONNECTION_OK && !m_inTransaction) {
        // Within a transaction a reset would drop the earlier statements and let the later ones
        // take effect on their own, so there the statement is left to fail.
        PQreset(m_connection);
    }
    std::vector<std::optional<std::string>> texts;
    texts.reserve(params.size());
    for (const SqlValue& value : params) {
        texts.push_back(ParamText(value));
    }
    std::vector<const char*> values;
    values.reserve(texts.size());
    for (const std::optional<std::string>& text : texts) {
        // These pointers lead into `texts`, which is therefore filled completely beforehand and
        // must outlive the call. A null pointer sends SQL NULL.
        values.push_back(text ? text->c_str() : nullptr);
    }
    // A view need not end in a null character, which libpq requires.
    const std::string statement(sql);
    PgResultOwner owner{PQexecParams(m_connection, statement.c_str(), static_cast<int>(values.size()),
                                     nullptr, values.data(), nullptr, nullptr, 0)};
    const ExecStatusType status = PQresultStatus(owner.result);
    // A null result also ends up here, since libpq reports it as a fatal error. The owner clears
    // the result when the exception leaves.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StoreError("postgresql: " + PgMessage(PQerrorMessage(m_connection)));
    }
    std::vector<SqlRow> rows;
    const int rowCount = PQntuples(owner.result);
    const int columns = PQnfields(owner.result);
    rows.reserve(static_cast<std::size_t>(rowCount));
    for (int row = 0; row < rowCount; ++row) {
        SqlRow cells;
        for (int column = 0; column < columns; ++column) {
            // Has to be asked separately: `PQgetvalue` gives an empty string for NULL as well.
            if (PQgetisnull(owner.result, row, column)) {
                cells.emplace_back(std::nullopt);
            } else {
                cells.emplace_back(
                    std::string(PQgetvalue(owner.result, row, column),
                                static_cast<std::size_t>(PQgetlength(owner.result, row, column))));
            }
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

void PostgresConnection::Begin() {
    Run("BEGIN", {});
    // Set only once BEGIN has succeeded; if it throws, there is nothing to roll back.
    m_inTransaction = true;
}

void PostgresConnection::Commit() {
    Run("COMMIT", {});
    // Not reached when COMMIT throws, so a following `Rollback` still sends its statement.
    m_inTransaction = false;
}

void PostgresConnection::Rollback() {
    if (m_inTransaction) {
        // Bypasses `Run`, which throws on failure, so that rolling back while another error is
        // handled does not replace that error.
        PGresult* result = PQexec(m_connection, "ROLLBACK");
        PQclear(result);
    }
    m_inTransaction = false;
}

} // namespace Torvik::Aeloria::Server
