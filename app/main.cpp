#include "app/GameMain.h"
#include "engine/platform/QuitSignals.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace Torvik::Aeloria;
    // What the game prints never ends it: a closed standard output is a failed write, not a kill.
    eng::QuitSignals::IgnoreBrokenPipes();
    return GameMain::Run(std::vector<std::string>(argv + 1, argv + argc));
}
