#pragma once

#include "engine/core/Event.h"
#include "engine/core/Json.h"
#include "engine/core/Result.h"
#include "engine/core/WorldService.h"
#include "engine/net/HttpClient.h"
#include "game/boards/SubmissionQueue.h"
#include "game/replay/Replay.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Torvik::Aeloria {

/// The game's side of the score server: it queues every finished run (`Submit`), sends the queue
/// in order whenever the server answers, retrying with a growing wait after a failure, polls the
/// runs the server is still checking, and fetches boards and ghosts for the Boards screen.
///
/// Offline first: without a server (no HTTP client) it does nothing at all, writes nothing and
/// touches no network; with one that does not answer, the game never waits for it, except at the
/// quit, when a run just queued is sent first and its answer waited for at most
/// `kQuitWaitSeconds` (it stays queued otherwise). Every answer is handled on the game thread at
/// the start of a frame.
///
/// The anonymous player id and secret the server gives on the first submission are kept through
/// `Identity` hooks (by default the save data, `GameData`); they are never logged or traced.
class BoardsClient : public eng::WorldService {
public:
    static constexpr double kQuitWaitSeconds = 2.0;
    /// The wait after the first failure, doubled after each one up to `kMaxRetrySeconds`.
    static constexpr double kFirstRetrySeconds = 2.0;
    static constexpr double kMaxRetrySeconds = 300.0;
    /// How often a run the server is still checking is asked after.
    static constexpr double kPollSeconds = 3.0;
    static constexpr int kTopEntries = 10;

    struct Identity {
        std::string player;
        std::string secret;
        std::string name;
    };
    struct Hooks {
        std::function<Identity()> read;
        std::function<void(const Identity&)> keep;
    };
    struct Entry {
        int rank = 0;
        std::string name;
        int score = 0;
        int height = 0;
        std::string run;
        bool ghost = false;
    };
    struct Board {
        std::string id;
        bool loaded = false;
        /// Why the last fetch failed ("" when it did not).
        std::string fault;
        std::vector<Entry> entries;
        std::optional<Entry> you;
        std::vector<Entry> neighbours;
    };
    using Clock = std::function<double()>;
    using OnGhost = std::function<void(eng::Result<Replay>)>;
    using OnNamed = std::function<void(eng::Check)>;

    /// `http` is null when no server is configured. `dataFolder` holds the queue's folder;
    /// `afterWrite` runs after each queue file written; `clock` gives real seconds (a steady clock
    /// by default; tests step their own).
    BoardsClient(std::unique_ptr<eng::HttpClient> http, std::filesystem::path dataFolder,
                 std::function<void()> afterWrite = {}, Clock clock = {});
    ~BoardsClient() override;

    bool HasServer() const { return m_http != nullptr; }
    /// No server, or the last request found none answering.
    bool IsOffline() const { return !m_http || m_unreachable; }
    const SubmissionQueue& Queue() const { return m_queue; }
    /// Replaces where the player's id and secret are kept (the save data by default).
    void SetIdentityHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    /// Queues a finished run for its board; nothing without a server, or for a run that never
    /// played a frame.
    void Submit(const Replay& replay);
    /// The board a run goes to: "level-N", "endless" or "daily-YYYY-MM-DD", behind "assisted-"
    /// when `replayText` (the run's document) holds a non-empty "assists" list.
    static std::string BoardOf(const Replay& replay, const std::string& replayText);
    /// Passes when `ghost` can race on `board`: the same level or day, this game's version and
    /// content; otherwise refused with a reason for the player.
    [[nodiscard]] static eng::Check CheckRaceable(const Replay& ghost, const std::string& board,
                                                  const std::string& version, const std::string& content);

    /// Fetches the top entries, the player's rank and neighbours of `board`; the result is in
    /// `FindBoard` when `onChanged` is raised.
    void RequestBoard(const std::string& board);
    const Board* FindBoard(const std::string& board) const;
    /// Fetches the replay of a top entry to race as a ghost.
    void RequestGhost(const std::string& run, OnGhost onGhost);
    /// Checks `name` (`DisplayName`) and sends it when the server knows the player; before the
    /// first submission it is only kept, and goes with that submission.
    void ChooseName(const std::string& name, OnNamed onNamed);
    Identity CurrentIdentity() const;
    /// The ghost the next run races instead of the kept best (from "Race this ghost"); taken by
    /// the run that starts next.
    void SetRaceGhost(Replay ghost) { m_raceGhost = std::move(ghost); }
    std::optional<Replay> TakeRaceGhost() { return std::exchange(m_raceGhost, std::nullopt); }

    /// Raised on the game thread whenever a submission's state, a board or the offline state changes.
    eng::Event<> onChanged;

    /// A headless run's frames take no real time, so an answer would come a varying number of
    /// frames after its request, with the machine's load. Waiting for the answers in the frame
    /// after their requests makes a headless run against a server the same run every time. The
    /// wait is the quit's (`kQuitWaitSeconds`); once it passes without an answer the run goes on
    /// as if offline, and the quit waits no more.
    void AwaitAnswersEachFrame(bool await) { m_awaitAnswers = await; }

    /// Hands answers that have come to their handlers and sends what is due. Called at the start
    /// of every frame; tests call it themselves.
    void Update();
    /// The quit: sends the runs of this session not yet sent, then waits at most
    /// `kQuitWaitSeconds` for the answers. What is not answered stays queued. Only the first call
    /// does anything.
    void SendBeforeQuit();

    void OnFrameBegin(eng::World& world) override;
    void OnWorldShutdown(eng::World& world) override;

private:
    void Pump();
    void SendRun(const BoardSubmission& submission);
    void Poll(const BoardSubmission& submission);
    void OnRunAnswer(std::uint64_t number, const eng::HttpAnswer& answer, bool polling);
    void ApplyRun(BoardSubmission submission, const eng::Json& run, bool polling);
    void Refuse(BoardSubmission submission, const eng::HttpAnswer& answer);
    void ForgetPlayer();
    /// Keeps the player and secret a first answer names, unless a player is kept already.
    void KeepNewPlayer(const eng::Json& run);
    void Fail(const eng::HttpAnswer& answer);
    void Succeeded();
    void KeepIdentity(const Identity& identity);
    double Now() const;
    void Changed();

    std::unique_ptr<eng::HttpClient> m_http;
    SubmissionQueue m_queue;
    Clock m_clock;
    Hooks m_hooks;
    /// Where the identity lives when no save data does (tests, tools).
    Identity m_memoryIdentity;
    std::map<std::string, Board> m_boards;
    /// A submission or a poll is under way (one at a time, in order).
    bool m_busy = false;
    bool m_unreachable = false;
    bool m_quitting = false;
    bool m_awaitAnswers = false;
    bool m_waitedInVain = false;
    int m_failures = 0;
    double m_nextTry = 0.0;
    double m_nextPoll = 0.0;
    /// Submissions sent at least once since the start: the quit sends those never sent at once.
    std::set<std::uint64_t> m_tried;
    std::optional<Replay> m_raceGhost;
};

} // namespace Torvik::Aeloria
