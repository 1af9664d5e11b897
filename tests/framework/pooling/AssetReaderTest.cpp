/*
 * Writes a small JSON file with whole numbers and one text, then asks an AssetReader for each key
 * within the range 1 to 10 and checks the answer, the error text and the output value.
 */
#include "framework/pooling/AssetReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace Torvik::Cistern {
namespace {

namespace fs = std::filesystem;

TEST(AssetReader, AWholeNumberMustLieWithinItsRangeWhateverItsSign) {
    const fs::path file =
        fs::temp_directory_path() / ("aeloria-reader-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before a reader opens it.
    std::ofstream(file) << R"({"zero": 0, "negative": -3, "inside": 5, "above": 11, "text": "5"})";
    struct Case {
        const char* key;
        bool accepted;
        const char* reason;
    };
    const Case cases[] = {
        {"zero", false, "zero: 0 is outside its range 1 to 10"}, // written without a sign, still below
        {"negative", false, "negative: -3 is outside its range 1 to 10"},
        {"inside", true, ""},
        {"above", false, "above: 11 is outside its range 1 to 10"},
        {"text", false, "text: should be a whole number"},
    };
    for (const Case& c : cases) {
        AssetReader reader(file, "numbers.json");
        ASSERT_TRUE(reader.Open());
        // -1 lies outside 1 to 10, so a value left alone can be told from one that was read.
        int value = -1;
        EXPECT_EQ(reader.ReadInt(reader.Root(), "", c.key, value, 1, 10), c.accepted) << c.key;
        EXPECT_NE(reader.Error().find(c.reason), std::string::npos) << c.key << ": " << reader.Error();
        EXPECT_EQ(value, c.accepted ? 5 : -1) << "a refused number is not taken";
    }
    fs::remove(file);
}

} // namespace
} // namespace Torvik::Cistern
