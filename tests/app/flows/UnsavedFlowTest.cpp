#include "app/flows/FlowFixture.h"

namespace Torvik::Aeloria::test {
namespace {

using UnsavedFlowTest = FlowFixture;

TEST_F(UnsavedFlowTest, ARunWhoseSavesFailSaysSoOnceAndExitsNonZero) {
    // The data folder's place is taken by a regular file, so no save can be written (even by
    // root, whom permission bits would not stop).
    const std::filesystem::path blocker = dataDir;
    std::ofstream(blocker) << "not a folder";
    dataDir = blocker / "data";

    const FlowRun run = Play("{\"wait\": 0.5}\n{\"quit\": true}\n");

    EXPECT_EQ(run.exitCode, GameApp::kUnsavedExitCode);
    int reports = 0;
    for (const eng::Json& line : run.Events("log")) {
        if (line.value("message", "").find("Progress cannot be saved") != std::string::npos) {
            ++reports;
            EXPECT_EQ(line.value("level", ""), "error");
        }
    }
    EXPECT_EQ(reports, 1) << "the boot saves several times; one report says it";
    std::filesystem::remove(blocker);
}

} // namespace
} // namespace Torvik::Aeloria::test
