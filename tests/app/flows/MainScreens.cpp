/*
 * Builds the list of screens as input scripts, each going from the boot to one screen and quitting
 * there. Short shared beginnings and two helpers supply the common steps, and the table joins them
 * with what is special to a screen. Scripts that go through the control choice need an empty data
 * folder, because a later launch no longer offers it.
 */
#include "app/flows/MainScreens.h"

namespace Torvik::Aeloria::test {

std::vector<FlowScreen> MainScreens() {
    const std::string open = R"({"waitFor": "LevelButton"}
{"wait": 1.2}
)";
    // The raw strings break off inside a JSON string, so the object names land between its quotes:
    // SettingsButton gives {"tap": "SettingsButton"}. The names are inserted unescaped and must
    // not contain quotes or backslashes.
    const auto dialogFrom = [&open](const char* button, const char* dialog) {
        return open + R"({"tap": ")" + button + R"("}
{"waitFor": ")" +
               dialog + R"("}
{"wait": 0.6}
{"quit": true})";
    };
    // Steered left into the dead zone until the dialog shows.
    const auto runUntil = [](const std::string& start, const char* dialog) {
        // The key stays down across the wait and is released only once the dialog is there. The 30
        // s timeout fits into the fixture's limit of 3600 frames, which is 60 s at 1/60 s each.
        return start + R"({"tap": "PlayButton"}
{"press": "LeftControl"}
{"waitFor": ")" +
               dialog + R"(", "timeout": 30}
{"release": "LeftControl"}
{"wait": 0.6}
{"quit": true})";
    };
    const std::string toEndlessPlay = open + R"({"tap": "EndlessButton"}
{"waitFor": "ChoseControlDialog"}
{"wait": 0.5}
{"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
)";
    // Only the completed level has a set-up, as its dialog is expected within 5 s and the goal
    // must be met at once for that; the others leave setUp empty.
    return {
        {"menu", open + R"({"quit": true})"},
        {"settings", dialogFrom("SettingsButton", "SettingDialog")},
        {"shop", dialogFrom("ShopButton", "CharacterShop")},
        {"quests", dialogFrom("QuestButton", "Quest")},
        {"rate", dialogFrom("RateButton", "RateDialog")},
        {"levels", dialogFrom("LevelButton", "LevelDialog")},
        {"control choice", kToControlChoice + R"({"quit": true})"},
        {"play button", kToPlayButton + R"({"quit": true})"},
        {"run", kToPlayButton + R"({"tap": "PlayButton"}
{"wait": 0.5}
{"quit": true})"},
        {"pause", kToPlayButton + R"({"tap": "PlayButton"}
{"wait": 0.5}
{"tap": "PauseButton"}
{"waitFor": "PauseDialog"}
{"wait": 0.6}
{"quit": true})"},
        {"game over", runUntil(kToPlayButton, "GameoverDialog")},
        {"level completed", kToPlayButton + R"({"tap": "PlayButton"}
{"waitFor": "LevelCompletedDialog", "timeout": 5}
{"wait": 0.6}
{"quit": true})",
         FlowFixture::GoalMetAtOnce},
        {"quit", open + R"({"key": "Back"}
{"waitFor": "QuitGameDialog"}
{"wait": 0.6}
{"quit": true})"},
        {"out of coins", open + R"({"tap": "ShopButton"}
{"waitFor": "CharacterShop"}
{"wait": 0.6}
{"tap": "ShopNext"}
{"wait": 0.8}
{"tap": "ShopBuy1"}
{"waitFor": "OutOfCoinDialog"}
{"wait": 0.6}
{"quit": true})"},
        // Long enough for the gift's reward to have come up.
        {"gift", open + R"({"tap": "GiftButton"}
{"waitFor": "PopupDialog"}
{"wait": 3.0}
{"quit": true})"},
        {"endless over", runUntil(toEndlessPlay, "GameoverDialog")},
    };
}

} // namespace Torvik::Aeloria::test
