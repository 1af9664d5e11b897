/*
 * Runs the boards screen with and without a server and checks which boards it requests and what it
 * shows. A loopback HTTP server in the test process answers with fixed JSON and notes the name of
 * each board asked for. The scripted taps therefore show up twice: as text copied from the live
 * game and as the ordered list of requests.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/World.h"
#include "engine/ui/UIText.h"
#include "tests/engine/platform/LoopbackResponder.h"

#include <mutex>

namespace Torvik::Aeloria::test {
namespace {

using BoardsFlowTest = FlowFixture;

// Next and Previous lead from level 1 to level 2 and back, so the race button tapped afterwards
// belongs to the third answer, for level 1.
constexpr const char* kOpenBoardsAndRace = R"({"waitFor": "BoardsButton"}
{"tap": "BoardsButton"}
{"waitFor": "BoardsDialog"}
{"wait": 0.6}
{"tap": "BoardsNext"}
{"wait": 0.4}
{"tap": "BoardsPrevious"}
{"waitFor": "BoardRace0", "timeout": 3}
{"tap": "BoardRace0"}
{"wait": 0.6}
{"quit": true})";

/// The boards the game asks for, answered with `board` (a board's JSON) each time.
struct BoardRequests {
    // The server runs its handlers on threads of its own while the test reads the list from
    // another, so seen is touched only under this lock.
    std::mutex mutex;
    std::vector<std::string> seen;

    void ServeOn(eng::testing::LoopbackResponder& responder, std::string board) {
        // The group in the pattern captures the rest of the path: a request for /v1/boards/level-2
        // is noted as level-2.
        responder.server.Get(R"(/v1/boards/(.+))", [this, board = std::move(board)](
                                                       const httplib::Request& request, httplib::Response& response) {
            {
                const std::lock_guard lock(mutex);
                seen.push_back(request.matches[1].str());
            }
            response.set_content(board, "application/json");
        });
    }
    std::vector<std::string> Seen() {
        // Returns a copy, so the caller can compare it after the lock is released.
        const std::lock_guard lock(mutex);
        return seen;
    }
};

std::string TextOf(GameApp& game, const char* name) {
    eng::GameObject* object = game.GetWorld().FindObject(name);
    const eng::UIText* text = object ? object->GetComponent<eng::UIText>() : nullptr;
    return text ? text->text : "(none)";
}

TEST_F(BoardsFlowTest, WithoutAServerTheScreenSaysOfflineAndListsNothing) {
    std::string status;
    const FlowRun run = Play(R"({"waitFor": "BoardsButton"}
{"tap": "BoardsButton"}
{"waitFor": "BoardsDialog"}
{"wait": 0.3}
{"quit": true})",
                             [&status](GameApp& game) { status = TextOf(game, "BoardsStatus"); });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(status, "offline");
}

TEST_F(BoardsFlowTest, TheArrowsFetchEachBoardAndARaceTheServerCannotServeSaysWhy) {
    eng::testing::LoopbackResponder responder;
    BoardRequests boards;
    boards.ServeOn(
        responder,
        R"({"board":"x","entries":[{"rank":1,"name":"Ann","score":500,"height":0,"run":"r1","ghost":true}],"you":null,"neighbours":[]})");
    // The entry is listed with a ghost, so its race can be tapped, yet this route refuses it. The
    // error text in the answer has to appear in the status line after "No ghost: ".
    responder.server.Get("/v1/runs/r1/ghost", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content(R"({"error":"no ghost is kept for this run"})", "application/json");
    });
    ASSERT_TRUE(responder.Start());
    serverUrl = responder.Url();
    std::string status;
    std::string firstRow;
    const FlowRun run = Play(kOpenBoardsAndRace, [&](GameApp& game) {
        status = TextOf(game, "BoardsStatus");
        if (eng::GameObject* row = game.GetWorld().FindObject("BoardRow0")) {
            if (eng::Transform* label = row->GetTransform().FindChild("Label")) {
                firstRow = label->Owner().GetComponent<eng::UIText>()->text;
            }
        }
    });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(status, "No ghost: no ghost is kept for this run");
    EXPECT_EQ(firstRow, "1. Ann");
    // Going back to level 1 asks the server again instead of reusing the first answer.
    EXPECT_EQ(boards.Seen(), (std::vector<std::string>{"level-1", "level-2", "level-1"}));
}

TEST_F(BoardsFlowTest, TheAssistedToggleShowsTheSameClimbsAssistedBoardAndBack) {
    eng::testing::LoopbackResponder responder;
    BoardRequests boards;
    boards.ServeOn(responder, R"({"board":"x","entries":[],"you":null,"neighbours":[]})");
    ASSERT_TRUE(responder.Start());
    serverUrl = responder.Url();
    std::string title;
    const FlowRun run = Play(R"({"waitFor": "BoardsButton"}
{"tap": "BoardsButton"}
{"waitFor": "BoardsDialog"}
{"wait": 0.4}
{"tap": "BoardsAssisted"}
{"wait": 0.4}
{"tap": "BoardsNext"}
{"wait": 0.4}
{"tap": "BoardsAssisted"}
{"wait": 0.4}
{"quit": true})",
                             [&title](GameApp& game) { title = TextOf(game, "BoardsTitle"); });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(title, "Level 2");
    // The toggle keeps the level and the arrow keeps the toggle: level 1, its assisted board,
    // assisted level 2, then plain level 2.
    EXPECT_EQ(boards.Seen(), (std::vector<std::string>{"level-1", "assisted-level-1", "assisted-level-2", "level-2"}));
}

} // namespace
} // namespace Torvik::Aeloria::test
