#include "server/SqliteConnection.h"

#include "server/ScoreStore.h"

#include <sqlite3.h>

namespace Torvik::Aeloria::Server {
namespace {

/// How long a write waits for another process's transaction before it gives up, ms.
constexpr int kBusyWaitMs = 5000;

/// Frees a prepared statement on every way out of `Run`.
struct StatementOwner {
    sqlite3_stmt* statement = nullptr;
    ~StatementOwner() { sqlite3_finalize(statement); }
};

void BindValue(sqlite3* db, sqlite3_stmt* statement, int index, const SqlValue& value) {
    int status = SQLITE_OK;
    if (std::holds_alternative<std::int64_t>(value)) {
        status = sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value));
    } else if (std::holds_alternative<double>(value)) {
        status = sqlite3_bind_double(statement, index, std::get<double>(value));
    } else if (std::holds_alternative<std::string>(value)) {
        const std::string& text = std::get<std::string>(value);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the statement does not depend on how
        // long the caller's string lives.
        status =
            sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        status = sqlite3_bind_null(statement, index);
    }
    if (status != SQLITE_OK) {
        throw StoreError(std::string("sqlite: binding a value: ") + sqlite3_errmsg(db));
    }
}

SqlRow ReadRow(sqlite3_stmt* statement) {
    const int columns = sqlite3_column_count(statement);
    SqlRow row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column) {
        // The type is asked before the text is read, since reading may convert the value and leave
        // its type undefined.
        if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
            row.emplace_back(std::nullopt);
            continue;
        }
        // Text first, then its byte count: the integer 42 becomes "42" here, and the count below
        // is then 2.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.emplace_back(
            std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
    return row;
}

} // namespace

eng::Result<std::unique_ptr<SqlConnection>> SqliteConnection::Open(const std::string& path) {
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own lock on the connection, so only one thread at a time may use it.
    const int status = sqlite3_open_v2(
        path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (status != SQLITE_OK) {
        // Copied before the close, which frees the handle that owns the message; a failed open can
        // still leave a handle to close.
        const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(status);
        sqlite3_close(db);
        return eng::Error(path, "cannot be opened as a SQLite database", reason);
    }
    sqlite3_busy_timeout(db, kBusyWaitMs);
    std::unique_ptr<SqlConnection> connection(new SqliteConnection(db));
    try {
        connection->Run("PRAGMA journal_mode=WAL", {});
        connection->Run("PRAGMA synchronous=NORMAL", {});
        connection->Run("PRAGMA foreign_keys=ON", {});
        // A board's index of a million entries is some 60 MB: read through memory, not page by page.
        connection->Run("PRAGMA cache_size=-32768", {});
        connection->Run("PRAGMA mmap_size=268435456", {});
    } catch (const StoreError& failed) {
        return eng::Error(path, failed.what());
    }
    return connection;
}

SqliteConnection::~SqliteConnection() {
    sqlite3_close_v2(m_db);
}

std::vector<SqlRow> SqliteConnection::Run(std::string_view sql, const std::vector<SqlValue>& params) {
    StatementOwner owner;
    if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &owner.statement, nullptr) !=
        SQLITE_OK) {
        throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(m_db));
    }
    // $N names parameter N whatever order the statement mentions them in.
    for (std::size_t index = 0; index < params.size(); ++index) {
        std::string name(1, '$');
        name += std::to_string(index + 1);
        // For "b = $2 AND a = $1", "$1" has slot 2 and receives params[0]. Slot 0 means the
        // statement does not mention the parameter, which is then skipped.
        if (const int slot = sqlite3_bind_parameter_index(owner.statement, name.c_str()); slot > 0) {
            BindValue(m_db, owner.statement, slot, params[index]);
        }
    }
    std::vector<SqlRow> rows;
    for (;;) {
        const int status = sqlite3_step(owner.statement);
        if (status == SQLITE_DONE) {
            return rows;
        }
        if (status != SQLITE_ROW) {
            throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(m_db));
        }
        rows.push_back(ReadRow(owner.statement));
    }
}

void SqliteConnection::Begin() {
    // Takes the write lock up front; a transaction that began by reading could be refused the lock
    // later without any wait. If this throws, the flag stays false.
    Run("BEGIN IMMEDIATE", {});
    m_inTransaction = true;
}

void SqliteConnection::Commit() {
    // A failed commit leaves the flag set, so Rollback can still end the transaction.
    Run("COMMIT", {});
    m_inTransaction = false;
}

void SqliteConnection::Rollback() {
    // Some errors make SQLite roll back by itself, which turns autocommit on again; a second
    // ROLLBACK would then only fail.
    if (m_inTransaction && !sqlite3_get_autocommit(m_db)) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    m_inTransaction = false;
}

} // namespace Torvik::Aeloria::Server
