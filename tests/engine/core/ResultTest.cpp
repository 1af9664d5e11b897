/*
 * Checks how failures are carried and worded: an Error joins its parts into one message, a Result
 * holds a value or an Error, and a Check holds success or an Error. Callers test for success
 * first, then read the value or pass the failure on, with Within adding the file's name on the
 * way.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace eng {
namespace {

TEST(Error, JoinsTheFileTheEntryAndTheReasonThatApply) {
    // An empty part drops out together with its ": ", so no message starts with a separator or has
    // a doubled one. The two-part form takes a place and a reason.
    const struct {
        Error error;
        const char* message;
    } cases[] = {
        {Error("config/quests.json", "quest 3", "\"bonus\" is missing"),
         "config/quests.json: quest 3: \"bonus\" is missing"},
        {Error("config/quests.json", "", "the file is missing"), "config/quests.json: the file is missing"},
        {Error("", "", "not JSON"), "not JSON"},
        {Error(std::string("flow.jsonl:3"), std::string_view("unknown field 'wiat'")),
         "flow.jsonl:3: unknown field 'wiat'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.Message(), c.message);
    }
}

TEST(Result, HoldsAValueOrTheErrorThatSaysWhyNot) {
    const Result<int> read = 7;
    // ASSERT, because the value is dereferenced next.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, 7);
    EXPECT_EQ(read.Message(), "");
    EXPECT_EQ(read.ValueOr(1), 7);

    const Result<int> refused = Error("levels.json", "levels[2]", "should be a file name");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Message(), "levels.json: levels[2]: should be a file name");
    EXPECT_EQ(refused.ValueOr(1), 1);

    // A value that moves only is handed on, not copied.
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(3);
    // Value() is called on an rvalue so that the pointer can be moved out; a unique_ptr cannot be
    // copied.
    const std::unique_ptr<int> taken = std::move(owned).Value();
    EXPECT_EQ(*taken, 3);
}

TEST(Result, WithinPutsTheFileInFrontOfAFailureOnly) {
    EXPECT_EQ(Result<int>(Error("line 2", "no action")).Within("flow.jsonl").Message(),
              "flow.jsonl: line 2: no action");
    EXPECT_EQ(*Result<int>(4).Within("flow.jsonl"), 4);
    // An empty file name adds nothing, not even the separator.
    EXPECT_EQ(Check(Error("no action")).Within("").Message(), "no action");
    EXPECT_TRUE(Check().Within("flow.jsonl"));
}

TEST(Check, PassesOrFailsWithTheReasonAndHandsItOn) {
    // A Check made without an Error has passed.
    const Check passed;
    EXPECT_TRUE(passed);
    EXPECT_EQ(passed.Message(), "");

    const Check failed = Error("sounds.json", "jump", "\"file\" should be a string");
    EXPECT_FALSE(failed);
    // The error moves from a Check, which has no value, into a Result of another type with its
    // message unchanged, so a function returning a Result can pass on a failed Check.
    const Result<std::string> handedOn = failed.TakeError();
    EXPECT_FALSE(handedOn);
    EXPECT_EQ(handedOn.Message(), "sounds.json: jump: \"file\" should be a string");
    // A failure whose parts were all empty is still a failure.
    EXPECT_FALSE(Check(Error()));
}

} // namespace
} // namespace eng
