/*
 * Sends recorded, altered and malformed runs to a test server over its HTTP routes and checks the
 * status, the JSON answer and what the boards show afterwards. Each test starts its own server, so
 * players, boards and spent rate limits do not carry over, while the recorded runs are shared and
 * are copied before any change. A first submission without a player creates one, and the id and
 * secret in its answer are what later requests use to act as that player. Accepted runs are played
 * back at once unless the limits say otherwise.
 */
#include "server/PlayerKeys.h"
#include "server/RunJudge.h"
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria::Server::Testing {
namespace {

const eng::Json& LevelRun() {
    const eng::Json& run = RecordedRuns::Level1();
    // EXPECT is used because ASSERT cannot leave a function that returns a value. Tests that go on
    // to index the run check it again themselves.
    EXPECT_TRUE(run.is_object()) << "the autopilot's level-1 run was not recorded";
    return run;
}

bool Mentions(const eng::Json& body, const std::string& text) {
    // Confirms the shape before reading, so an answer without an error counts as no mention. An
    // empty `text` is found in any error message.
    return body.is_object() && body.contains("error") &&
           body["error"].get<std::string>().find(text) != std::string::npos;
}

TEST(ScoreApi, AGoodRunIsVerifiedWithThePlaybacksScoreAndRanked) {
    TestServer server;
    const eng::Json& replay = LevelRun();
    ASSERT_TRUE(replay.is_object());
    // The null player and null secret ask the server to create a player, named "Ann" here.
    const TestServer::Answer submitted = server.Submit(replay, nullptr, nullptr, "Ann");
    ASSERT_EQ(submitted.status, 200) << submitted.text;
    const eng::Json& run = submitted.body;
    EXPECT_EQ(run["state"], "verified");
    EXPECT_EQ(run["board"], "level-1");
    // The expected score comes from the recording, so this holds only if the server's playback
    // arrives at the same number.
    EXPECT_EQ(run["score"], replay["score"]);
    EXPECT_EQ(run["rank"], 1);
    // A new player's secret: 256 bits, answered once.
    EXPECT_EQ(run["secret"].get<std::string>().size(), 64u);
    EXPECT_FALSE(server.Send("GET", "/v1/runs/" + run["run"].get<std::string>()).body.contains("secret"));

    // Naming the player adds that player's own place and neighbours to the answer. With a single
    // entry on the board, the neighbours are just the player.
    const TestServer::Answer board =
        server.Send("GET", "/v1/boards/level-1?top=10&player=" + run["player"].get<std::string>());
    ASSERT_EQ(board.status, 200) << board.text;
    ASSERT_EQ(board.body["entries"].size(), 1u);
    EXPECT_EQ(board.body["entries"][0]["name"], "Ann");
    EXPECT_EQ(board.body["entries"][0]["score"], replay["score"]);
    EXPECT_EQ(board.body["entries"][0]["ghost"], true);
    EXPECT_EQ(board.body["you"]["rank"], 1);
    EXPECT_EQ(board.body["neighbours"].size(), 1u);

    // The top entry's ghost is the replay as submitted.
    const TestServer::Answer ghost =
        server.Send("GET", "/v1/runs/" + run["run"].get<std::string>() + "/ghost");
    ASSERT_EQ(ghost.status, 200);
    // Compares parsed JSON values, so differences in spacing would not matter.
    EXPECT_EQ(ghost.body, replay);
    EXPECT_EQ(server.Send("GET", "/v1/health").body["content"], SharedVerifier().ContentStamp());
}

TEST(ScoreApi, ARunWithAnAssistGoesToTheAssistedBoard) {
    TestServer server;
    eng::Json replay = LevelRun();
    // Only this field differs from the run that goes to the ordinary board in the test above, so
    // it alone decides the board.
    replay["assists"] = eng::Json::array({"steering"});
    const TestServer::Answer submitted = server.Submit(replay);
    ASSERT_EQ(submitted.status, 200) << submitted.text;
    EXPECT_EQ(submitted.body["board"], "assisted-level-1");
    // Both boards are read, because a run entered on the two of them would otherwise go unnoticed.
    EXPECT_EQ(server.Send("GET", "/v1/boards/level-1").body["entries"].size(), 0u);
    EXPECT_EQ(server.Send("GET", "/v1/boards/assisted-level-1").body["entries"].size(), 1u);
}

TEST(ScoreApi, ADailyClimbIsRankedByTheHeightItsPlaybackReached) {
    TestServer server;
    const eng::Json& replay = RecordedRuns::Daily();
    ASSERT_TRUE(replay.is_object());
    const TestServer::Answer submitted = server.Submit(replay);
    ASSERT_EQ(submitted.status, 200) << submitted.text;
    EXPECT_EQ(submitted.body["board"], std::string("daily-") + kToday);
    EXPECT_EQ(submitted.body["height"], replay["height"]);
    // Without this, a playback that never left the ground would pass if the recording also claimed
    // 0.
    EXPECT_GT(submitted.body["height"].get<int>(), 0);
}

TEST(ScoreApi, ARunWhoseInputIsNoPersonsIsPutToReviewAndNotRanked) {
    TestServer server;
    const eng::Json& replay = RecordedRuns::Machine();
    ASSERT_TRUE(replay.is_object()) << "the scripted run was not recorded";
    const TestServer::Answer submitted = server.Submit(replay);
    // Accepted with 200 even though it is not ranked: the request was sound, and only the run's
    // state shows the doubt about its input.
    ASSERT_EQ(submitted.status, 200) << submitted.text;
    EXPECT_EQ(submitted.body["state"], "review");
    // The same wording that InputScreenTest expects for too many presses, here carried through to
    // the answer.
    EXPECT_NE(submitted.body["reason"].get<std::string>().find("presses within one second"),
              std::string::npos);
    EXPECT_FALSE(submitted.body.contains("rank"));
    EXPECT_EQ(server.Send("GET", "/v1/boards/level-1").body["entries"].size(), 0u);
}

TEST(ScoreApi, ForgedRunsAreRefusedWithTheReasonAndNeverRanked) {
    const eng::Json& replay = LevelRun();
    ASSERT_TRUE(replay.is_object());
    // Kept as text so that one case can cut it in half.
    const std::string good = eng::Json{{"player", nullptr}, {"replay", replay}}.dump();
    struct Case {
        const char* what;
        std::string body;
        // 400 is for a body that cannot be used as a request: not JSON, nested too deeply, or with
        // a replay that is not an object. 422 is for a replay that was read but is refused for
        // what it contains.
        int status;
        // Part of the expected error. An empty one accepts any error message, as for the shortened
        // frame count.
        const char* reason;
    };
    // Applies one edit to a fresh copy and returns the request body as text, so the cases cannot
    // affect each other or the shared recording.
    const auto forged = [&](auto edit) {
        eng::Json copy = replay;
        edit(copy);
        return eng::Json{{"player", nullptr}, {"replay", copy}}.dump();
    };
    eng::Json daily = RecordedRuns::Daily();
    ASSERT_TRUE(daily.is_object());
    const std::string yesterday = "2027-01-03";
    const Case cases[] = {
        {"the claimed score raised", forged([](eng::Json& r) {
             // The score appears both at the top level and inside a note. Raising both keeps the
             // claims consistent with each other, so they can be refuted only by playing the run.
             r["score"] = r["score"].get<int>() + 500;
             r["notes"][1][2]["score"] = r["score"];
         }),
         422, "does not hold"},
        {"the input edited so the ghost no longer matches", forged([](eng::Json& r) {
             // Drops the four pointer events at positions 2 to 5 and leaves the claims as they
             // were, so the playback takes another course than the one recorded.
             r["pointers"].erase(r["pointers"].begin() + 2, r["pointers"].begin() + 6);
         }),
         422, "does not hold"},
        {"another version", forged([](eng::Json& r) { r["version"] = "0.9.0"; }), 422, "0.9.0"},
        {"other content", forged([](eng::Json& r) { r["content"] = "0123456789abcdef"; }), 422, "content"},
        {"another layout for the level", forged([](eng::Json& r) { r["layoutSeed"] = 12345; }), 422,
         "layout"},
        {"another day's seed for a daily climb",
         [&] {
             eng::Json copy = daily;
             // Changes only the date, so the seed still belongs to the day of the recording and
             // does not fit the day claimed.
             copy["daily"] = yesterday;
             return eng::Json{{"replay", copy}}.dump();
         }(),
         422, "daily climb of 2027-01-03"},
        {"a daily climb of a day long past",
         [&] {
             eng::Json copy = daily;
             // Too old to be accepted at all, so the expected reason is the age of the day and not
             // its seed.
             copy["daily"] = "2026-12-01";
             return eng::Json{{"replay", copy}}.dump();
         }(),
         422, "no longer"},
        {"the body cut short", good.substr(0, good.size() / 2), 400, "not JSON"},
        {"the replay cut short (its fields)", forged([](eng::Json& r) { r.erase("pointers"); }), 422,
         "pointers"},
        {"the replay's frames cut short",
         forged([](eng::Json& r) { r["frames"] = r["frames"].get<int>() / 2; }), 422, ""},
        {"nested a thousand deep", std::string(1000, '[') + std::string(1000, ']'), 400, "nested"},
        {"a replay nested deep inside",
         R"({"replay": {"notes": )" + std::string(200, '[') + std::string(200, ']') + "}}", 400, "nested"},
        {"two hours and more of frames", forged([](eng::Json& r) {
             // At 60 frames a second 500000 frames last about 2 hours 19 minutes. The note and the
             // tilt are stretched along with the total, so the length is the only thing to object
             // to.
             r["frames"] = 500000;
             r["notes"][1][0] = 500000;
             r["tilt"][0][0] = 500000;
         }),
         422, "two hours"},
        {"the replay not an object", R"({"replay": "x"})", 400, "replay"},
    };
    // One server receives the whole table from one address, so its default limits have to allow
    // that many requests. Its boards are read once at the end to show that none of the runs was
    // entered.
    TestServer server;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const TestServer::Answer answer = server.Send("POST", "/v1/runs", test.body);
        EXPECT_EQ(answer.status, test.status) << answer.text;
        EXPECT_TRUE(Mentions(answer.body, test.reason)) << answer.text;
    }
    EXPECT_EQ(server.Send("GET", "/v1/boards/level-1").body["entries"].size(), 0u);
    EXPECT_EQ(server.Send("GET", std::string("/v1/boards/daily-") + kToday).body["entries"].size(), 0u);
}

TEST(ScoreApi, ABodyPastTheLimitIsRefusedAsTooLarge) {
    ApiLimits limits;
    limits.maxBodyBytes = 64 * 1024;
    TestServer server(limits);
    for (const std::size_t size : {limits.maxBodyBytes + 1, limits.maxBodyBytes * 4}) {
        SCOPED_TRACE(size);
        // The padding alone is already over the limit and the JSON around it adds a few bytes
        // more. The body is well formed, so its size is the only reason to refuse it.
        const std::string body = R"({"replay": {"pad": ")" + std::string(size, 'a') + "\"}}";
        const TestServer::Answer answer = server.Send("POST", "/v1/runs", body);
        // A status of its own, distinct from the 400 and 422 given for bad content.
        EXPECT_EQ(answer.status, 413);
        EXPECT_TRUE(answer.body.contains("error")) << answer.text;
    }
}

TEST(ScoreApi, TheSameRunTwiceIsAConflictWhateverItClaimsOrWhoSendsIt) {
    TestServer server;
    const eng::Json& replay = LevelRun();
    const TestServer::Answer first = server.Submit(replay);
    ASSERT_EQ(first.status, 200) << first.text;
    // Sent with the right player and secret, so the conflict is about the run and not about who
    // sends it.
    EXPECT_EQ(server.Submit(replay, first.body["player"], first.body["secret"]).status, 409);
    // Someone who fetched the ghost and sends it as their own.
    const TestServer::Answer ghost =
        server.Send("GET", "/v1/runs/" + first.body["run"].get<std::string>() + "/ghost");
    EXPECT_EQ(server.Submit(ghost.body).status, 409);
    // The same input with other claims and its keys in another order.
    eng::Json reordered = eng::Json::object();
    // A false claim, set first and kept by the loop below, which copies everything except the real
    // score.
    reordered["score"] = 1;
    for (const auto& [key, value] : replay.items()) {
        if (key != "score") {
            reordered[key] = value;
        }
    }
    // 409 and not 422: the run is recognised by its input before the false score is judged.
    EXPECT_EQ(server.Submit(reordered).status, 409);
}

TEST(ScoreApi, FloodingIsRateLimitedPerPlayerAndPerAddress) {
    ApiLimits limits;
    // A bucket of 3 requests that regains one every 60 seconds. The address gets 8 at the same
    // pace.
    limits.perPlayer = {3.0, 1.0 / 60.0};
    limits.perAddress = {8.0, 1.0 / 60.0};
    TestServer server(limits);
    const TestServer::Answer first = server.Submit(LevelRun());
    ASSERT_EQ(first.status, 200) << first.text;
    const eng::Json player = first.body["player"];
    const eng::Json secret = first.body["secret"];
    // An empty replay is refused with 422 once it is past the limits, so the status shows whether
    // a request was let through.
    const eng::Json junk = eng::Json::object();
    std::vector<int> statuses;
    for (int attempt = 0; attempt < 4; ++attempt) {
        statuses.push_back(server.Submit(junk, player, secret).status);
    }
    // Three attempts empty the player's bucket and the fourth is stopped. The submission that
    // created the player was not charged to it.
    EXPECT_EQ(statuses, (std::vector<int>{422, 422, 422, 429}));
    const TestServer::Answer limited = server.Submit(junk, player, secret);
    EXPECT_EQ(limited.status, 429);
    // The bucket is empty and refills at 1/60 a second, so the next request is 60 seconds away.
    EXPECT_EQ(limited.retryAfter, "60");
    // Others from the same address still get through until the address's own bucket is empty.
    EXPECT_EQ(server.Submit(junk).status, 422);
    // The eighth request from this address and the last its bucket allows: the first run, four
    // attempts, the limited one and two from others. Requests stopped by the player's limit are
    // counted too.
    EXPECT_EQ(server.Submit(junk).status, 422);
    EXPECT_EQ(server.Submit(junk).status, 429);
    // A minute later a token has come back.
    server.SetNow(NoonOf(kToday) + 61.0);
    // Needs a token from both buckets. 61 seconds at 1/60 a second bring back just over one in
    // each.
    EXPECT_EQ(server.Submit(junk, player, secret).status, 422);
}

TEST(ScoreApi, BehindAProxyEachForwardedAddressHasItsOwnLimit) {
    ApiLimits limits;
    // A single request empties the bucket, so the second one shows at once whether it was charged
    // to the same address.
    limits.perAddress = {1.0, 1.0 / 60.0};
    const eng::Json junk = eng::Json::object();
    for (const bool behindProxy : {false, true}) {
        SCOPED_TRACE(behindProxy ? "behind a proxy" : "facing the players");
        // Made anew for each pass, so both start with full buckets.
        TestServer server(limits, behindProxy);
        server.forwardedFor = "203.0.113.7, 198.51.100.1";
        EXPECT_EQ(server.Submit(junk).status, 422);
        server.forwardedFor = "198.51.100.2";
        // Without a proxy the header is anyone's to write, and the loopback address has spent its token.
        EXPECT_EQ(server.Submit(junk).status, behindProxy ? 422 : 429);
        // Refused either way: behind a proxy the second forwarded address has now spent its only
        // token, and otherwise the shared address is still out of them.
        EXPECT_EQ(server.Submit(junk).status, 429);
    }
}

TEST(ScoreApi, AWrongSecretIsRefusedAndChangesNothing) {
    TestServer server;
    const TestServer::Answer first = server.Submit(LevelRun(), nullptr, nullptr, "Ann");
    ASSERT_EQ(first.status, 200) << first.text;
    const std::string player = first.body["player"];
    // A genuine secret in form, only not this player's, so it is refused by comparison and not for
    // its shape.
    const std::string wrong = PlayerKeys::NewSecret();
    // Uses a second recording, because sending the first one again could be answered with 409 as a
    // duplicate.
    EXPECT_EQ(server.Submit(RecordedRuns::Level1Again(), player, wrong).status, 401);
    const TestServer::Answer stranger = server.Submit(RecordedRuns::Level1Again(), "nobody", wrong);
    EXPECT_EQ(stranger.status, 401);
    // The message tells a sender with an unknown id that a new player is made by sending null.
    EXPECT_TRUE(Mentions(stranger.body, "null player")) << stranger.text;
    EXPECT_EQ(server
                  .Send("PUT", "/v1/players/" + player + "/name",
                        eng::Json{{"secret", wrong}, {"name", "Eve"}}.dump())
                  .status,
              401);
    // Renaming an unknown player gives 404, whereas submitting a run as one gives 401.
    EXPECT_EQ(
        server.Send("PUT", "/v1/players/nobody/name", eng::Json{{"secret", wrong}, {"name", "Eve"}}.dump())
            .status,
        404);
    // The name has to be read back, since a refusal alone would not prove that "Eve" was never
    // stored.
    EXPECT_EQ(server.Send("GET", "/v1/boards/level-1").body["entries"][0]["name"], "Ann");
}

TEST(ScoreApi, NamesThatLookLikeSqlAreStoredVerbatimOrRefusedNeverRun) {
    TestServer server;
    const TestServer::Answer first = server.Submit(LevelRun());
    ASSERT_EQ(first.status, 200) << first.text;
    const std::string path = "/v1/players/" + first.body["player"].get<std::string>() + "/name";
    // Sends the correct secret each time, so a refusal can only come from the name.
    const auto rename = [&](const std::string& name) {
        return server.Send("PUT", path, eng::Json{{"secret", first.body["secret"]}, {"name", name}}.dump());
    };
    // Refused for their punctuation, by the same rule on names that DisplayNameTest checks.
    EXPECT_EQ(rename("Robert'); DROP TABLE runs;--").status, 422);
    EXPECT_EQ(rename("x' OR '1'='1").status, 422);
    // Made of letters, digits and spaces and at most 16 characters long, so these are valid names
    // and must come back exactly as sent.
    for (const std::string name : {"DROP TABLE runs", "1 OR 1", "SELECT name"}) {
        SCOPED_TRACE(name);
        const TestServer::Answer renamed = rename(name);
        ASSERT_EQ(renamed.status, 200) << renamed.text;
        EXPECT_EQ(renamed.body["name"], name);
        const TestServer::Answer board = server.Send("GET", "/v1/boards/level-1");
        ASSERT_EQ(board.body["entries"].size(), 1u) << board.text;
        EXPECT_EQ(board.body["entries"][0]["name"], name);
    }
    // The run can still be read after all the renames, so its record has survived them.
    EXPECT_EQ(server.Send("GET", "/v1/runs/" + first.body["run"].get<std::string>()).status, 200);
}

TEST(ScoreApi, QueuedRunsWaitUntilAWorkerPlaysThemBack) {
    ApiLimits limits;
    limits.verifyAtOnce = false;
    TestServer server(limits);
    const TestServer::Answer submitted = server.Submit(LevelRun());
    // 202 says that the run was taken but not judged yet, which is why the answer carries no
    // score.
    ASSERT_EQ(submitted.status, 202) << submitted.text;
    EXPECT_EQ(submitted.body["state"], "waiting");
    EXPECT_FALSE(submitted.body.contains("score"));
    const std::string path = "/v1/runs/" + submitted.body["run"].get<std::string>();
    EXPECT_EQ(server.Send("GET", path).body["state"], "waiting");

    // Uses the same verifier and the same fixed day as the other tests, so the result does not
    // depend on the real clock.
    const RunJudge judge(SharedVerifier(), [] { return NoonOf(kToday); });
    // Taken from the server's own stores, so the judge finds the queued run and the server sees
    // the verdict.
    StorePool::Lease store = server.Stores().Take();
    // True means that a run was taken from the queue and judged. The second call returns false
    // because only one was waiting.
    EXPECT_TRUE(judge.JudgeNext(*store));
    EXPECT_FALSE(judge.JudgeNext(*store));
    const TestServer::Answer verified = server.Send("GET", path);
    EXPECT_EQ(verified.body["state"], "verified");
    EXPECT_EQ(verified.body["score"], LevelRun()["score"]);
}

TEST(ScoreApi, UnknownAddressesAndBadQueriesAreAnsweredInJson) {
    TestServer server;
    // An address that names nothing gives 404, and that includes level 0 and a daily board for a
    // day February does not have. A real board asked for with an unusable `top` gives 400.
    const std::pair<std::string, int> cases[] = {
        {"/v1/nothing", 404},
        {"/v1/runs/none", 404},
        {"/v1/runs/none/ghost", 404},
        {"/v1/boards/level-0", 404},
        {"/v1/boards/daily-2027-02-30", 404},
        {"/v1/boards/level-1?top=0", 400},
        {"/v1/boards/level-1?top=x", 400},
    };
    for (const auto& [path, status] : cases) {
        SCOPED_TRACE(path);
        const TestServer::Answer answer = server.Send("GET", path);
        EXPECT_EQ(answer.status, status);
        // Errors keep the same JSON shape throughout, so a client can read "error" without first
        // looking at which status it got.
        EXPECT_TRUE(answer.body.contains("error")) << answer.text;
    }
}

} // namespace
} // namespace Torvik::Aeloria::Server::Testing
