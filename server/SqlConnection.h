#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Torvik::Aeloria::Server {

/// A value bound to a statement's parameter: never spliced into the statement's text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
/// One row of a result, each column as text (absent for NULL).
using SqlRow = std::vector<std::optional<std::string>>;

/// One connection to a database, as the store needs it. Statements name their parameters $1, $2,
/// ... in both dialects. A failing statement throws `StoreError` with the database's reason.
class SqlConnection {
public:
    enum class Dialect { Sqlite, Postgres };

    virtual ~SqlConnection() = default;

    virtual Dialect GetDialect() const = 0;
    /// Runs `sql` with `params` bound to $1, $2, ...; the rows it gives (none for most writes).
    virtual std::vector<SqlRow> Run(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
    /// Begins a transaction that takes the write lock at once (SQLite: IMMEDIATE), so that two
    /// processes never both read a row they are about to change.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    /// Legal also when no transaction is open (it then does nothing).
    virtual void Rollback() = 0;
};

} // namespace Torvik::Aeloria::Server
