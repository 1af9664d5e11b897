#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace Torvik::Aeloria;
    const CommandLineResult commandLine = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!commandLine.ShouldRun()) {
        std::fputs(commandLine.message.c_str(), commandLine.exitCode == 0 ? stdout : stderr);
        return commandLine.exitCode;
    }
    eng::Application application(commandLine.options.app);
    if (!application.Start()) {
        return 1;
    }
    DemoScene::Register(application.GetWorld());
    application.GetWorld().LoadSceneNow(DemoScene::kName);
    return application.Run();
}
