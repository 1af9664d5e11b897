/*
 * Writes small files of various kinds into a temporary folder and checks what PictureProblem says
 * about each path: an empty string for a picture that can be drawn, otherwise a reason. The table
 * covers files with content, and the two paths without any, a missing file and a folder, follow
 * after the loop.
 */
#include "engine/render/PictureProblem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(PictureProblem, APictureTheRendererCannotDrawIsNamedWithTheReason) {
    const fs::path dir =
        fs::temp_directory_path() / ("aeloria-picture-problem-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // Creates `dir` as well as a folder with a picture's file ending, so the ending alone cannot
    // make it pass.
    fs::create_directories(dir / "folder.svg");
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
        std::string problem; ///< the start of the reason; empty: it can be drawn
    };
    const Case cases[] = {
        {"a size in the root element", "sized.svg",
         R"(<svg width="40" height="30"><rect width="4" height="3"/></svg>)", ""},
        {"a size from the view box only", "boxed.svg",
         R"(<svg viewBox="0 0 20 10"><rect width="4" height="3"/></svg>)", ""},
        {"empty", "empty.svg", "", "the file is empty"},
        {"garbage", "garbage.svg", "\x89PNG not really \x01\x02\x03",
         "is not a picture the renderer can draw"},
        {"text that is no picture", "text.svg", "hello, world", "is not a picture the renderer can draw"},
        {"nothing to take a size from", "unsized.svg", "<svg></svg>",
         "is not a picture the renderer can draw"},
        {"a root element cut short", "cut.svg", R"(<svg width="40" height="30")",
         "is not a picture the renderer can draw"},
        {"a picture of another kind that does not decode", "broken.png", "not a png",
         "is not a picture the renderer can draw"},
    };
    for (const Case& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is examined.
        std::ofstream(dir / c.file, std::ios::binary) << c.bytes;
        const std::string problem = PictureProblem(dir / c.file);
        // The empty reason needs its own exact comparison, because every string starts with an
        // empty one.
        if (c.problem.empty()) {
            EXPECT_EQ(problem, "") << c.what;
        } else {
            // Searching backwards from position 0 can match only at the start, so further detail
            // after the expected words is allowed.
            EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << c.what << ": " << problem;
        }
    }
    EXPECT_EQ(PictureProblem(dir / "missing.svg"), "the file is missing");
    EXPECT_EQ(PictureProblem(dir / "folder.svg"), "is a folder, not a file");
    fs::remove_all(dir);
}

} // namespace
} // namespace eng
