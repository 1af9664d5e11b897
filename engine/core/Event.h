#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

/// A list of callbacks raised together, like a button's click listeners.
/// Listeners added or removed while the event is being raised take effect from the next raise:
/// a raise calls exactly the listeners present when it began, even one removed meanwhile.
/// Raising allocates nothing, so events may fire every frame.
template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    /// Not while either event is being raised.
    Event(const Event& other) { CopyListenersOf(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            assert(m_raising == 0 && "an event cannot be replaced while it is being raised");
            m_entries.clear();
            CopyListenersOf(other);
        }
        return *this;
    }
    ~Event() { assert(m_raising == 0 && "an event was destroyed by one of its own listeners"); }

    /// Adds a listener; the token removes it again.
    Token AddListener(Listener listener) {
        m_entries.push_back(std::make_unique<Entry>(Entry{++m_lastToken, std::move(listener), 0}));
        return m_lastToken;
    }
    void RemoveListener(Token token) {
        RemoveWhere([token](const Entry& entry) { return entry.token == token; });
    }
    void RemoveAllListeners() {
        RemoveWhere([](const Entry&) { return true; });
    }
    bool HasListeners() const { return ListenerCount() > 0; }
    std::size_t ListenerCount() const {
        std::size_t count = 0;
        for (const auto& entry : m_entries) {
            count += entry->removedAt == 0 ? 1 : 0;
        }
        return count;
    }

    /// Calls every listener in the order they were added.
    void Invoke(Args... args) const {
        // Entries live on the heap and are erased only once no raise is running, so a listener
        // that adds or removes listeners (itself included) never moves or frees the one running.
        const std::uint64_t began = m_clock;
        const std::size_t count = m_entries.size();
        ++m_raising;
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = *m_entries[i];
            const bool present = entry.removedAt == 0 || entry.removedAt > began;
            if (present && entry.listener) {
                entry.listener(args...);
            }
        }
        if (--m_raising == 0 && m_hasRemoved) {
            std::erase_if(m_entries, [](const auto& entry) { return entry->removedAt != 0; });
            m_hasRemoved = false;
        }
    }

private:
    struct Entry {
        Token token;
        Listener listener;
        /// When it was removed during a raise (on `m_clock`); 0 while it is listening.
        std::uint64_t removedAt;
    };

    template <class Predicate> void RemoveWhere(Predicate predicate) {
        if (m_raising == 0) {
            std::erase_if(m_entries, [&](const auto& entry) { return predicate(*entry); });
            return;
        }
        // A raise is running: mark, and let the outermost raise erase them when it ends.
        ++m_clock;
        for (const auto& entry : m_entries) {
            if (entry->removedAt == 0 && predicate(*entry)) {
                entry->removedAt = m_clock;
                m_hasRemoved = true;
            }
        }
    }

    void CopyListenersOf(const Event& other) {
        assert(other.m_raising == 0 && "an event cannot be copied while it is being raised");
        for (const auto& entry : other.m_entries) {
            if (entry->removedAt == 0) {
                m_entries.push_back(std::make_unique<Entry>(Entry{entry->token, entry->listener, 0}));
            }
        }
        m_lastToken = other.m_lastToken;
    }

    /// Changed by a raise only to erase what was removed during it.
    mutable std::vector<std::unique_ptr<Entry>> m_entries;
    Token m_lastToken = 0;
    /// Counts removals made during raises, so that a raise knows which happened after it began.
    mutable std::uint64_t m_clock = 0;
    mutable int m_raising = 0;
    mutable bool m_hasRemoved = false;
};

} // namespace eng
