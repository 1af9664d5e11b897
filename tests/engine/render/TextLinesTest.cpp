#include "engine/render/TextLines.h"

#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

// Every character 10 px wide, so a width of 100 px holds ten.
int TenPxEach(std::string_view text) {
    int characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        Utf8::Next(text, at);
    }
    return characters * 10;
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

class CjkLinesCase : public ::testing::TestWithParam<LinesCase> {};

TEST_P(CjkLinesCase, BreakBetweenCharactersButNotAtPunctuationThatHoldsOn) {
    EXPECT_EQ(TextLines::Break(GetParam().text, GetParam().width, TenPxEach), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CjkLinesCase,
    ::testing::Values(LinesCase{"スマホを傾けて左右に動かそう", 60, "スマホを傾け\nて左右に動か\nそう"},
                      LinesCase{"倾斜手机来左右移动", 40, "倾斜手机\n来左右移\n动"},
                      // A full stop, a comma and a closing bracket never begin a line: the
                      // character before them goes along.
                      LinesCase{"あいう。", 30, "あい\nう。"},
                      LinesCase{"ばねで、高く", 30, "ばね\nで、高\nく"},
                      LinesCase{"達成！？", 30, "達\n成！？"},
                      // An opening bracket never ends one.
                      LinesCase{"あい「うえ」", 30, "あい\n「う\nえ」"},
                      // Nor do small kana or the long-vowel mark begin one.
                      LinesCase{"プレイヤー", 30, "プレイ\nヤー"}, LinesCase{"キャッチ", 20, "キャッ\nチ"},
                      // Latin and digits stay with the characters they touch; spaces still break.
                      LinesCase{"Level 3 クリア", 60, "Level\n3 クリア"}, LinesCase{"HP回復", 30, "HP回\n復"},
                      // Korean breaks at its spaces, keeping its words whole.
                      LinesCase{"다시 도전할까요", 50, "다시\n도전할까요"},
                      LinesCase{"다시 도전할까요", 30, "다시\n도전할까요"}));

} // namespace
} // namespace eng
