#include "server/StorePool.h"

namespace Torvik::Aeloria::Server {

StorePool::Lease StorePool::Take() {
    {
        const std::lock_guard guard(m_guard);
        if (!m_idle.empty()) {
            std::unique_ptr<ScoreStore> store = std::move(m_idle.back());
            m_idle.pop_back();
            return Lease(*this, std::move(store));
        }
    }
    // Opened outside the lock: a slow database must not hold up the leases of open connections.
    std::unique_ptr<ScoreStore> store = m_open();
    if (!store) {
        throw StoreError("the score database cannot be opened");
    }
    return Lease(*this, std::move(store));
}

void StorePool::Return(std::unique_ptr<ScoreStore> store) {
    if (!store) {
        return;
    }
    const std::lock_guard guard(m_guard);
    m_idle.push_back(std::move(store));
}

} // namespace Torvik::Aeloria::Server
