/*
 * Drives the leaderboard client through its whole exchange with a server that the test plays by
 * hand. A submitted run enters a queue kept on disk and goes out as a request; the test answers
 * it, and the client's callback then settles the run, keeps it for a retry or asks after it later.
 * Time moves when a test changes `m_now`, and waiting work goes out when it then calls `Update`.
 * Boards, ghost races and player names are checked in the same way, against the exact paths and
 * texts.
 */
#include "game/boards/BoardsClient.h"

#include "engine/core/Json.h"
#include "tests/game/boards/ScriptedHttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHttpClient;

// Gives each test its own folder, a clock it can set, and an identity kept outside the client, so
// that a client can be closed and reopened without losing any of them.
class BoardsClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test processes running side by side out of each
        // other's folders. Leftovers under the same name are removed before use.
        m_folder =
            fs::temp_directory_path() / ("aeloria-boards-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        Open();
    }
    void TearDown() override {
        // The client goes before its folder, so it no longer exists when its files are deleted.
        m_client.reset();
        fs::remove_all(m_folder);
    }
    /// A client over the folder, as a start of the game makes it.
    void Open() {
        // The previous client is destroyed before another opens the same folder, so two never
        // share the queue's files. This also leaves the old `m_http` dangling until it is set
        // again below.
        m_client.reset();
        auto http = std::make_unique<ScriptedHttpClient>();
        // The pointer must be taken before the move, since the client owns the fake from then on.
        // It stays usable for as long as that client lives.
        m_http = http.get();
        m_client =
            std::make_unique<BoardsClient>(std::move(http), m_folder, nullptr, [this] { return m_now; });
        // The client reads and stores the player through these two functions. Since `m_identity`
        // belongs to the fixture, a test can change it directly, and it outlives a reopened
        // client.
        m_client->SetIdentityHooks({[this] { return m_identity; },
                                    [this](const BoardsClient::Identity& kept) { m_identity = kept; }});
    }
    static Replay Run(int level, int score) {
        Replay run;
        run.level = level;
        run.score = score;
        run.frames = 60;
        return run;
    }
    // An index past the end throws from `at`, which fails the test instead of reading outside the
    // queue.
    const BoardSubmission& Item(std::size_t index) const { return m_client->Queue().All().at(index); }

    fs::path m_folder;
    double m_now = 100.0;
    BoardsClient::Identity m_identity;
    ScriptedHttpClient* m_http = nullptr;
    std::unique_ptr<BoardsClient> m_client;
};

TEST_F(BoardsClientTest, RunsGoInOrderOneAtATimeAndTheFirstAnswerGivesThePlayer) {
    m_client->Submit(Run(1, 10));
    m_client->Submit(Run(2, 20));
    // The second run stays in the queue while the first is unanswered. Sent together, both would
    // carry a null player, as the server has not named one yet.
    ASSERT_EQ(m_http->pending.size(), 1u);
    const eng::Json first = eng::Json::parse(m_http->pending.front().body);
    EXPECT_TRUE(first["player"].is_null());
    EXPECT_TRUE(first["secret"].is_null());
    EXPECT_EQ(first["replay"]["level"], 1);
    EXPECT_EQ(m_http->pending.front().path, "/v1/runs");

    // `Answer` runs the client's callback before it returns, so the identity, the run's state and
    // the next request can be checked straight away without an `Update`.
    m_http->Answer(
        202,
        R"({"run":"r1","player":"p1","secret":"s1","state":"verified","board":"level-1","score":10,"height":3,"rank":12})");
    EXPECT_EQ(m_identity.player, "p1");
    EXPECT_EQ(m_identity.secret, "s1");
    EXPECT_EQ(Item(0).StateText(), "verified: rank 12");
    // The second goes at once, as the player the server named.
    ASSERT_EQ(m_http->pending.size(), 1u);
    const eng::Json second = eng::Json::parse(m_http->pending.front().body);
    EXPECT_EQ(second["player"], "p1");
    EXPECT_EQ(second["secret"], "s1");
    EXPECT_EQ(second["replay"]["level"], 2);
}

TEST_F(BoardsClientTest, FailuresAreRetriedAfterAGrowingWaitAndTheRunStaysQueued) {
    m_client->Submit(Run(1, 10));
    struct Step {
        int status;
        int retryAfter;
        double wait; ///< seconds until the next try
        bool offline;
    };
    // The wait doubles with each failure in a row: 1, 2, then 8 times the first wait. The third
    // failure takes the server's own 60 seconds instead, but still counts, which is why the fourth
    // is 8 and not 4. Status 0 means no answer came and shows as offline; 503 and 429 prove the
    // server was reached.
    const Step steps[] = {
        {0, -1, BoardsClient::kFirstRetrySeconds, true},
        {503, -1, BoardsClient::kFirstRetrySeconds * 2, false},
        {429, 60, 60.0, false},
        {0, -1, BoardsClient::kFirstRetrySeconds * 8, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.status);
        ASSERT_EQ(m_http->pending.size(), 1u);
        m_http->Answer(step.status, "{}", step.retryAfter);
        EXPECT_EQ(m_client->IsOffline(), step.offline);
        EXPECT_EQ(Item(0).state, SubmissionState::Queued);
        // The clock stops half a second short of the wait, where nothing may be sent, then covers
        // the rest. The request sent by the second `Update` is the one the next round answers.
        m_now += step.wait - 0.5;
        m_client->Update();
        EXPECT_TRUE(m_http->pending.empty()) << "tried again too soon";
        m_now += 0.5;
        m_client->Update();
    }
    ASSERT_EQ(m_http->pending.size(), 1u);
    m_http->Answer(202, R"({"run":"r1","state":"waiting"})");
    EXPECT_FALSE(m_client->IsOffline());
    EXPECT_EQ(Item(0).state, SubmissionState::Waiting);
}

TEST_F(BoardsClientTest, AWaitingRunIsAskedAfterUntilTheServerDecides) {
    m_client->Submit(Run(3, 30));
    m_http->Answer(202, R"({"run":"r/7","player":"p1","secret":"s1","state":"waiting"})");
    EXPECT_EQ(Item(0).StateText(), "waiting");
    // No time has passed since the answer, so this update must not ask yet; the question is due
    // after `kPollSeconds`.
    m_client->Update();
    EXPECT_TRUE(m_http->pending.empty());
    m_now += BoardsClient::kPollSeconds;
    m_client->Update();
    ASSERT_EQ(m_http->pending.size(), 1u);
    // The slash in the id r/7 is escaped as %2F. Left as it is, it would split the id into two
    // path segments.
    EXPECT_EQ(m_http->pending.front().path, "/v1/runs/r%2F7");
    m_http->Answer(200, R"({"run":"r/7","state":"refused","reason":"the replay does not reach its score"})");
    EXPECT_EQ(Item(0).StateText(), "refused: the replay does not reach its score");
    m_now += 100.0;
    m_client->Update();
    EXPECT_TRUE(m_http->pending.empty()) << "a settled run is asked after no more";
}

TEST_F(BoardsClientTest, RefusalsSettleTheRunWithTheServersReason) {
    const struct {
        int status;
        const char* body;
        const char* shown;
    } cases[] = {
        {422, R"({"error":"the replay was recorded with other content"})",
         "refused: the replay was recorded with other content"},
        {409, R"({"error":"this run was sent before"})", "refused: this run was sent before"},
        {413, "not json", "refused: the server answered 413"},
    };
    // The rounds share one client, so each run must be settled before the next can go out.
    // `back()` is the run submitted in the same round.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        m_client->Submit(Run(1, 10));
        m_http->Answer(c.status, c.body);
        const BoardSubmission& settled = m_client->Queue().All().back();
        EXPECT_EQ(settled.StateText(), c.shown);
        EXPECT_FALSE(m_client->Queue().ReplayText(settled.number)) << "the replay is not kept to send again";
    }
    EXPECT_TRUE(m_http->pending.empty());
}

TEST_F(BoardsClientTest, ARunRefusedAfterItsPlaybackStillGivesTheNewPlayer) {
    m_client->Submit(Run(1, 10));
    m_http->Answer(
        422,
        R"({"run":"r1","player":"p1","secret":"s1","state":"refused","board":"level-1",)"
        R"("reason":"its score is not its playback's","error":"the replay does not hold: its score is not its playback's"})");
    // The answer has both a reason and an error, and the longer error text is the one shown. The
    // player and secret are taken from it too, although the run itself was refused.
    EXPECT_EQ(Item(0).StateText(), "refused: the replay does not hold: its score is not its playback's");
    EXPECT_EQ(m_identity.player, "p1");
    EXPECT_EQ(m_identity.secret, "s1");
    m_client->Submit(Run(1, 20));
    ASSERT_EQ(m_http->pending.size(), 1u);
    EXPECT_EQ(eng::Json::parse(m_http->pending.front().body)["player"], "p1");
}

TEST_F(BoardsClientTest, APlayerTheServerDoesNotKnowIsForgottenAndTheRunSentAsANewOne) {
    // Starting with a known player is what makes the first 401 recoverable: there is an identity
    // to drop.
    m_identity = {"p-old", "s-old", "Ada"};
    m_client->Submit(Run(1, 10));
    m_http->Answer(401,
                   R"({"error":"no such player here; submit with a null player to be given a new one"})");
    // The run goes back to the queue rather than being refused, and is sent again without the
    // usual retry wait, this time with a null player and secret.
    EXPECT_EQ(Item(0).state, SubmissionState::Queued);
    ASSERT_EQ(m_http->pending.size(), 1u) << "sent again at once";
    const eng::Json again = eng::Json::parse(m_http->pending.front().body);
    EXPECT_TRUE(again["player"].is_null());
    EXPECT_TRUE(again["secret"].is_null());
    EXPECT_EQ(again["name"], "Ada") << "the chosen name goes with the new player";

    // Sent as a new player, a 401 is the server's word like any refusal: no loop.
    m_http->Answer(401, R"({"error":"no"})");
    EXPECT_EQ(Item(0).StateText(), "refused: no");
    EXPECT_TRUE(m_http->pending.empty());
}

TEST_F(BoardsClientTest, TheQueueSurvivesARestartAndIsSentWhenTheServerAnswers) {
    m_client->Submit(Run(1, 10));
    m_http->Answer(0);
    // The reopened client gets its queue from the folder alone. The clock has not moved, yet the
    // next `Update` sends the run, so the wait from the failure does not carry over a restart.
    Open();
    ASSERT_EQ(m_client->Queue().All().size(), 1u);
    m_client->Update();
    ASSERT_EQ(m_http->pending.size(), 1u);
    EXPECT_EQ(eng::Json::parse(m_http->pending.front().body)["replay"]["score"], 10);
}

TEST_F(BoardsClientTest, AtTheQuitAnUnsentRunGoesAtOnceWhateverTheWait) {
    m_client->Submit(Run(1, 10));
    m_http->Answer(0);
    m_client->Submit(Run(2, 20));
    EXPECT_TRUE(m_http->pending.empty()) << "waiting after the failure";
    // The wait is skipped but the order is not: one request goes out, for the run of level 1, and
    // the other stays queued.
    m_client->SendBeforeQuit();
    ASSERT_EQ(m_http->pending.size(), 1u) << "the oldest queued goes first";
    EXPECT_EQ(eng::Json::parse(m_http->pending.front().body)["replay"]["level"], 1);
}

TEST_F(BoardsClientTest, WithoutAServerNothingIsQueuedNorWritten) {
    // A null HTTP client means there is no server to send to, so `Submit` drops the run instead of
    // storing it.
    BoardsClient offline(nullptr, m_folder);
    offline.Submit(Run(1, 10));
    offline.Update();
    offline.SendBeforeQuit();
    EXPECT_TRUE(offline.IsOffline());
    EXPECT_TRUE(offline.Queue().All().empty());
    // The fixture's own client is open over this folder as well, so the check also shows that
    // opening a client does not create the boards folder.
    EXPECT_FALSE(fs::exists(m_folder / "boards"));
}

TEST_F(BoardsClientTest, BoardIdsFollowTheRunAndItsAssists) {
    Replay level = Run(4, 1);
    Replay endless = Run(1, 1);
    endless.endless = true;
    // The daily run is a copy of the endless one and has both marks. The date decides, so its
    // board is the daily one and not endless.
    Replay daily = endless;
    daily.daily = "2027-01-04";
    EXPECT_EQ(BoardsClient::BoardOf(level, "{}"), "level-4");
    EXPECT_EQ(BoardsClient::BoardOf(endless, "{}"), "endless");
    EXPECT_EQ(BoardsClient::BoardOf(daily, "{}"), "daily-2027-01-04");
    // The assists come from the JSON text in the second argument. One entry adds the assisted
    // prefix; an empty list counts as no assists.
    EXPECT_EQ(BoardsClient::BoardOf(level, R"({"assists":["slow"]})"), "assisted-level-4");
    EXPECT_EQ(BoardsClient::BoardOf(level, R"({"assists":[]})"), "level-4");
}

TEST_F(BoardsClientTest, AGhostRacesOnlyOnItsOwnClimbOfThisGame) {
    Replay level = Run(2, 100);
    level.version = "1.0.0";
    level.contentStamp = "c1";
    // A single sample is enough for the track to count as a ghost. The copy named `bare` replaces
    // it with an empty track to get the refusal.
    level.ghost.Add({0.0f, 1.0f});
    Replay daily = level;
    daily.endless = true;
    daily.daily = "2027-01-04";
    Replay bare = level;
    bare.ghost = GhostTrack();
    // The first member is a reference, so the rows point at the replays above, which must outlive
    // the table.
    const struct {
        const Replay& ghost;
        const char* board;
        const char* version;
        const char* reason; ///< "" when it may race
    } cases[] = {
        {level, "level-2", "1.0.0", ""},
        {level, "assisted-level-2", "1.0.0", ""},
        {daily, "daily-2027-01-04", "1.0.0", ""},
        {level, "level-3", "1.0.0", "another climb"},
        {daily, "daily-2027-01-05", "1.0.0", "another climb"},
        {level, "daily-2027-01-04", "1.0.0", "another climb"},
        {level, "level-2", "1.1.0", "another version"},
        {bare, "level-2", "1.0.0", "no ghost"},
        {daily, "endless", "1.0.0", "Endless climbs differ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        const std::string reason = BoardsClient::CheckRaceable(c.ghost, c.board, c.version, "c1").Message();
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(reason, "");
        } else {
            // The message may say more than the expected words, so they are searched for within
            // it.
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
}

TEST_F(BoardsClientTest, ABoardIsReadWithThePlayersRankAndNeighbours) {
    m_identity = {"p 1", "s1", ""};
    m_client->RequestBoard("daily-2027-01-04");
    ASSERT_EQ(m_http->pending.size(), 1u);
    // The player's id goes into the query with its space escaped as %20. It is what lets the
    // server add the player's own rank and neighbours.
    EXPECT_EQ(m_http->pending.front().path, "/v1/boards/daily-2027-01-04?top=10&player=p%201");
    int changes = 0;
    // The listener is added after the request, so the count covers the answer alone, which must
    // report one change.
    m_client->onChanged.AddListener([&changes] { ++changes; });
    m_http->Answer(
        200,
        R"({"board":"daily-2027-01-04","entries":[{"rank":1,"name":"Ann","score":500,"height":90,"run":"r1","ghost":true}],
        "you":{"rank":40,"score":100,"height":20},"neighbours":[{"rank":39,"name":"Bo","score":101,"height":21,"run":"r9","ghost":false}]})");
    EXPECT_EQ(changes, 1);
    const BoardsClient::Board* board = m_client->FindBoard("daily-2027-01-04");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->entries.size(), 1u);
    EXPECT_EQ(board->entries[0].name, "Ann");
    EXPECT_TRUE(board->entries[0].ghost);
    // The player's own row is optional, so it is tested before the rank is read through it.
    ASSERT_TRUE(board->you);
    EXPECT_EQ(board->you->rank, 40);
    ASSERT_EQ(board->neighbours.size(), 1u);
    EXPECT_EQ(board->neighbours[0].height, 21);
}

TEST_F(BoardsClientTest, ANameIsCheckedHereThenSentOnceThePlayerIsKnown) {
    std::string heard = "none";
    const auto listen = [&heard](eng::Check named) { heard = named.Message(); };
    // Two characters are too few. The listener hears so during the call itself, and no request is
    // made.
    m_client->ChooseName("ab", listen);
    EXPECT_EQ(heard, "A name has 3 to 16 characters");
    EXPECT_TRUE(m_http->pending.empty());
    // Before the server knows the player, the name is kept and goes with the first run.
    m_client->ChooseName("Zoë", listen);
    // An empty message means the name was accepted. Zoë passes the lower limit with 3 characters,
    // though its ë takes two bytes in UTF-8.
    EXPECT_EQ(heard, "");
    EXPECT_EQ(m_identity.name, "Zoë");
    // Setting the identity here stands for a first run having been answered. The client picks it
    // up through its hook, so the next name goes to the server at once.
    m_identity.player = "p1";
    m_identity.secret = "s1";
    m_client->ChooseName("Zoë 2", listen);
    ASSERT_EQ(m_http->pending.size(), 1u);
    EXPECT_EQ(m_http->pending.front().path, "/v1/players/p1/name");
    EXPECT_EQ(eng::Json::parse(m_http->pending.front().body),
              (eng::Json{{"secret", "s1"}, {"name", "Zoë 2"}}));
    m_http->Answer(422, R"({"error":"that name is taken"})");
    EXPECT_EQ(heard, "that name is taken");
    // The new name is not kept when the server refuses it, so the last accepted one stays.
    EXPECT_EQ(m_identity.name, "Zoë");
}

} // namespace
} // namespace Torvik::Aeloria
