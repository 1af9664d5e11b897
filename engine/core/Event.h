#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

/// A list of callbacks raised together, like a button's click listeners.
/// Listeners added or removed while the event is being raised take effect from the next raise.
template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    /// Adds a listener; the token removes it again.
    Token AddListener(Listener listener) {
        m_listeners.push_back({++m_lastToken, std::move(listener)});
        return m_lastToken;
    }
    void RemoveListener(Token token) {
        std::erase_if(m_listeners, [token](const Entry& entry) { return entry.token == token; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    bool HasListeners() const { return !m_listeners.empty(); }
    std::size_t ListenerCount() const { return m_listeners.size(); }

    /// Calls every listener in the order they were added.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = m_listeners;
        for (const Entry& entry : snapshot) {
            if (entry.listener) {
                entry.listener(args...);
            }
        }
    }

private:
    struct Entry {
        Token token;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    Token m_lastToken = 0;
};

} // namespace eng
