/*
 * Exercises a queue of board runs kept as numbered files in a folder, through adding, updating,
 * reloading, damage and eviction. Each test gets a folder of its own, adds replays built by
 * ReplayOf, and then looks at All, ReplayText and the files that PathOf names. A restart is played
 * by building another SubmissionQueue over the same folder and calling Load on it. An empty
 * Message from Add means the run was taken, so the tests compare it with "" to show the reason
 * when it was not.
 */
#include "game/boards/SubmissionQueue.h"

#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Torvik::Aeloria {
namespace {

namespace fs = std::filesystem;

class SubmissionQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's files. Clearing the folder first drops what a run that
        // ended before TearDown may have left under a reused id.
        m_folder =
            fs::temp_directory_path() / ("aeloria-queue-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // The score tells replays apart and the padding sets their size: the text is the padding plus
    // about twenty bytes of JSON around it.
    static std::string ReplayOf(int score, std::size_t padding = 0) {
        return "{\"score\":" + std::to_string(score) + ",\"pad\":\"" + std::string(padding, 'x') + "\"}";
    }

    fs::path m_folder;
};

TEST_F(SubmissionQueueTest, SubmissionsAndTheirStatesAreKeptAcrossRestartsInOrder) {
    {
        SubmissionQueue queue(m_folder);
        ASSERT_TRUE(queue.Load().empty());
        ASSERT_EQ(queue.Add("level-1", ReplayOf(10)).Message(), "");
        ASSERT_EQ(queue.Add("endless", ReplayOf(20)).Message(), "");
        // The edit is made on a copy and reaches the queue only through Update.
        BoardSubmission taken = queue.All()[0];
        taken.state = SubmissionState::Verified;
        taken.run = "r1";
        taken.rank = 12;
        queue.Update(taken, true);
    }
    SubmissionQueue reopened(m_folder);
    ASSERT_TRUE(reopened.Load().empty());
    ASSERT_EQ(reopened.All().size(), 2u);
    const BoardSubmission& first = reopened.All()[0];
    EXPECT_EQ(first.board, "level-1");
    EXPECT_EQ(first.StateText(), "verified: rank 12");
    // A taken run's replay has left its file; the unsent one keeps it byte for byte.
    EXPECT_FALSE(reopened.ReplayText(first.number));
    EXPECT_EQ(reopened.All()[1].board, "endless");
    EXPECT_EQ(reopened.All()[1].StateText(), "waiting");
    EXPECT_EQ(reopened.ReplayText(reopened.All()[1].number), ReplayOf(20));
    // Numbers go on from the highest kept, so a new run never takes an old one's place.
    ASSERT_EQ(reopened.Add("level-2", ReplayOf(30)).Message(), "");
    EXPECT_GT(reopened.All()[2].number, reopened.All()[1].number);
}

TEST_F(SubmissionQueueTest, DamagedFilesAreSetAsideWithAMessageAndTheRestRead) {
    {
        SubmissionQueue queue(m_folder);
        ASSERT_EQ(queue.Add("level-1", ReplayOf(1)).Message(), "");
        ASSERT_EQ(queue.Add("level-2", ReplayOf(2)).Message(), "");
        ASSERT_EQ(queue.Add("level-3", ReplayOf(3)).Message(), "");
        ASSERT_EQ(queue.Add("level-4", ReplayOf(4)).Message(), "");
    }
    SubmissionQueue queue(m_folder);
    // Three kinds of damage: JSON cut short, an unsent run without its replay, and a state name
    // the queue does not know. The numbers hold because a queue over an empty folder counts from
    // 1.
    const struct {
        std::uint64_t number;
        const char* text;
        const char* reason;
    } damage[] = {
        {1, "{\"board\":\"level-1\",\"sta", "parse error"},
        {2, R"({"board":"level-2","state":"queued","run":"","rank":0,"score":0,"height":0,"reason":""})",
         "holds no replay"},
        {3, R"({"board":"level-3","state":"lost","run":"","rank":0,"score":0,"height":0,"reason":""})",
         "missing or of the wrong type"},
    };
    for (const auto& d : damage) {
        ASSERT_TRUE(eng::AtomicFile::Write(queue.PathOf(d.number), d.text, false));
    }
    const std::vector<std::string> warnings = queue.Load();
    // The warnings have to come in the order of the numbers, since warnings[i] is matched with
    // damage[i].
    ASSERT_EQ(warnings.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(warnings[i].find(damage[i].reason), std::string::npos) << warnings[i];
        fs::path aside = queue.PathOf(damage[i].number);
        aside += ".damaged";
        EXPECT_TRUE(fs::exists(aside)) << aside;
    }
    ASSERT_EQ(queue.All().size(), 1u);
    EXPECT_EQ(queue.All()[0].board, "level-4");
    // Set aside once: the next start reads the one good file without a word.
    EXPECT_TRUE(SubmissionQueue(m_folder).Load().empty());
}

TEST_F(SubmissionQueueTest, PastTheCapsTheOldestSettledGoFirstThenTheOldestUnsent) {
    SubmissionQueue queue(m_folder);
    ASSERT_EQ(queue.Add("level-1", ReplayOf(1)).Message(), "");
    ASSERT_EQ(queue.Add("level-2", ReplayOf(2)).Message(), "");
    // Entry 2 is settled while the older entry 1 stays unsent, so dropping by age alone would
    // remove the wrong one.
    BoardSubmission settled = queue.All()[1];
    settled.state = SubmissionState::Refused;
    settled.run = "r2";
    settled.reason = "too fast";
    queue.Update(settled, true);
    // Two runs are queued already, so starting at 2 fills the queue to exactly kMaxSubmissions.
    for (std::size_t i = 2; i < SubmissionQueue::kMaxSubmissions; ++i) {
        ASSERT_EQ(queue.Add("endless", ReplayOf(static_cast<int>(i))).Message(), "");
    }
    ASSERT_EQ(queue.All().size(), SubmissionQueue::kMaxSubmissions);
    ASSERT_EQ(queue.Add("endless", ReplayOf(99)).Message(), "");
    ASSERT_EQ(queue.All().size(), SubmissionQueue::kMaxSubmissions);
    EXPECT_EQ(queue.All()[0].board, "level-1") << "the settled one goes before an unsent one";
    ASSERT_EQ(queue.Add("endless", ReplayOf(100)).Message(), "");
    EXPECT_NE(queue.All()[0].board, "level-1") << "then the oldest unsent";
    EXPECT_FALSE(fs::exists(queue.PathOf(1)));

    // Bytes: a few big replays push the oldest out; one over the whole cap is refused outright.
    const std::size_t big = SubmissionQueue::kMaxBytes / 3;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(queue.Add("level-5", ReplayOf(i, big)).Message(), "");
    }
    EXPECT_LE(queue.TotalBytes(), SubmissionQueue::kMaxBytes);
    EXPECT_EQ(queue.All().back().board, "level-5");
    // The padding alone is as large as the cap, so the JSON around it takes the replay over.
    const std::string refused = queue.Add("level-6", ReplayOf(0, SubmissionQueue::kMaxBytes)).Message();
    EXPECT_NE(refused.find("more than the queue keeps"), std::string::npos) << refused;
    EXPECT_EQ(queue.All().back().board, "level-5");
}

} // namespace
} // namespace Torvik::Aeloria
