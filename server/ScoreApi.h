#pragma once

#include "engine/core/Json.h"
#include "server/DisplayName.h"
#include "server/RunJudge.h"
#include "server/StorePool.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace Torvik::Aeloria::Server {

/// One request as the API sees it, whatever carried it.
struct ApiRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::string body;
    /// The caller's address, for its rate limit.
    std::string address;
};

/// One answer: a JSON document, or `raw` JSON text as it is stored (a ghost's replay).
struct ApiReply {
    int status = 200;
    eng::Json body;
    std::string raw;
    /// Seconds for a Retry-After header; 0 for none.
    int retryAfter = 0;
};

/// How the API guards itself.
struct ApiLimits {
    /// A request's body: the longest replay the game reads (`Replay::kMaxTextBytes`) and room for
    /// the fields around it.
    std::size_t maxBodyBytes = 16u * 1024u * 1024u + 64u * 1024u;
    /// Bodies above this are read one at a time: a 16 MB replay takes a few hundred MB as a tree.
    std::size_t largeBodyBytes = 1024u * 1024u;
    /// A player submits a run at most every half minute on average (a run lasts longer), with room
    /// for a phone's queue of runs played offline.
    BucketRule perPlayer{20.0, 1.0 / 30.0};
    /// Many players can share an address (a school, a carrier's NAT): five times one player's pace.
    BucketRule perAddress{60.0, 1.0 / 6.0};
    /// Verify each run in its own request (no workers) instead of leaving it to the workers.
    bool verifyAtOnce = true;
};

/// The score API: the runs submitted and verified, the boards, the players' names and the health.
/// Every answer is JSON; an error is {"error": reason} with the status the contract gives it.
/// Safe to call from many threads at once.
class ScoreApi {
public:
    ScoreApi(StorePool& stores, const RunVerifier& verifier, DisplayName names, ApiLimits limits,
             RunJudge::Now now);

    ApiReply Handle(const ApiRequest& request);

private:
    ApiReply Route(const ApiRequest& request);
    ApiReply SubmitRun(const ApiRequest& request);
    ApiReply AdmitRun(const ApiRequest& request, const eng::Json& body);
    ApiReply ShowRun(const std::string& id);
    ApiReply ShowGhost(const std::string& id);
    ApiReply ShowBoard(const std::string& board, const ApiRequest& request);
    ApiReply RenamePlayer(const std::string& player, const ApiRequest& request);
    ApiReply Health() const;
    /// 429 when `key`'s bucket is empty; status 0 when a token was taken.
    ApiReply Limit(ScoreStore& store, const std::string& key, const BucketRule& rule);
    eng::Json RunAnswer(ScoreStore& store, const StoredRun& run) const;

    StorePool& m_stores;
    const RunVerifier& m_verifier;
    RunJudge m_judge;
    DisplayName m_names;
    ApiLimits m_limits;
    RunJudge::Now m_now;
    std::mutex m_largeBody;
};

} // namespace Torvik::Aeloria::Server
