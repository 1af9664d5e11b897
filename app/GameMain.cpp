#include "app/GameMain.h"

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/platform/Application.h"

#include <cstdio>
#include <exception>

namespace Torvik::Aeloria {

int GameMain::Run(const std::vector<std::string>& arguments, const BeforeRun& beforeRun) {
    // A fault in a frame is caught by the frame loop, which flushes the store and the trace; what
    // escapes the start has unwound the game, whose store wrote what it held as it closed.
#if defined(__EMSCRIPTEN__)
    // The page's loop leaves `main` by a JavaScript unwind that must pass untouched; the frames
    // are guarded by the loop itself.
    return RunGuarded(arguments, beforeRun);
#else
    try {
        return RunGuarded(arguments, beforeRun);
    } catch (const std::exception& fault) {
        return StopOnFault(fault.what());
    } catch (...) {
        return StopOnFault("an exception that is not a std::exception");
    }
#endif
}

int GameMain::RunGuarded(const std::vector<std::string>& arguments, const BeforeRun& beforeRun) {
    const CommandLineResult commandLine = CommandLine::Parse(arguments);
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
    if (beforeRun) {
        beforeRun(game);
    }
    return game.Run();
}

int GameMain::StopOnFault(const char* what) {
    std::fprintf(stderr, "aeloria: an unexpected fault stopped the game outside its frames: %s\n", what);
    return eng::Application::kFaultExitCode;
}

} // namespace Torvik::Aeloria
