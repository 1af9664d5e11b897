/*
 * Runs a table of names through the display name check and compares the outcome with the expected
 * reason. An empty message means the name may be used; otherwise the message must contain the
 * row's words.
 */
#include "game/boards/DisplayName.h"

#include <gtest/gtest.h>

namespace Torvik::Aeloria {
namespace {

TEST(DisplayNameTest, TakesLettersAndDigitsOfAnyScriptAndRefusesTheRest) {
    struct Case {
        const char* name;
        const char* reason; ///< "" when the name is taken
    };
    // Length is counted in characters, not bytes: 山田 takes six bytes but is refused as two
    // characters, while 山田太郎 passes with four. Sixteen letters are still accepted and seventeen
    // are not. The byte 0xff cannot occur in UTF-8, so that name is refused as not being text.
    const Case cases[] = {
        {"Ann", ""},
        {"sky_walker-2.0", ""},
        {"Zoë Ørsted", ""},
        {"Дмитрий", ""},
        {"山田太郎", ""},
        {"سارا", ""},
        {"abcdefghijklmnop", ""},
        {"ab", "3 to 16 characters"},
        {"山田", "3 to 16 characters"},
        {"abcdefghijklmnopq", "3 to 16 characters"},
        {"tab\there", "letters, digits"},
        {"bell\x07", "letters, digits"},
        {"smile 😀", "letters, digits"},
        {"a\u200Bb c", "letters, digits"},
        {"no<tags>", "letters, digits"},
        {"¡hola!", "letters, digits"},
        {" lead", "start or end with a space"},
        {"trail ", "start or end with a space"},
        {"AdminBob", "not allowed"},
        {"bad\xff", "not text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = DisplayName::Check(c.name).Message();
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(message, "");
        } else {
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace Torvik::Aeloria
