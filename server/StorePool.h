#pragma once

#include "server/ScoreStore.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Torvik::Aeloria::Server {

/// Connections to the store for the server's request threads: a connection serves one request at
/// a time, and one is opened when every open one is busy.
class StorePool {
public:
    using Opener = std::function<std::unique_ptr<ScoreStore>()>;

    /// A connection on loan; it goes back to the pool when the lease ends.
    class Lease {
    public:
        Lease(StorePool& pool, std::unique_ptr<ScoreStore> store) : m_pool(pool), m_store(std::move(store)) {}
        ~Lease() { m_pool.Return(std::move(m_store)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ScoreStore& operator*() const { return *m_store; }
        ScoreStore* operator->() const { return m_store.get(); }

    private:
        StorePool& m_pool;
        std::unique_ptr<ScoreStore> m_store;
    };

    /// `open` makes a new connection; it throws `StoreError` when it cannot.
    explicit StorePool(Opener open) : m_open(std::move(open)) {}

    Lease Take();

private:
    void Return(std::unique_ptr<ScoreStore> store);

    Opener m_open;
    std::mutex m_guard;
    std::vector<std::unique_ptr<ScoreStore>> m_idle;
};

} // namespace Torvik::Aeloria::Server
