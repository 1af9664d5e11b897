/*
 * Checks that the game's texts follow the language picked in the settings, or the one given for a
 * single start. Each test plays a script and, while the game still exists, copies label texts and
 * the saved choice into locals, which it compares once the run is over. The string table outlives
 * a game, so the fixture puts an empty one back after each test.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/StringTable.h"
#include "engine/core/Tr.h"
#include "engine/ui/UIText.h"
#include "framework/dialogs/DialogDB.h"
#include "game/data/GameData.h"

namespace Torvik::Aeloria::test {
namespace {

// Looks for the child under its named parent because a name such as Label need not be unique in
// the scene. Any missing link gives a marker text instead of a crash, so the failed comparison
// shows which object was absent.
std::string TextOf(GameApp& game, const std::string& parent, const std::string& name) {
    eng::GameObject* holder = game.GetWorld().FindObject(parent);
    eng::Transform* child = holder ? holder->GetTransform().FindChild(name) : nullptr;
    const eng::UIText* text = child ? child->Owner().GetComponent<eng::UIText>() : nullptr;
    return text ? text->text : "<missing " + parent + "/" + name + ">";
}

class LanguageFlowTest : public FlowFixture {
protected:
    // Without this, a test that runs later in the same process would start with the table of the
    // last language played here.
    void TearDown() override { eng::UseStringTable(eng::StringTable()); }
};

TEST_F(LanguageFlowTest, TheSettingsChoiceSpeaksAtOnceIsStoredAndOutlivesARestart) {
    // System, English, Español, Português, Français, Deutsch: the fifth tap.
    std::string script = R"({"waitFor": "LevelButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"wait": 0.6}
)";
    // Each tap moves one language on, from System to English with the first and to Deutsch with
    // the fifth. The settings open again after a change, so every round waits for the dialog and
    // lets it settle before the next tap.
    for (int tap = 0; tap < 5; ++tap) {
        script += R"({"tap": "SettingsLanguage"}
{"wait": 0.3}
{"waitFor": "SettingDialog"}
{"wait": 0.6}
)";
    }
    std::string chosen;
    std::string named;
    std::string play;
    std::string question;
    const FlowRun changed = Play(script + R"({"quit": true})", [&](GameApp& game) {
        chosen = GameData::Ins() ? GameData::Ins()->language : "<no save data>";
        named = TextOf(game, "SettingsLanguage", "LanguageName");
        play = TextOf(game, "LevelButton", "Label");
        // A dialog made after the change, from a template made before it.
        Veilbox::DialogDB* dialogs = Veilbox::DialogDB::Ins();
        Veilbox::Dialog* quit = dialogs ? dialogs->GetDialog(Veilbox::DialogType::QuitGame) : nullptr;
        const eng::UIText* message = quit ? quit->message.Get() : nullptr;
        question = message ? message->text : "<no quit dialog>";
    });
    ASSERT_EQ(changed.exitCode, 0);
    EXPECT_EQ(chosen, "de");
    EXPECT_EQ(named, "Deutsch") << "the settings open again, showing the choice";
    EXPECT_EQ(play, "SPIELEN") << "the menu is built again in the language";
    EXPECT_EQ(question, "Willst du das Spiel wirklich beenden?");

    // Same data folder and no language set in the fixture, so only the stored choice can make this
    // start German.
    const FlowRun restarted = Play(R"({"waitFor": "LevelButton"}
{"quit": true})",
                                   [&](GameApp& game) { play = TextOf(game, "LevelButton", "Label"); });
    ASSERT_EQ(restarted.exitCode, 0);
    EXPECT_EQ(play, "SPIELEN") << "the stored choice outweighs the headless English";
}

TEST_F(LanguageFlowTest, TheLanguageFlagSpeaksForOneStartAndStoresNothing) {
    // Has to be set before Play, which copies it into the options the game is built from.
    language = "fr";
    std::string play;
    std::string chosen;
    const FlowRun run = Play(R"({"waitFor": "LevelButton"}
{"quit": true})",
                             [&](GameApp& game) {
                                 play = TextOf(game, "LevelButton", "Label");
                                 chosen = GameData::Ins() ? GameData::Ins()->language : "<no save data>";
                             });
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(play, "JOUER");
    // The save data still holds the choice of a first launch although the labels are French.
    EXPECT_EQ(chosen, "System");
}

} // namespace
} // namespace Torvik::Aeloria::test
