#include "engine/render/TextLines.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

// Every character 10 px wide, so a width of 100 px holds ten.
int TenPxEach(std::string_view text) {
    return static_cast<int>(text.size()) * 10;
}

struct LinesCase {
    const char* text;
    int width;
    const char* lines;
};

class TextLinesCase : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TextLinesCase, BreaksAtSpacesAndDropsTheSpacesABreakFallsOn) {
    EXPECT_EQ(TextLines::Break(GetParam().text, GetParam().width, TenPxEach), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextLinesCase,
    ::testing::Values(LinesCase{"Play a level", 100, "Play a\nlevel"},
                      // The break falls on the space: neither line keeps it.
                      LinesCase{"for this. Play a level", 100, "for this.\nPlay a\nlevel"},
                      LinesCase{"fits in one", 110, "fits in one"},
                      // A run of spaces between words reads as one.
                      LinesCase{"two  spaces here", 100, "two spaces\nhere"},
                      LinesCase{"averyveryverylongword ok", 100, "averyveryverylongword\nok"},
                      // The text's own line breaks stay, each line broken on its own.
                      LinesCase{"first line\nsecond one here", 100, "first line\nsecond one\nhere"},
                      LinesCase{"", 100, ""}));

} // namespace
} // namespace eng
