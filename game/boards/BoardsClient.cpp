/*
 * Carries finished runs from a stored queue to the score server over HTTP and brings back
 * verdicts, boards and ghosts. Submit stores a run; Update, once a frame, delivers answers and
 * then lets Pump send the next queued run or poll a waiting one, and OnRunAnswer records the
 * outcome and pumps again. m_busy keeps submissions and polls to one at a time, while m_nextTry
 * and m_nextPoll hold them back in time. Board, ghost and name requests go out on their own,
 * outside that gate. A player id handed out with one run is kept and goes along with the next.
 */
#include "game/boards/BoardsClient.h"

#include "engine/core/Log.h"
#include "engine/core/Tr.h"
#include "engine/system/Url.h"
#include "game/boards/DisplayName.h"
#include "game/data/GameData.h"

#include <algorithm>
#include <chrono>

namespace Torvik::Aeloria {
namespace {

// Steady time does not follow the device's date, so setting the date cannot stretch or cut short a
// retry or poll wait. Only differences between two readings mean anything.
double BoardsSteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// SendRun pastes the result into a body built by hand, so the quotes and escapes must come from
// the JSON writer. A player not known yet goes out as "player":null rather than as an empty
// string.
std::string BoardsJsonOrNull(const std::string& text) {
    return text.empty() ? "null" : eng::Json(text).dump();
}

/// The server's reason in an error answer, or a plain one when it gave none.
std::string BoardsServerReason(const eng::HttpAnswer& answer) {
    if (eng::Result<eng::Json> body = eng::ParseJson(answer.body);
        body && body->is_object() && body->contains("error") && (*body)["error"].is_string()) {
        return (*body)["error"].get<std::string>();
    }
    // Reached for a body that is not JSON or has no text under "error": a 503 with an HTML page
    // reads "the server answered 503".
    return "the server answered " + std::to_string(answer.status);
}

// A missing field, a text or a fraction counts as 0, and the rest is clamped: -5 gives 0 and
// 3'000'000'000 gives 2'000'000'000. The upper bound fits an int and is the largest value the
// queue accepts when it reads its files back.
int BoardsIntField(const eng::Json& json, const char* key) {
    if (!json.contains(key) || !json[key].is_number_integer()) {
        return 0;
    }
    return static_cast<int>(std::clamp<std::int64_t>(json[key].get<std::int64_t>(), 0, 2'000'000'000));
}

std::string BoardsTextField(const eng::Json& json, const char* key) {
    return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : std::string();
}

// A field that is missing or of the wrong type leaves its empty value, so one bad field does not
// cost the whole row.
BoardsClient::Entry BoardsEntryOf(const eng::Json& json) {
    BoardsClient::Entry entry;
    entry.rank = BoardsIntField(json, "rank");
    entry.name = BoardsTextField(json, "name");
    entry.score = BoardsIntField(json, "score");
    entry.height = BoardsIntField(json, "height");
    entry.run = BoardsTextField(json, "run");
    entry.ghost = json.contains("ghost") && json["ghost"].is_boolean() && json["ghost"].get<bool>();
    return entry;
}

std::vector<BoardsClient::Entry> BoardsEntriesOf(const eng::Json& json, const char* key) {
    std::vector<BoardsClient::Entry> entries;
    if (json.contains(key) && json[key].is_array()) {
        for (const eng::Json& item : json[key]) {
            // Items that are not objects are passed over and the server's order is kept:
            // [{"rank":1}, 7] gives one entry.
            if (item.is_object()) {
                entries.push_back(BoardsEntryOf(item));
            }
        }
    }
    return entries;
}

// Status 0 stands for no usable answer. These statuses leave the run as it is for a later try; a
// 400 or 404 is final and ends in Refuse.
bool BoardsRetryable(int status) {
    return status == 0 || status == 429 || status >= 500;
}

} // namespace

BoardsClient::BoardsClient(std::unique_ptr<eng::HttpClient> http, std::filesystem::path dataFolder,
                           std::function<void()> afterWrite, Clock clock)
    : m_http(std::move(http)), m_queue(std::move(dataFolder), std::move(afterWrite)),
      m_clock(clock ? std::move(clock) : Clock(BoardsSteadySeconds)) {
    // Loading can rename damaged files, so without a server the queue's folder is not touched at
    // all.
    if (m_http) {
        m_queue.Load();
    }
}

BoardsClient::~BoardsClient() = default;

void BoardsClient::Changed() {
    // The screens are going away with the world: none is told any more.
    if (!m_quitting) {
        onChanged.Invoke();
    }
}

double BoardsClient::Now() const {
    return m_clock();
}

// The first source present wins: the hook, then the save data, then memory. KeepIdentity goes
// through the same order, and the two must stay in step, or an identity would be written to one
// place and read from another.
BoardsClient::Identity BoardsClient::CurrentIdentity() const {
    if (m_hooks.read) {
        return m_hooks.read();
    }
    if (const GameData* data = GameData::Ins()) {
        return {data->boardPlayer, data->boardSecret, data->boardName};
    }
    return m_memoryIdentity;
}

void BoardsClient::KeepIdentity(const Identity& identity) {
    if (m_hooks.keep) {
        m_hooks.keep(identity);
        return;
    }
    if (GameData* data = GameData::Ins()) {
        data->boardPlayer = identity.player;
        data->boardSecret = identity.secret;
        data->boardName = identity.name;
        data->SaveData();
        return;
    }
    m_memoryIdentity = identity;
}

// A daily date wins over the endless flag, and that over the level number. A run of level 7 whose
// text lists an assist gives "assisted-level-7"; text that does not parse counts as having no
// assists.
std::string BoardsClient::BoardOf(const Replay& replay, const std::string& replayText) {
    std::string board = !replay.daily.empty() ? "daily-" + replay.daily
                        : replay.endless      ? std::string("endless")
                                              : "level-" + std::to_string(replay.level);
    if (eng::Result<eng::Json> document = eng::ParseJson(replayText);
        document && document->is_object() && document->contains("assists") &&
        (*document)["assists"].is_array() && !(*document)["assists"].empty()) {
        board = "assisted-" + board;
    }
    return board;
}

eng::Check BoardsClient::CheckRaceable(const Replay& ghost, const std::string& board,
                                       const std::string& version, const std::string& content) {
    std::string plain = board;
    // The 9 is the length of "assisted-". An assisted board has the same layout as its plain one,
    // so "assisted-level-7" is compared as "level-7".
    if (plain.starts_with("assisted-")) {
        plain.erase(0, 9);
    }
    if (plain == "endless") {
        // Every endless climb lays out afresh: no ghost of another climb runs on this one's platforms.
        return eng::Error(eng::Tr("Endless climbs differ: race a level or the daily climb"));
    }
    // The "{}" holds no assists, so BoardOf gives the plain name here, to match the prefix taken
    // off above.
    if (BoardOf(ghost, "{}") != plain) {
        return eng::Error(eng::Tr("This ghost ran another climb"));
    }
    if (!ghost.CheckPlayable(version, content)) {
        return eng::Error(eng::Tr("This ghost ran another version of the game"));
    }
    if (ghost.ghost.Empty()) {
        return eng::Error(eng::Tr("This run has no ghost to race"));
    }
    return {};
}

void BoardsClient::Submit(const Replay& replay) {
    if (!m_http || replay.frames == 0) {
        return;
    }
    const std::string text = replay.ToText();
    // The run is in its file before a request is made, so it outlives a crash or a missing
    // connection. Adding fails when the replay is too large or the file cannot be written, and the
    // run is then given up with a warning.
    if (const eng::Check queued = m_queue.Add(BoardOf(replay, text), text); !queued) {
        eng::Log::Warning("boards: the run is not queued: " + queued.Message());
        return;
    }
    Changed();
    Pump();
}

void BoardsClient::Update() {
    if (!m_http) {
        return;
    }
    // Answers come first, because their handlers clear m_busy and move the wait times that Pump
    // looks at next.
    m_http->DeliverAnswers();
    Pump();
    // One wait that runs out switches the waiting off for later frames and tells SendBeforeQuit
    // not to wait a second time.
    if (m_awaitAnswers && m_http->Outstanding() > 0 && !m_http->WaitForAnswers(kQuitWaitSeconds)) {
        m_awaitAnswers = false;
        m_waitedInVain = true;
    }
}

void BoardsClient::OnFrameBegin(eng::World&) {
    Update();
}

void BoardsClient::OnWorldShutdown(eng::World&) {
    SendBeforeQuit();
}

void BoardsClient::SendBeforeQuit() {
    // Once: a quit that flushed the game has waited already when the world shuts down.
    if (!m_http || m_quitting) {
        return;
    }
    // Set before pumping: from here on Changed tells no one, Pump sends queued runs but no polls,
    // and RequestBoard does nothing.
    m_quitting = true;
    const auto& all = m_queue.All();
    // A queued run already in m_tried has had its chance this session, so it does not by itself
    // cut the retry wait short.
    const bool unsent = std::any_of(all.begin(), all.end(), [this](const BoardSubmission& item) {
        return item.state == SubmissionState::Queued && !m_tried.contains(item.number);
    });
    if (unsent) {
        // A run that ended just now is worth one try, whatever the last failure asked to wait.
        m_nextTry = 0.0;
    }
    Pump();
    if (m_http->Outstanding() > 0 && (m_waitedInVain || !m_http->WaitForAnswers(kQuitWaitSeconds))) {
        eng::Log::Info("boards: no answer yet; what is not answered stays queued");
    }
}

// Starts at most one request. Queued runs go before polls, in the order the queue holds them, and
// a retry wait holds back both kinds. It is called each frame and after answers, so returning
// early loses nothing.
void BoardsClient::Pump() {
    if (!m_http || m_busy || Now() < m_nextTry) {
        return;
    }
    for (const BoardSubmission& item : m_queue.All()) {
        if (item.state == SubmissionState::Queued) {
            SendRun(item);
            return;
        }
    }
    // The poll wait is looked at only after the queued runs, so a run under check does not delay a
    // new one.
    if (m_quitting || Now() < m_nextPoll) {
        return;
    }
    for (const BoardSubmission& item : m_queue.All()) {
        if (item.state == SubmissionState::Waiting) {
            Poll(item);
            return;
        }
    }
}

void BoardsClient::SendRun(const BoardSubmission& submission) {
    const std::optional<std::string> replay = m_queue.ReplayText(submission.number);
    // Without its text the run can never be sent. Marking it refused takes it out of the queued
    // state; otherwise Pump would pick it again each frame and the runs behind it would not move.
    if (!replay) {
        BoardSubmission lost = submission;
        lost.state = SubmissionState::Refused;
        lost.reason = eng::Tr("its replay is gone from the device");
        m_queue.Update(lost, true);
        Changed();
        return;
    }
    const Identity identity = CurrentIdentity();
    // The replay goes as its text stands: the server checks exactly what the game wrote.
    const std::string body = "{\"player\":" + BoardsJsonOrNull(identity.player) +
                             ",\"secret\":" + BoardsJsonOrNull(identity.secret) +
                             ",\"name\":" + BoardsJsonOrNull(identity.name) + ",\"replay\":" + *replay + "}";
    m_busy = true;
    m_tried.insert(submission.number);
    // The handler runs later, when the queue may have dropped this entry, so it takes the number
    // and looks the run up again instead of keeping the reference.
    const std::uint64_t number = submission.number;
    const bool asKnownPlayer = !identity.player.empty();
    m_http->Send(eng::HttpClient::Method::Post, "/v1/runs", body,
                 [this, number, asKnownPlayer](const eng::HttpAnswer& answer) {
                     // Only a run sent with a player id takes this way. ForgetPlayer empties the
                     // id, so the second try goes out as a new player, and a 401 to that one ends
                     // in a refusal instead of a loop.
                     if (asKnownPlayer && answer.status == 401) {
                         // A server whose database was replaced, or another server: the kept player
                         // can never send again there, so the run goes again as a new one.
                         m_busy = false;
                         ForgetPlayer();
                         Changed();
                         Pump();
                         return;
                     }
                     OnRunAnswer(number, answer, false);
                 });
}

void BoardsClient::Poll(const BoardSubmission& submission) {
    m_busy = true;
    const std::uint64_t number = submission.number;
    m_http->Send(eng::HttpClient::Method::Get, "/v1/runs/" + eng::PercentEncode(submission.run), "",
                 [this, number](const eng::HttpAnswer& answer) { OnRunAnswer(number, answer, true); });
}

void BoardsClient::OnRunAnswer(std::uint64_t number, const eng::HttpAnswer& answer, bool polling) {
    m_busy = false;
    const BoardSubmission* found = m_queue.Find(number);
    // The caps may have pushed the run out while its answer was on the way. m_busy is already
    // cleared, so the next frame's Pump carries on.
    if (!found) {
        return;
    }
    if (BoardsRetryable(answer.status)) {
        Fail(answer);
        return;
    }
    if (answer.status == 200 || answer.status == 202) {
        eng::Result<eng::Json> run = eng::ParseJson(answer.body);
        if (!run || !run->is_object()) {
            // A server that answers nonsense is treated as one that does not answer.
            Fail({0, "", "an answer that is not a JSON object", -1});
            return;
        }
        Succeeded();
        ApplyRun(*found, *run, polling);
    } else {
        // A refusal is still an answer: the retry wait ends and the runs behind this one go on.
        Succeeded();
        // A playback that does not hold is answered with the run beside the error, and a new
        // player's secret with it: once answered it is never given again.
        if (eng::Result<eng::Json> run = eng::ParseJson(answer.body); !polling && run && run->is_object()) {
            KeepNewPlayer(*run);
        }
        Refuse(*found, answer);
    }
    Changed();
    // The next run goes out at once rather than a frame later, which also lets several queued runs
    // follow each other during the quit.
    Pump();
}

// The submission is taken by value: it is changed here as a copy and put back in one step through
// the queue's Update, which writes the file too.
void BoardsClient::ApplyRun(BoardSubmission submission, const eng::Json& run, bool polling) {
    if (!polling) {
        KeepNewPlayer(run);
    }
    if (const std::string id = BoardsTextField(run, "run"); !id.empty()) {
        submission.run = id;
    }
    const std::string state = BoardsTextField(run, "state");
    if (state == "verified") {
        submission.state = SubmissionState::Verified;
        submission.rank = BoardsIntField(run, "rank");
        submission.score = BoardsIntField(run, "score");
        submission.height = BoardsIntField(run, "height");
    } else if (state == "refused") {
        submission.state = SubmissionState::Refused;
        submission.reason = BoardsTextField(run, "reason");
    } else {
        // "waiting", "review", or anything newer: asked after again later.
        submission.state = SubmissionState::Waiting;
        m_nextPoll = Now() + kPollSeconds;
    }
    if (submission.run.empty()) {
        // Taken, yet with no id to ask after: nothing more can be learnt of it.
        submission.state = SubmissionState::Refused;
        submission.reason = eng::Tr("the server gave no run id");
    }
    // The replay leaves the file here even while the run is waiting, since a poll needs only the
    // run id.
    m_queue.Update(submission, true);
}

void BoardsClient::KeepNewPlayer(const eng::Json& run) {
    Identity identity = CurrentIdentity();
    const std::string player = BoardsTextField(run, "player");
    const std::string secret = BoardsTextField(run, "secret");
    // Both parts must be there, for an id without its secret could not be used later. The name
    // chosen before the first submission stays in the identity.
    if (identity.player.empty() && !player.empty() && !secret.empty()) {
        identity.player = player;
        identity.secret = secret;
        KeepIdentity(identity);
    }
}

void BoardsClient::Refuse(BoardSubmission submission, const eng::HttpAnswer& answer) {
    submission.state = SubmissionState::Refused;
    submission.reason = BoardsServerReason(answer);
    m_queue.Update(submission, true);
}

// Only the id and secret go; the chosen name stays and travels with the run when it is sent again.
void BoardsClient::ForgetPlayer() {
    Identity identity = CurrentIdentity();
    identity.player.clear();
    identity.secret.clear();
    KeepIdentity(identity);
    eng::Log::Info("boards: the server does not know this player; the run goes again as a new one");
}

// Leaves the submission's state alone and only moves m_nextTry, so Pump picks the same run again
// once the wait is over.
void BoardsClient::Fail(const eng::HttpAnswer& answer) {
    ++m_failures;
    const bool wasReachable = !m_unreachable;
    m_unreachable = !answer.Answered();
    double wait = kFirstRetrySeconds;
    // The first failure waits 2 seconds, the second 4, the eighth 256; the ninth would reach 512
    // and is cut to 300. The loop stops at the cap, so a long row of failures costs no more steps.
    for (int i = 1; i < m_failures && wait < kMaxRetrySeconds; ++i) {
        wait *= 2.0;
    }
    wait = std::min(wait, kMaxRetrySeconds);
    // The server may ask for longer than the cap, but not for less than the computed wait: after a
    // first failure 600 gives 600 seconds and 1 still gives 2. A negative value means it asked for
    // nothing.
    if (answer.retryAfterSeconds >= 0) {
        wait = std::max(wait, static_cast<double>(answer.retryAfterSeconds));
    }
    m_nextTry = Now() + wait;
    if (m_failures == 1) {
        eng::Log::Info("boards: " +
                       (answer.Answered() ? "the server answered " + std::to_string(answer.status)
                                          : "no answer (" + answer.failure + ")") +
                       "; trying again later");
    }
    // Both sides say whether the server was reachable, before and now, so listeners hear of the
    // change and not of each failed try.
    if (wasReachable != !m_unreachable) {
        Changed();
    }
}

void BoardsClient::Succeeded() {
    m_failures = 0;
    m_nextTry = 0.0;
    m_unreachable = false;
}

void BoardsClient::RequestBoard(const std::string& board) {
    if (!m_http || m_quitting) {
        return;
    }
    std::string path = "/v1/boards/" + eng::PercentEncode(board) + "?top=" + std::to_string(kTopEntries);
    if (const Identity identity = CurrentIdentity(); !identity.player.empty()) {
        path += "&player=" + eng::PercentEncode(identity.player);
    }
    m_http->Send(eng::HttpClient::Method::Get, path, "", [this, board](const eng::HttpAnswer& answer) {
        // The entry is made when the first answer comes, failed or not, so FindBoard gives null
        // until then. A failed fetch sets only the fault and leaves the rows of an earlier good
        // one on show.
        Board& shown = m_boards[board];
        shown.id = board;
        eng::Result<eng::Json> json = eng::ParseJson(answer.body);
        if (answer.status != 200 || !json || !json->is_object()) {
            if (!answer.Answered()) {
                m_unreachable = true;
            }
            shown.fault = answer.Answered() ? BoardsServerReason(answer) : eng::Tr("offline");
        } else {
            m_unreachable = false;
            shown.loaded = true;
            shown.fault.clear();
            shown.entries = BoardsEntriesOf(*json, "entries");
            shown.neighbours = BoardsEntriesOf(*json, "neighbours");
            // Cleared first, so a player who is no longer on the board does not keep the row of
            // the last fetch.
            shown.you.reset();
            if (json->contains("you") && (*json)["you"].is_object()) {
                shown.you = BoardsEntryOf((*json)["you"]);
            }
        }
        Changed();
    });
}

// The pointer stays good while other boards are added, as a std::map does not move its elements.
// The next answer for the same board rewrites what it points to.
const BoardsClient::Board* BoardsClient::FindBoard(const std::string& board) const {
    const auto found = m_boards.find(board);
    return found == m_boards.end() ? nullptr : &found->second;
}

// Calls onGhost once per answer. Without a server that happens before this method returns, so a
// caller must be ready for it at once.
void BoardsClient::RequestGhost(const std::string& run, OnGhost onGhost) {
    if (!m_http) {
        onGhost(eng::Error(eng::Tr("offline")));
        return;
    }
    m_http->Send(eng::HttpClient::Method::Get, "/v1/runs/" + eng::PercentEncode(run) + "/ghost", "",
                 [onGhost = std::move(onGhost)](const eng::HttpAnswer& answer) {
                     if (!answer.Answered()) {
                         onGhost(eng::Error(eng::Tr("offline")));
                     } else if (answer.status != 200) {
                         onGhost(eng::Error(BoardsServerReason(answer)));
                     } else {
                         eng::Result<Replay> replay = Replay::Parse(answer.body);
                         onGhost(replay ? std::move(replay)
                                        : eng::Error(eng::Tr("The ghost could not be read")));
                     }
                 });
}

void BoardsClient::ChooseName(const std::string& name, OnNamed onNamed) {
    if (const eng::Check valid = DisplayName::Check(name); !valid) {
        onNamed(valid);
        return;
    }
    Identity identity = CurrentIdentity();
    // A player the server has not met yet cannot be renamed there, so success is reported straight
    // away.
    if (!m_http || identity.player.empty()) {
        // Sent with the first run the server takes.
        identity.name = name;
        KeepIdentity(identity);
        onNamed({});
        return;
    }
    const std::string body = eng::Json{{"secret", identity.secret}, {"name", name}}.dump();
    m_http->Send(eng::HttpClient::Method::Put, "/v1/players/" + eng::PercentEncode(identity.player) + "/name",
                 body, [this, name, onNamed = std::move(onNamed)](const eng::HttpAnswer& answer) {
                     if (answer.status == 200) {
                         // Read afresh, because the identity may have changed while the request
                         // was under way; only the name is replaced.
                         Identity kept = CurrentIdentity();
                         const eng::Result<eng::Json> json = eng::ParseJson(answer.body);
                         const std::string given =
                             json && json->is_object() ? BoardsTextField(*json, "name") : "";
                         // The server's spelling wins when it sends one back, so the device shows
                         // the same name as the boards.
                         kept.name = given.empty() ? name : given;
                         KeepIdentity(kept);
                         onNamed({});
                     } else if (!answer.Answered()) {
                         onNamed(eng::Error(eng::Tr("offline")));
                     } else {
                         onNamed(eng::Error(BoardsServerReason(answer)));
                     }
                 });
}

} // namespace Torvik::Aeloria
