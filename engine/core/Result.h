#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

/// Why a reader refused its input: one line that reads `file: entry: reason`, with the parts that
/// apply. Made by the reader that found the fault and handed up unchanged, or with the name of the
/// file or entry it was in put in front (`Result::Within`).
class [[nodiscard]] Error {
public:
    /// Joins the parts that are not empty with ": ", so `Error(path, "", reason)` reads `path: reason`.
    template <class... Parts> explicit Error(const Parts&... parts) {
        (Append(std::string_view(parts)), ...);
    }

    [[nodiscard]] const std::string& Message() const { return m_message; }

    /// The same error with `where` (a file, an entry) in front of it.
    [[nodiscard]] Error Within(std::string_view where) && {
        if (!where.empty()) {
            m_message.insert(0, std::string(where) + ": ");
        }
        return std::move(*this);
    }

private:
    void Append(std::string_view part) {
        if (part.empty()) {
            return;
        }
        if (!m_message.empty()) {
            m_message += ": ";
        }
        m_message += part;
    }

    std::string m_message;
};

/// What a reader gives back: the value it read, or the `Error` that says why there is none.
/// `Result<void>` (`Check`) is the same for a check that gives back no value. Reading the value of
/// a failed result is a programmer's mistake.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(const Error& error) : m_message(error.Message()) {}

    [[nodiscard]] bool Ok() const { return m_value.has_value(); }
    [[nodiscard]] explicit operator bool() const { return Ok(); }

    [[nodiscard]] const T& Value() const& { return Checked(); }
    [[nodiscard]] T& Value() & { return const_cast<T&>(Checked()); }
    [[nodiscard]] T&& Value() && { return std::move(const_cast<T&>(Checked())); }
    [[nodiscard]] const T& operator*() const& { return Checked(); }
    [[nodiscard]] T& operator*() & { return Value(); }
    [[nodiscard]] T&& operator*() && { return std::move(*this).Value(); }
    [[nodiscard]] const T* operator->() const { return &Checked(); }
    [[nodiscard]] T* operator->() { return &Value(); }
    /// The value, or `fallback` for a reader whose caller has no use for the reason.
    [[nodiscard]] T ValueOr(T fallback) const& { return Ok() ? *m_value : std::move(fallback); }
    [[nodiscard]] T ValueOr(T fallback) && { return Ok() ? std::move(*m_value) : std::move(fallback); }

    /// Empty when the result holds a value.
    [[nodiscard]] const std::string& Message() const { return m_message; }
    /// The error of a failed result, to hand up from a reader that returns another kind of result.
    [[nodiscard]] Error TakeError() const {
        assert(!Ok() && "the error of a result that holds a value was taken");
        return Error(m_message);
    }
    /// The result with `where` in front of its message when it failed.
    [[nodiscard]] Result Within(std::string_view where) && {
        if (!Ok()) {
            return TakeError().Within(where);
        }
        return std::move(*this);
    }

private:
    const T& Checked() const {
        assert(m_value && "the value of a failed result was read");
        return *m_value;
    }

    std::optional<T> m_value;
    std::string m_message;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(const Error& error) : m_failed(true), m_message(error.Message()) {}

    [[nodiscard]] bool Ok() const { return !m_failed; }
    [[nodiscard]] explicit operator bool() const { return Ok(); }
    [[nodiscard]] const std::string& Message() const { return m_message; }
    [[nodiscard]] Error TakeError() const {
        assert(!Ok() && "the error of a passed check was taken");
        return Error(m_message);
    }
    [[nodiscard]] Result Within(std::string_view where) && {
        if (!Ok()) {
            return TakeError().Within(where);
        }
        return std::move(*this);
    }

private:
    bool m_failed = false;
    std::string m_message;
};

/// A check that gives back nothing but whether it passed.
using Check = Result<void>;

} // namespace eng
