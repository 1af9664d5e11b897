#pragma once

#include "engine/core/Component.h"

namespace Torvik::Aeloria {

/// The menu's boot: each time the menu scene starts it loads the save data (or initialises it on
/// the first launch), brings the roster, levels and quests up to date, applies the saved volumes,
/// starts the menu music, fills the menu's counters and hides the banner. While the menu shows,
/// the back key with no dialog in front asks whether to quit.
class FirstSceneController : public eng::Component {
protected:
    void Start() override;
    /// The back key.
    void Update() override;

private:
    static void Boot();
    static void FillMenuCounters();
    static bool BackKeyWentDown(const eng::World& world);
};

} // namespace Torvik::Aeloria
