/*
 * Checks the journal as a bounded record of plays, using capacities of two and three so that a few
 * plays are enough to push old ones out.
 */
#include "engine/audio/AudioJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// Walks the journal with its own iterators, so the comparisons also cover the order of iteration.
std::vector<std::string> ClipsOf(const AudioJournal& journal) {
    std::vector<std::string> clips;
    for (const AudioPlay& play : journal) {
        clips.push_back(play.clip);
    }
    return clips;
}

// The ring keeps the newest plays, oldest first, however often it has gone round.
TEST(AudioJournal, KeepsTheNewestPlaysOldestFirst) {
    struct Case {
        int plays;
        std::vector<std::string> kept;
    };
    for (const Case& c : std::vector<Case>{{0, {}},
                                           {2, {"p0", "p1"}},
                                           {3, {"p0", "p1", "p2"}},
                                           {4, {"p1", "p2", "p3"}},
                                           {8, {"p5", "p6", "p7"}}}) {
        AudioJournal journal(3);
        for (int i = 0; i < c.plays; ++i) {
            // Odd plays loop and even ones do not, which shows that the flag stays with its clip:
            // after 4 plays the newest is p3, and it loops.
            journal.Add("p" + std::to_string(i), 0.5f, i % 2 == 1);
        }
        EXPECT_EQ(ClipsOf(journal), c.kept) << c.plays << " plays";
        ASSERT_EQ(journal.size(), c.kept.size());
        // An empty journal has no first or last play to read.
        if (!c.kept.empty()) {
            EXPECT_EQ(journal.back().clip, c.kept.back());
            EXPECT_EQ(journal.back().loop, (c.plays - 1) % 2 == 1);
            EXPECT_EQ(journal[0].clip, c.kept.front());
        }
    }
}

TEST(AudioJournal, ClearingStartsAfresh) {
    AudioJournal journal(2);
    for (const char* clip : {"a", "b", "c"}) {
        journal.Add(clip, 1.0f, false);
    }
    // Cleared after three plays into two places, so the fresh start is tested on a journal that
    // has already dropped one.
    journal.clear();
    EXPECT_TRUE(journal.empty());
    journal.Add("d", 0.25f, true);
    EXPECT_EQ(ClipsOf(journal), std::vector<std::string>{"d"});
    EXPECT_FLOAT_EQ(journal.back().volume, 0.25f);
}

} // namespace
} // namespace eng
