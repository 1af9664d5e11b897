/*
 * Answers the score service's requests from the database and the run verifier, whatever transport
 * brought them. Handle wraps Route, which picks one handler by path and method; a handler that
 * needs the database leases a store from the pool until it returns. A submitted run passes its
 * size, JSON, rate, identity, name and replay checks before a player or run is written, and is
 * then judged in the same request or left waiting. Requests share the store pool, the verifier and
 * the m_largeBody lock.
 */
#include "server/ScoreApi.h"

#include "engine/core/CalendarDate.h"
#include "server/BoardId.h"
#include "server/PlayerKeys.h"

#include <charconv>
#include <cmath>

namespace Torvik::Aeloria::Server {
namespace {

/// A board's entries shown at most, and on each side of the player's own.
constexpr int kMaxTop = 100;
constexpr int kDefaultTop = 10;
constexpr int kNeighbourSpan = 2;

// The reason goes into the body and raw stays empty, since a non-empty raw would be sent in the
// body's place. Limit adds the retry time itself.
ApiReply Fault(int status, const std::string& reason) {
    return ApiReply{status, eng::Json{{"error", reason}}, "", 0};
}

/// The path's parts between slashes: "/v1/runs/abc" is {"v1", "runs", "abc"}.
std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 1;
    // The start at 1 skips the leading slash. With <= a trailing slash yields a last empty part:
    // "/v1/runs/" gives {"v1", "runs", ""}, three parts, while an empty path gives none.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

/// A field that must be a string or null: its text, "" for null or absent; false for another type.
bool OptionalText(const eng::Json& body, const char* name, std::string& text) {
    if (!body.contains(name) || body[name].is_null()) {
        text.clear();
        return true;
    }
    if (!body[name].is_string()) {
        return false;
    }
    text = body[name].get<std::string>();
    return true;
}

/// A replay's run with its claims left out: the same input is the same run whatever it claims.
std::string RunDigest(Replay replay) {
    // Works on its own copy, so the caller's replay keeps its claims. The text is written anew
    // from the parsed replay, so the spacing of the submitted JSON does not change the digest.
    replay.score = 0;
    replay.height = 0;
    replay.notes.clear();
    replay.ghost = {};
    return PlayerKeys::Sha256Hex(replay.ToText());
}

// Reads the submitted document rather than the parsed replay, and its answer helps choose the
// board. A field that is missing, empty or not an array counts as no assists.
bool IsAssisted(const eng::Json& replay) {
    const auto assists = replay.find("assists");
    return assists != replay.end() && assists->is_array() && !assists->empty();
}

eng::Json EntryJson(const BoardRow& row) {
    return eng::Json{{"rank", row.rank},     {"name", row.name}, {"score", row.score},
                     {"height", row.height}, {"run", row.run},   {"ghost", row.ghost}};
}

} // namespace

// Members are initialised in the order the class declares them, so m_judge copies the clock before
// m_now takes it over. Declaring m_now ahead of m_judge would hand the judge a moved-from
// function.
ScoreApi::ScoreApi(StorePool& stores, const RunVerifier& verifier, DisplayName names, ApiLimits limits,
                   RunJudge::Now now)
    : m_stores(stores), m_verifier(verifier), m_judge(verifier, now), m_names(std::move(names)),
      m_limits(limits), m_now(std::move(now)) {}

// Turns exceptions from the handlers into a 503 answer. Handlers are tried in order, so the
// StoreError one must stay above the general one for its message to name the database.
ApiReply ScoreApi::Handle(const ApiRequest& request) {
    try {
        return Route(request);
    } catch (const StoreError& failed) {
        return Fault(503, std::string("the score database is not answering: ") + failed.what());
    } catch (const std::exception& failed) {
        return Fault(503, std::string("the server cannot answer now: ") + failed.what());
    }
}

// Name, number of parts and method must fit together, so a known path with the wrong method ends
// in the same 404: DELETE /v1/runs gets "no such address", not a 405.
ApiReply ScoreApi::Route(const ApiRequest& request) {
    const std::vector<std::string> parts = PathParts(request.path);
    if (parts.size() < 2 || parts[0] != "v1") {
        return Fault(404, "no such address: " + request.path);
    }
    const std::string& what = parts[1];
    const bool get = request.method == "GET";
    if (what == "health" && parts.size() == 2 && get) {
        return Health();
    }
    if (what == "runs" && parts.size() == 2 && request.method == "POST") {
        return SubmitRun(request);
    }
    if (what == "runs" && parts.size() == 3 && get) {
        return ShowRun(parts[2]);
    }
    if (what == "runs" && parts.size() == 4 && parts[3] == "ghost" && get) {
        return ShowGhost(parts[2]);
    }
    if (what == "boards" && parts.size() == 3 && get) {
        return ShowBoard(parts[2], request);
    }
    if (what == "players" && parts.size() == 4 && parts[3] == "name" && request.method == "PUT") {
        return RenamePlayer(parts[2], request);
    }
    return Fault(404, "no such address: " + request.method + " " + request.path);
}

ApiReply ScoreApi::Health() const {
    return ApiReply{
        200,
        eng::Json{{"ok", true}, {"version", m_verifier.Version()}, {"content", m_verifier.ContentStamp()}},
        "", 0};
}

ApiReply ScoreApi::Limit(ScoreStore& store, const std::string& key, const BucketRule& rule) {
    // TakeToken gives the seconds still to wait; zero or less means the request may go on. Callers
    // test the returned status, where 0 reads as false.
    const double wait = store.TakeToken(key, rule, m_now());
    if (wait <= 0.0) {
        return ApiReply{0, {}, "", 0};
    }
    ApiReply reply = Fault(429, "too many requests; try again later");
    // Rounded up, so 12.3 seconds become 13 and 0.2 become 1. Rounding down would give 0, which
    // means no Retry-After header.
    reply.retryAfter = static_cast<int>(std::ceil(wait));
    return reply;
}

ApiReply ScoreApi::SubmitRun(const ApiRequest& request) {
    if (request.body.size() > m_limits.maxBodyBytes) {
        return Fault(413, "the run is larger than " + std::to_string(m_limits.maxBodyBytes) + " bytes");
    }
    // A large body is parsed by one request at a time, so that many at once cannot exhaust memory.
    std::unique_lock<std::mutex> large(m_largeBody, std::defer_lock);
    // Once taken, the lock is held until the function returns, through AdmitRun and a verification
    // done at once. The parsed body is declared after it and so is freed before the next large
    // body gets its turn.
    if (request.body.size() > m_limits.largeBodyBytes) {
        large.lock();
    }
    eng::Result<eng::Json> body = eng::ParseJson(request.body);
    if (!body) {
        return Fault(400, "the body is not JSON: " + body.Message());
    }
    if (!body->is_object()) {
        return Fault(400, "the body must be a JSON object");
    }
    return AdmitRun(request, *body);
}

ApiReply ScoreApi::AdmitRun(const ApiRequest& request, const eng::Json& body) {
    std::string playerId;
    std::string secret;
    std::string name;
    if (!OptionalText(body, "player", playerId) || !OptionalText(body, "secret", secret) ||
        !OptionalText(body, "name", name)) {
        return Fault(400, "'player', 'secret' and 'name' must each be a string or null");
    }
    if (!body.contains("replay") || !body["replay"].is_object()) {
        return Fault(400, "'replay' must be the replay document, a JSON object");
    }
    StorePool::Lease store = m_stores.Take();
    // Counted before the player is looked up, so requests with an unknown player or a wrong secret
    // spend the address's tokens too.
    if (ApiReply limited = Limit(*store, "address:" + request.address, m_limits.perAddress); limited.status) {
        return limited;
    }
    std::optional<PlayerRecord> player;
    // Without a player id the record stays empty, and a new player is made only after the replay
    // is admitted: a refused replay leaves no player behind.
    if (!playerId.empty()) {
        player = store->FindPlayer(playerId);
        if (!player) {
            return Fault(401, "no such player here; submit with a null player to be given a new one");
        }
        if (!PlayerKeys::SameHash(player->secretHash, PlayerKeys::Sha256Hex(secret))) {
            return Fault(401, "the player's secret does not match");
        }
        // Comes after the secret check, so that only a caller who knows the secret spends this
        // player's tokens.
        if (ApiReply limited = Limit(*store, "player:" + playerId, m_limits.perPlayer); limited.status) {
            return limited;
        }
    }
    // An empty name skips the check: a new player is stored without a name and a known one keeps
    // the old name.
    if (!name.empty()) {
        if (eng::Check allowed = m_names.Check(name); !allowed) {
            return Fault(422, allowed.Message());
        }
    }
    const eng::Json& document = body["replay"];
    // Parsed from the same dump that is stored with the run below, so the judge gets the very text
    // that was admitted here.
    eng::Result<Replay> replay = Replay::Parse(document.dump());
    if (!replay) {
        return Fault(422, "the replay cannot be read: " + replay.Message());
    }
    // The day is counted in UTC, whatever the server's time zone.
    const std::int64_t today = eng::CalendarDate::OfUtcSeconds(m_now()).DaysSinceEpoch();
    if (eng::Check admitted = m_verifier.Admit(*replay, today); !admitted) {
        return Fault(422, "the replay cannot be played here: " + admitted.Message());
    }

    // Stays empty for a known player. For a new one it holds the only plain copy of the secret, as
    // the store gets just the hash; the reply has to carry it to the client.
    std::string newSecret;
    if (!player) {
        newSecret = PlayerKeys::NewSecret();
        player = PlayerRecord{PlayerKeys::NewId(), PlayerKeys::Sha256Hex(newSecret), name, m_now()};
        store->AddPlayer(*player);
    } else if (!name.empty() && name != player->name) {
        store->SetName(player->id, name);
    }
    const NewRun run{PlayerKeys::NewId(), player->id,
                     RunDigest(*replay),  BoardId::Of(*replay, IsAssisted(document)),
                     document.dump(),     m_now()};
    if (!store->AddRun(run)) {
        return Fault(409, "this run was submitted before");
    }
    // 202 says the run is stored and waits for a worker. Judged at once, a refused run becomes 422
    // and any other outcome, review included, 200.
    int status = 202;
    if (m_limits.verifyAtOnce) {
        const RunOutcome outcome = m_judge.Judge(*store, Job{run.id, run.replay});
        status = outcome.state == "refused" ? 422 : 200;
    }
    // Read back because the judge puts its outcome in the store; the answer then has the same form
    // as a later ShowRun.
    std::optional<StoredRun> stored = store->FindRun(run.id);
    if (!stored) {
        return Fault(503, "the run was stored but cannot be read back");
    }
    ApiReply reply{status, RunAnswer(*store, *stored), "", 0};
    if (!newSecret.empty()) {
        reply.body["secret"] = newSecret;
    }
    // Only a refusal by the judge sets 422 here. Unlike the earlier faults, this answer has both
    // the error and the run's id, state and board.
    if (status == 422) {
        reply.body["error"] = "the replay does not hold: " + stored->reason;
    }
    return reply;
}

// Builds the answer for both a submission and a later look-up. Score, height and rank appear only
// once the run is verified, and the rank is asked for anew each time, so it can differ between two
// calls.
eng::Json ScoreApi::RunAnswer(ScoreStore& store, const StoredRun& run) const {
    // "working" is a worker's business: to the game the run is still waiting.
    const std::string state = run.state == "working" ? "waiting" : run.state;
    eng::Json answer{{"run", run.id}, {"player", run.player}, {"state", state}};
    if (!run.reason.empty()) {
        answer["reason"] = run.reason;
    }
    answer["board"] = run.board;
    if (state == "verified") {
        answer["score"] = run.score;
        answer["height"] = run.height;
        answer["rank"] = store.RankOf(run.id);
    }
    return answer;
}

ApiReply ScoreApi::ShowRun(const std::string& id) {
    StorePool::Lease store = m_stores.Take();
    const std::optional<StoredRun> run = store->FindRun(id);
    if (!run) {
        // Dumping the id as JSON puts it in quotes and escapes odd characters from the path before
        // it goes into the message.
        return Fault(404, "no run " + eng::Json(id).dump());
    }
    return ApiReply{200, RunAnswer(*store, *run), "", 0};
}

ApiReply ScoreApi::ShowGhost(const std::string& id) {
    StorePool::Lease store = m_stores.Take();
    std::optional<std::string> replay = store->Ghost(id);
    if (!replay) {
        return Fault(404, "no ghost is kept for run " + eng::Json(id).dump() + ": only the top " +
                              std::to_string(ScoreStore::kGhostsKept) + " of a board keep theirs");
    }
    // The stored text is moved out as raw and the body stays null, which spares building a JSON
    // tree of a whole replay just to write it out again.
    return ApiReply{200, {}, std::move(*replay), 0};
}

ApiReply ScoreApi::ShowBoard(const std::string& board, const ApiRequest& request) {
    if (!BoardId::IsValid(board)) {
        return Fault(404, "no board " + eng::Json(board).dump());
    }
    int top = kDefaultTop;
    if (const auto asked = request.query.find("top"); asked != request.query.end()) {
        const std::string& text = asked->second;
        // Without an error, from_chars still stops at the first character that is no digit, so the
        // end is compared too. "10x", "+5", an empty text and a number too big for an int are
        // refused, as are 0 and 101 by the range.
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), top);
        if (fault != std::errc() || end != text.data() + text.size() || top < 1 || top > kMaxTop) {
            return Fault(400, "'top' must be a whole number from 1 to " + std::to_string(kMaxTop));
        }
    }
    StorePool::Lease store = m_stores.Take();
    eng::Json entries = eng::Json::array();
    for (const BoardRow& row : store->Top(board, top)) {
        entries.push_back(EntryJson(row));
    }
    // "you" stays null and "neighbours" empty when no player is asked for or the player has no
    // entry on this board, so clients find the same four fields in each case.
    eng::Json answer{{"board", board},
                     {"entries", std::move(entries)},
                     {"you", nullptr},
                     {"neighbours", eng::Json::array()}};
    const auto player = request.query.find("player");
    if (player != request.query.end() && !player->second.empty()) {
        if (const std::optional<BoardRow> you = store->EntryOf(board, player->second)) {
            answer["you"] = eng::Json{{"rank", you->rank}, {"score", you->score}, {"height", you->height}};
            // Needs the rank that EntryOf has just given, so the player's own entry is looked up
            // first.
            for (const BoardRow& row : store->Around(board, player->second, you->rank, kNeighbourSpan)) {
                answer["neighbours"].push_back(EntryJson(row));
            }
        }
    }
    return ApiReply{200, std::move(answer), "", 0};
}

ApiReply ScoreApi::RenamePlayer(const std::string& playerId, const ApiRequest& request) {
    // A body above largeBodyBytes is turned down unparsed, so renaming never has to wait for the
    // m_largeBody lock. The inner error text is dropped for the general 400 below.
    eng::Result<eng::Json> body = request.body.size() > m_limits.largeBodyBytes
                                      ? eng::Result<eng::Json>(eng::Error("it is too long"))
                                      : eng::ParseJson(request.body);
    if (!body || !body->is_object()) {
        return Fault(400, "the body must be a JSON object {\"secret\": ..., \"name\": ...}");
    }
    std::string secret;
    std::string name;
    // A missing or null field passes as an empty text and is left to the secret and name checks
    // further down.
    if (!OptionalText(*body, "secret", secret) || !OptionalText(*body, "name", name)) {
        return Fault(400, "'secret' and 'name' must be strings");
    }
    StorePool::Lease store = m_stores.Take();
    if (ApiReply limited = Limit(*store, "address:" + request.address, m_limits.perAddress); limited.status) {
        return limited;
    }
    // The player is part of the address here, so an unknown one is a 404, where a submission
    // answers 401.
    const std::optional<PlayerRecord> player = store->FindPlayer(playerId);
    if (!player) {
        return Fault(404, "no player " + eng::Json(playerId).dump());
    }
    if (!PlayerKeys::SameHash(player->secretHash, PlayerKeys::Sha256Hex(secret))) {
        return Fault(401, "the player's secret does not match");
    }
    if (ApiReply limited = Limit(*store, "player:" + playerId, m_limits.perPlayer); limited.status) {
        return limited;
    }
    // Checked even when empty, unlike in a submission, because here the name is the whole request.
    if (eng::Check allowed = m_names.Check(name); !allowed) {
        return Fault(422, allowed.Message());
    }
    store->SetName(playerId, name);
    return ApiReply{200, eng::Json{{"name", name}}, "", 0};
}

} // namespace Torvik::Aeloria::Server
