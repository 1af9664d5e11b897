#pragma once

#include "app/flows/FlowFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvik::Aeloria::test {

/// One screen and the input script that reaches it from the boot and quits there.
struct FlowScreen {
    const char* what;
    std::string script;
    /// Run on the game before the script (null for none), as `FlowFixture::Play` takes it.
    std::function<void(GameApp&)> setUp = {};
};

/// The screens a check of every screen walks through (touch targets, texts that fit): the menu,
/// each dialog it opens, the control choice, a run, its pause and each way it ends.
std::vector<FlowScreen> MainScreens();

} // namespace Torvik::Aeloria::test
