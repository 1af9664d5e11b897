/*
 * Checks which player names are accepted and which reason a refused one is given, first with two
 * blocked words set in the test and then with the shipped word list.
 */
#include "server/DisplayName.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria::Server {
namespace {

TEST(DisplayName, TakesLettersOfAnyScriptAndRefusesTheRest) {
    // Blocked words are found inside a name whatever its case or separators: "so B_A-D" reads as
    // "sobad", which contains "bad".
    const DisplayName names({"admin", "bad"});
    // An empty reason means accepted. Length is counted in characters, not bytes: "Анна-Мария"
    // passes with 10 characters in 19 bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"Ann", ""},
        {"Łucja_99", ""},
        {"Анна-Мария", ""},
        {"名前です", ""},
        {"أحمد", ""},
        {"j.r r-t_1", ""},
        {"sixteen chars ok", ""},
        {"An", "3 to 16"},
        {"seventeen chars x", "3 to 16"},
        {"名前", "3 to 16"},
        {"Ann\tB", "cannot be shown"},
        {"Ann\u202eB", "cannot be shown"},
        {"Ann\xff", "cannot be shown"},
        {"Ann!", "only letters"},
        {"a'; --", "only letters"},
        {"Ann😀", "only letters"},
        {" Ann", "start or end"},
        {"Ad.Min", "another name"},
        {"so B_A-D", "another name"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const eng::Check checked = names.Check(name);
        if (std::string(reason).empty()) {
            EXPECT_TRUE(checked) << checked.Message();
        } else {
            ASSERT_FALSE(checked);
            EXPECT_NE(checked.Message().find(reason), std::string::npos) << checked.Message();
        }
    }
}

TEST(DisplayName, ReadsTheShippedBlockedWords) {
    const eng::Result<DisplayName> names =
        DisplayName::Load(std::string(AELORIA_CONTENT_DIR) + "/config/blocked-words.txt");
    ASSERT_TRUE(names) << names.Message();
    EXPECT_FALSE(names->Check("The Admin"));
    EXPECT_TRUE(names->Check("Ann"));
    // An unreadable list is an error, not an empty list that would block nothing.
    EXPECT_FALSE(DisplayName::Load("/nonexistent/blocked-words.txt"));
}

} // namespace
} // namespace Torvik::Aeloria::Server
