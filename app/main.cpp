#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/platform/QuitSignals.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace Torvik::Aeloria;
    // What the game prints never ends it: a closed standard output is a failed write, not a kill.
    eng::QuitSignals::IgnoreBrokenPipes();
    const CommandLineResult commandLine = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!commandLine.ShouldRun()) {
        std::fputs(commandLine.message.c_str(), commandLine.exitCode == 0 ? stdout : stderr);
        return commandLine.exitCode;
    }
    if (!commandLine.options.exportPath.empty() || !commandLine.options.importPath.empty()) {
        return GameApp::TransferProgress(commandLine.options);
    }
    GameApp game(commandLine.options);
    if (!game.Start()) {
        return game.StartExitCode();
    }
    return game.Run();
}
