// The store's behaviour on each back end: SQLite always, PostgreSQL when AELORIA_PG_URL names a
// database (scripts/server-pg-test.sh starts a throwaway one and runs these tests against it).

#include "server/ScoreStore.h"
#include "server/PostgresConnection.h"
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Torvik::Aeloria::Server::Testing {
namespace {

// Runs each test once per back end, named by the parameter. SetUp leaves `m_store` open on a
// database without earlier data, and further connections to the same database come from Open().
class ScoreStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            const char* url = std::getenv("AELORIA_PG_URL");
            // Skipping returns from SetUp and the test body does not run, but TearDown still does,
            // with `m_store` null and `m_folder` empty.
            if (!url || !*url) {
                GTEST_SKIP() << "AELORIA_PG_URL names no PostgreSQL database";
            }
            m_db = url;
            // Must come before Open(), or rows of the previous test would still be there.
            DropTables(m_db);
        } else {
            m_folder = TestFolder("store");
            fs::remove_all(m_folder);
            fs::create_directories(m_folder);
            m_db = (m_folder / "scores.sqlite").string();
        }
        m_store = Open();
    }
    void TearDown() override {
        // Closes the connection before the folder with its database file is removed.
        m_store.reset();
        // The folder is set for SQLite alone; on PostgreSQL the tables stay until the next SetUp
        // drops them.
        if (!m_folder.empty()) {
            fs::remove_all(m_folder);
        }
    }

    // Each call makes a separate store on the same database, which lets a test play two processes.
    // A failed open is recorded as a test failure and gives null.
    std::unique_ptr<ScoreStore> Open() const {
        auto opened = ScoreStore::Open(m_db);
        EXPECT_TRUE(opened) << opened.Message();
        return opened ? std::move(opened).Value() : nullptr;
    }

    /// Each test on PostgreSQL starts from a database without the store's tables.
    static void DropTables(const std::string& url);

    /// A player with one verified run on `board`.
    void Verified(const std::string& player, const std::string& run, const std::string& board, int score,
                  int height, std::int64_t at) {
        // Lets a test call this several times for one player, as for bob's three runs. The id
        // doubles as the display name, so Names() lists ids.
        if (!m_store->FindPlayer(player)) {
            m_store->AddPlayer({player, "hash", player, 0.0});
        }
        // The digest is built from the run id, because a second run with a known digest would be
        // turned down.
        ASSERT_TRUE(m_store->AddRun({run, player, "digest-" + run, board, "{\"replay\":2}", 0.0}));
        // The last field marks a daily board: true for "daily-2027-01-04", false for "level-1".
        RunOutcome outcome{run,    "verified", "", score,
                           height, 1,          at, board.find("daily-") != std::string::npos};
        m_store->FinishRun(outcome);
    }

    std::vector<std::string> Names(const std::string& board, int count = 100) const {
        std::vector<std::string> names;
        for (const BoardRow& row : m_store->Top(board, count)) {
            names.push_back(row.name);
        }
        return names;
    }

    // A connection URL on PostgreSQL, a file path on SQLite.
    std::string m_db;
    fs::path m_folder;
    std::unique_ptr<ScoreStore> m_store;
};

// Erases these tables, with all their rows, from whatever database the URL names, so it must be
// one that can be lost.
void ScoreStoreTest::DropTables(const std::string& url) {
    auto connection = PostgresConnection::Open(url);
    ASSERT_TRUE(connection) << connection.Message();
    (*connection)->Run("DROP TABLE IF EXISTS entries, runs, players, buckets, schema_version CASCADE", {});
}

TEST_P(ScoreStoreTest, BoardsRankEachPlayersBestWithTiesToTheEarlierRun) {
    // Ann and cat tie at 50. Cat's run is stored later but carries the earlier time, 50 against
    // 100, so cat ranks second and ann third: the time given decides, not the order of storing.
    Verified("ann", "a1", "level-1", 50, 0, 100);
    Verified("bob", "b1", "level-1", 70, 0, 200);
    Verified("cat", "c1", "level-1", 50, 0, 50);
    // A worse run and an equal one never replace a player's best.
    Verified("bob", "b2", "level-1", 60, 0, 300);
    Verified("bob", "b3", "level-1", 70, 0, 400);
    EXPECT_EQ(Names("level-1"), (std::vector<std::string>{"bob", "cat", "ann"}));
    EXPECT_EQ(m_store->Top("level-1", 1)[0].run, "b1");
    EXPECT_EQ(m_store->RankOf("b1"), 1);
    EXPECT_EQ(m_store->RankOf("a1"), 3);
    // A run that is not its player's entry ranks where it would stand among the other players.
    EXPECT_EQ(m_store->RankOf("b2"), 1);
    // Dan's 65 falls between bob's best of 70 and his b2 of 60. Bob's own best does not count
    // against b2, so only dan stands above it and it moves from 1 to 2, while ann moves from 3 to
    // 4.
    Verified("dan", "d1", "level-1", 65, 0, 500);
    EXPECT_EQ(m_store->RankOf("b2"), 2);
    EXPECT_EQ(m_store->RankOf("a1"), 4);
    const std::optional<BoardRow> ann = m_store->EntryOf("level-1", "ann");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->rank, 4);
    EXPECT_FALSE(m_store->EntryOf("level-2", "ann"));
    std::vector<std::int64_t> around;
    // One row either side of cat, who is now third, gives ranks 2 to 4.
    for (const BoardRow& row : m_store->Around("level-1", "cat", 3, 1)) {
        around.push_back(row.rank);
    }
    EXPECT_EQ(around, (std::vector<std::int64_t>{2, 3, 4}));
}

TEST_P(ScoreStoreTest, DailyBoardsRankByHeightThenScore) {
    // Bob has the lowest score but the greatest height, 80, and leads. Ann and cat share height
    // 40, so cat's 950 beats ann's 900 despite the later time.
    Verified("ann", "a1", "daily-2027-01-04", 900, 40, 1);
    Verified("bob", "b1", "daily-2027-01-04", 100, 80, 2);
    Verified("cat", "c1", "daily-2027-01-04", 950, 40, 3);
    EXPECT_EQ(Names("daily-2027-01-04"), (std::vector<std::string>{"bob", "cat", "ann"}));
}

TEST_P(ScoreStoreTest, OnlyTheTopEntriesKeepTheirReplays) {
    // Scores rise with the index, so each new run takes first place and pushes the others down.
    // The last two places go to p1 and p0, whose replays were within the limit when stored and
    // must be dropped later.
    for (int player = 0; player < ScoreStore::kGhostsKept + 2; ++player) {
        const std::string id = "p" + std::to_string(player);
        Verified(id, "r" + id, "endless", 100 + player, 0, player);
    }
    const std::vector<BoardRow> top = m_store->Top("endless", 100);
    ASSERT_EQ(top.size(), static_cast<std::size_t>(ScoreStore::kGhostsKept + 2));
    for (std::size_t index = 0; index < top.size(); ++index) {
        SCOPED_TRACE(index);
        const bool kept = index < static_cast<std::size_t>(ScoreStore::kGhostsKept);
        // The row's flag and the stored replay must agree, at every rank.
        EXPECT_EQ(top[index].ghost, kept);
        EXPECT_EQ(m_store->Ghost(top[index].run).has_value(), kept);
    }
}

TEST_P(ScoreStoreTest, RunsAreStoredOnceAndTakenByOneWorkerEach) {
    m_store->AddPlayer({"ann", "hash", "", 0.0});
    ASSERT_TRUE(m_store->AddRun({"r1", "ann", "same", "level-1", "one", 1.0}));
    // The id and replay differ from r1's, so it is the shared digest "same" that gets this run
    // refused.
    EXPECT_FALSE(m_store->AddRun({"r2", "ann", "same", "level-1", "two", 2.0}));
    ASSERT_TRUE(m_store->AddRun({"r3", "ann", "other", "level-1", "three", 3.0}));
    // A second connection, as a second worker process has.
    std::unique_ptr<ScoreStore> second = Open();
    // The arguments are the present time and the age in seconds at which a taken job counts as
    // stale. The oldest run goes first, and the second connection gets r3 because r1 is already
    // taken.
    const std::optional<Job> first = m_store->TakeJob(10.0, 300.0);
    const std::optional<Job> next = second->TakeJob(10.0, 300.0);
    ASSERT_TRUE(first && next);
    EXPECT_EQ(first->run, "r1");
    EXPECT_EQ(next->run, "r3");
    // Both jobs have been held for one second, far below the 300 allowed, so nothing is left to
    // take.
    EXPECT_FALSE(m_store->TakeJob(11.0, 300.0));
    // A worker that died leaves its job to another once it is stale.
    const std::optional<Job> retaken = second->TakeJob(400.0, 300.0);
    ASSERT_TRUE(retaken);
    // At 400 the jobs taken at 10 are 390 seconds old, past the limit of 300, and r1 is again the
    // first in line.
    EXPECT_EQ(retaken->replay, "one");
    m_store->FinishRun({"r1", "refused", "its ghost does not match", 0, 0, 1, 5, false});
    const std::optional<StoredRun> refused = m_store->FindRun("r1");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->state, "refused");
    EXPECT_EQ(refused->reason, "its ghost does not match");
    // A refused run keeps its state and reason for lookup but earns no place on the board.
    EXPECT_TRUE(m_store->Top("level-1", 10).empty());
}

TEST_P(ScoreStoreTest, ATokenBucketEmptiesAndRefillsAcrossConnections) {
    // A bucket holds 2 tokens and regains 0.5 a second. TakeToken gives 0 when it took a token,
    // otherwise the seconds to wait for the next one.
    const BucketRule rule{2.0, 0.5};
    std::unique_ptr<ScoreStore> second = Open();
    EXPECT_EQ(m_store->TakeToken("player:ann", rule, 100.0), 0.0);
    EXPECT_EQ(second->TakeToken("player:ann", rule, 100.0), 0.0);
    // The bucket is empty, and a whole token takes 1 / 0.5 = 2 seconds.
    EXPECT_DOUBLE_EQ(m_store->TakeToken("player:ann", rule, 100.0), 2.0);
    // After one second half a token is back, so one more second is needed. A refused call costs
    // nothing, which is why the call at 102 succeeds.
    EXPECT_DOUBLE_EQ(second->TakeToken("player:ann", rule, 101.0), 1.0);
    EXPECT_EQ(m_store->TakeToken("player:ann", rule, 102.0), 0.0);
    // Another key has its own bucket; a clock set back refills nothing.
    EXPECT_EQ(m_store->TakeToken("player:bob", rule, 102.0), 0.0);
    EXPECT_GT(m_store->TakeToken("player:ann", rule, 50.0), 0.0);
}

TEST_P(ScoreStoreTest, ValuesThatLookLikeSqlAreStoredVerbatim) {
    const std::string name = "'); DROP TABLE players; --";
    m_store->AddPlayer({"ann", "hash", name, 0.0});
    // Adds the parameter markers of PostgreSQL and SQLite, which must also be stored as plain
    // text.
    m_store->SetName("ann", name + " $1 ?");
    const std::optional<PlayerRecord> ann = m_store->FindPlayer("ann");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->name, name + " $1 ?");
    // Pasted into a query, this id would match every player; as a bound value it matches none.
    EXPECT_FALSE(m_store->FindPlayer("ann' OR '1'='1"));
}

TEST_P(ScoreStoreTest, ReopeningKeepsEverything) {
    Verified("ann", "a1", "level-2", 10, 0, 1);
    // The new store opens while the old one is still connected, and opening must leave existing
    // tables and rows alone.
    m_store = Open();
    ASSERT_TRUE(m_store);
    EXPECT_EQ(Names("level-2"), (std::vector<std::string>{"ann"}));
}

// SetUp compares these strings, and any value but "postgresql" runs on SQLite. They also become
// the test name suffixes, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BackEnds, ScoreStoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace Torvik::Aeloria::Server::Testing
