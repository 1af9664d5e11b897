/*
 * Measures the texts on the game's screens against the boxes they are laid out in, once for each
 * language. A test writes a script that taps its way to a screen, Play runs the game with it, and
 * a callback looks at the live world while that screen shows. The callback builds its own texture
 * cache and renderer, since the game draws nothing in these runs. Misfits are gathered as strings,
 * so one run reports them all instead of stopping at the first. A second test measures the
 * languages' own names on the settings button.
 */
#include "app/flows/FlowFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/LanguageCodes.h"
#include "engine/core/StringTable.h"
#include "engine/core/Tr.h"
#include "engine/platform/LanguageFonts.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/system/FileReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/data/LanguageChoice.h"

#include <functional>

namespace Torvik::Aeloria::test {
namespace {

/// Half a px either way is rounding, not a text that does not fit.
constexpr float kSlack = 1.0f;

// False for a file that cannot be read, one that does not parse and one with no entries. A read
// error is carried over into the table's result, so a single test at the end covers all three.
bool HasTexts(const std::string& code) {
    const eng::Result<std::string> text =
        eng::FileReader::ReadText(std::filesystem::path(AELORIA_CONTENT_DIR) / "lang" / (code + ".json"));
    const eng::Result<eng::StringTable> table =
        text ? eng::StringTable::Parse(*text, code) : text.TakeError();
    return table && !table->IsEmpty();
}

/// Every screen of the tour that has texts, in one language at the text scale 1.0: no text may
/// reach past the rectangle it is laid out in.
class TextFitTest : public FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // The string table is global to the process, so the language set for this test would otherwise
    // still be in use in the next one.
    void TearDown() override { eng::UseStringTable(eng::StringTable()); }

    /// "name: "text" is W x H px too big" for each text that does not fit while the script's
    /// last screen shows.
    std::vector<std::string> Overflows(const std::string& script,
                                       const std::function<void(GameApp&)>& setUp) {
        std::vector<std::string> found;
        const FlowRun run = Play(
            script,
            [&found, this](GameApp& game) {
                // The game draws nothing in a flow: the texts are measured as a drawing game would,
                // with the fonts the language is drawn with.
                eng::TextureCache cache(AELORIA_CONTENT_DIR);
                // The language's fonts are looked for in a folder beside the game's executable,
                // not in the content folder the cache reads.
                eng::LanguageFonts fonts(cache, std::filesystem::path(AELORIA_GAME).parent_path() / "fonts");
                // Has to come before the measuring, since the width of a text depends on the font
                // it is drawn with.
                fonts.UseLanguage(language);
                eng::Renderer renderer(cache, std::make_unique<eng::OffscreenSurface>(1080, 1920));
                for (const eng::UIText* text : game.GetWorld().FindComponents<eng::UIText>()) {
                    const auto* rect = text->Owner().GetComponent<eng::RectTransform>();
                    // Only what a player could see is measured: a text that is inactive, empty or
                    // fully transparent may be any size.
                    if (!rect || !text->Owner().ActiveInHierarchy() || text->text.empty() ||
                        text->DrawnColor().a <= 0.0f) {
                        continue;
                    }
                    // The parent's name is put in front because many texts can share a name; a
                    // text at the root is listed by its own name alone.
                    const eng::Transform* parent = text->Owner().GetTransform().Parent();
                    const std::string name =
                        (parent ? parent->Owner().Name() + "/" : std::string()) + text->Owner().Name();
                    // A character without a glyph would be measured as something other than what
                    // it should show, so it is reported by itself. This is done only in builds
                    // that have the CJK fonts, as others would lack such characters by design. The
                    // size is still checked afterwards.
                    if (const std::u32string missing = cache.MissingCharacters(text->text);
                        AELORIA_CJK_FONTS_BUILT && !missing.empty()) {
                        found.push_back(name + ": \"" + text->text + "\" has " + std::to_string(missing.size()) +
                                        " characters no font draws");
                    }
                    const eng::Vec2 over = text->Overflow(renderer, rect->ScreenRect());
                    // Each direction is judged by itself: a text that fits in width but is too
                    // tall is still reported.
                    if (over.x > kSlack || over.y > kSlack) {
                        // Adding 0.5 before the cut to int rounds to the nearest pixel, so an
                        // excess of 12.6 x 0 reads as 13 x 0.
                        found.push_back(name + ": \"" + text->text + "\" is " +
                                        std::to_string(static_cast<int>(over.x + 0.5f)) + " x " +
                                        std::to_string(static_cast<int>(over.y + 0.5f)) + " px too big");
                    }
                }
                // The texts' pictures belong to the renderer's surface, which goes first.
                cache.ReleaseTextures();
            },
            setUp);
        EXPECT_EQ(run.exitCode, 0);
        // One test calls this for many screens, so the data folder is removed to keep what one run
        // saved, such as a setting or a level reached, out of the next.
        std::filesystem::remove_all(dataDir);
        return found;
    }
};

TEST_P(TextFitTest, EveryTextOfTheMainScreensFitsItsBox) {
    if (!HasTexts(GetParam())) {
        // A language with no texts is skipped, not failed, so its code can be listed before it is
        // translated.
        GTEST_SKIP() << GetParam() << ".json has no texts yet";
    }
    // Set before the first run, as Overflows picks the fonts by it.
    language = GetParam();
    // The common start of most scripts, one JSON command per line. The fixed wait after the button
    // appears gives the menu time to settle before anything is tapped or measured.
    const std::string open = R"({"waitFor": "LevelButton"}
{"wait": 1.2}
)";
    // dialogFrom("ShopButton", "CharacterShop") opens the menu, taps ShopButton, waits for
    // CharacterShop and 0.6 seconds more, then quits. The line breaks inside the raw strings
    // matter, as they separate the commands.
    const auto dialogFrom = [&open](const char* button, const char* dialog) {
        return open + R"({"tap": ")" + button + R"("}
{"waitFor": ")" +
               dialog + R"("}
{"wait": 0.6}
{"quit": true})";
    };
    // The key is held from the start of play until the dialog shows, and is released before the
    // script quits. The longer timeout covers the run that has to end first.
    const auto runUntil = [](const char* dialog) {
        return kToPlayButton + R"({"tap": "PlayButton"}
{"press": "LeftControl"}
{"waitFor": ")" +
               dialog +
               R"(", "timeout": 30}
{"release": "LeftControl"}
{"wait": 0.6}
{"quit": true})";
    };
    struct Screen {
        const char* what;
        std::string script;
        // Empty by default, so a screen gives a setup only when it needs the game changed
        // beforehand, as the completed level does with GoalMetAtOnce.
        std::function<void(GameApp&)> setUp = {};
    };
    // Each script is a run of its own from the start, so the screens do not depend on their order.
    // Each ends with quit, so the run ends by itself at the screen to be measured.
    const Screen screens[] = {
        {"menu", open + R"({"quit": true})"},
        {"settings", dialogFrom("SettingsButton", "SettingDialog")},
        {"shop", dialogFrom("ShopButton", "CharacterShop")},
        {"quests", dialogFrom("QuestButton", "Quest")},
        {"rate", dialogFrom("RateButton", "RateDialog")},
        {"levels", dialogFrom("LevelButton", "LevelDialog")},
        {"control choice", kToControlChoice + R"({"quit": true})"},
        {"pause", kToPlayButton + R"({"tap": "PlayButton"}
{"wait": 0.5}
{"tap": "PauseButton"}
{"waitFor": "PauseDialog"}
{"wait": 0.6}
{"quit": true})"},
        {"game over", runUntil("GameoverDialog")},
        {"level completed", kToPlayButton + R"({"tap": "PlayButton"}
{"waitFor": "LevelCompletedDialog", "timeout": 5}
{"wait": 0.6}
{"quit": true})",
         GoalMetAtOnce},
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
        {"gift", open + R"({"tap": "GiftButton"}
{"waitFor": "PopupDialog"}
{"wait": 3.0}
{"quit": true})"},
        {"endless over", open + R"({"tap": "EndlessButton"}
{"waitFor": "ChoseControlDialog"}
{"wait": 0.5}
{"tap": "ControlConfirm"}
{"waitFor": "PlayButton"}
{"tap": "PlayButton"}
{"press": "LeftControl"}
{"waitFor": "GameoverDialog", "timeout": 30}
{"release": "LeftControl"}
{"wait": 0.6}
{"quit": true})"},
    };
    for (const auto& [what, script, setUp] : screens) {
        for (const std::string& overflow : Overflows(script, setUp)) {
            // A non-fatal failure, so the remaining texts and screens are still measured and
            // named.
            ADD_FAILURE() << GetParam() << ", " << what << ": " << overflow;
        }
    }
}

using LanguageNameFitTest = FlowFixture;

// All names are tried in turn on the one live text, because the button shows whichever language is
// chosen and so must have room for each of them. One game run is enough for the whole list.
TEST_F(LanguageNameFitTest, EveryLanguagesOwnNameFitsTheLanguageButton) {
    std::vector<std::string> overflows;
    const FlowRun run =
        Play(R"({"waitFor": "LevelButton"}
{"tap": "SettingsButton"}
{"waitFor": "SettingDialog"}
{"wait": 0.6}
{"quit": true})",
             [&overflows](GameApp& game) {
                 eng::GameObject* button = game.GetWorld().FindObject("SettingsLanguage");
                 // Each lookup passes a null on, so a missing button, label or text ends in the
                 // single assertion below instead of a crash.
                 eng::Transform* child = button ? button->GetTransform().FindChild("LanguageName") : nullptr;
                 auto* name = child ? child->Owner().GetComponent<eng::UIText>() : nullptr;
                 const auto* languages = game.GetWorld().FindService<LanguageChoice>();
                 // Inside the lambda a fatal assertion leaves only the lambda. The failure is
                 // still recorded, while the flow and the checks after it go on.
                 ASSERT_TRUE(name && languages);
                 eng::TextureCache cache(AELORIA_CONTENT_DIR);
                 eng::Renderer renderer(cache, std::make_unique<eng::OffscreenSurface>(1080, 1920));
                 // Taken once before the loop, as only the text changes and each name is measured
                 // against the same box.
                 const eng::Rect box = child->Owner().GetComponent<eng::RectTransform>()->ScreenRect();
                 for (const LanguageChoice::Option& option : languages->Options()) {
                     name->text = languages->NameOf(option.choice);
                     if (const eng::Vec2 over = name->Overflow(renderer, box);
                         over.x > kSlack || over.y > kSlack) {
                         overflows.push_back(name->text);
                     }
                 }
                 // Called while the renderer still exists, since it is destroyed before the cache
                 // and the textures belong to its surface.
                 cache.ReleaseTextures();
             });
    EXPECT_EQ(run.exitCode, 0);
    // Comparing with an empty list makes a failure print the names that are too long.
    EXPECT_EQ(overflows, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::ValuesIn(eng::LanguageCodes::All()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so a code such as pt-BR becomes ptBR. The results must stay
                             // distinct, as two equal names in a suite are refused.
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace Torvik::Aeloria::test
