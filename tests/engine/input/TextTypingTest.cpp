/*
 * Takes one TextTyping through typing, erasing and submitting, with calls before Begin and after
 * End that must change nothing.
 */
#include "engine/input/TextTyping.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(TextTypingTest, TypesWholeCharactersUpToTheLimitAndErasesThemWhole) {
    TextTyping typing;
    std::vector<std::string> submitted;
    typing.onSubmit.AddListener([&submitted](const std::string& text) { submitted.push_back(text); });
    typing.Type("ignored");
    typing.Submit();
    EXPECT_EQ(typing.Text(), "") << "nothing is taken before Begin";

    // The limit counts characters, not bytes: "Zoë" is already four bytes long, yet 山 still fits
    // as the fourth character and 田 does not.
    typing.Begin("Zo", 4);
    typing.Type("ë");
    EXPECT_EQ(typing.Text(), "Zoë");
    // A paste past the limit stops on a whole character.
    typing.Type("山田");
    EXPECT_EQ(typing.Text(), "Zoë山");
    typing.Erase();
    typing.Erase();
    EXPECT_EQ(typing.Text(), "Zo");
    typing.Submit();
    typing.End();
    typing.Erase();
    EXPECT_EQ(typing.Text(), "Zo");
    EXPECT_EQ(submitted, std::vector<std::string>{"Zo"});
}

} // namespace
} // namespace eng
