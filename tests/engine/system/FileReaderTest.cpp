/*
 * Checks a reader that answers with a status, the bytes and an error text, and a stricter variant
 * that accepts only UTF-8 without NUL bytes. Each test plants files, pipes or folders in its own
 * scratch folder and compares the outcome with the exact reason given. A missing file is kept
 * distinct from a refused one, and size limits are inclusive. Several cases use paths on which a
 * careless read would never return, so a mistake there shows as a hang.
 */
#include "engine/system/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;
using Status = FileReader::Status;

class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder =
            fs::temp_directory_path() / ("aeloria-reader-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps newlines and NUL bytes as given, and the temporary stream closes at
        // the semicolon, so the file is whole before its path is returned.
        std::ofstream(m_folder / name, std::ios::binary) << text;
        return m_folder / name;
    }

    fs::path m_folder;
};

TEST_F(FileReaderTest, ReadsAWholeRegularFileUpToItsLimit) {
    // The length is passed because a plain literal would end at the NUL after 9 characters. The
    // whole is 8 + 1 + 1 + 6 = 16 bytes.
    const std::string text("line one\n\0binary", 16);
    const FileReader::Result read = FileReader::Read(Write("a.json", text), text.size());
    EXPECT_EQ(read.status, Status::Read);
    EXPECT_EQ(read.text, text);
    EXPECT_TRUE(read.error.empty());
}

TEST_F(FileReaderTest, AMissingFileOrFolderIsMissingNotRefused) {
    EXPECT_EQ(FileReader::Read(m_folder / "none.json").status, Status::Missing);
    // A path through a regular file (ENOTDIR) is as missing as one through no folder.
    EXPECT_EQ(FileReader::Read(Write("file", "x") / "inside.json").status, Status::Missing);
}

TEST_F(FileReaderTest, RefusesWhatIsNotAReadableRegularFileAndNamesIt) {
    ASSERT_EQ(::mkfifo((m_folder / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::size_t limit;
        const char* reason;
    };
    // Only big.json tests the byte limit, with 101 bytes against 100. The last path has a file
    // name of `kMaxPathLength` characters, so it is too long whatever the folder is. It is never
    // created, and must still be refused for its length and not reported as missing.
    const Case cases[] = {
        {m_folder, FileReader::kDefaultMaxBytes, "is a folder, not a file"},
        // A pipe with no writer would block a plain open for ever.
        {m_folder / "pipe", FileReader::kDefaultMaxBytes, "is a pipe, not a file"},
        {"/dev/zero", FileReader::kDefaultMaxBytes, "is a device, not a file"},
        {Write("big.json", std::string(101, 'x')), 100, "larger than the limit of 100 bytes"},
        {m_folder / std::string(FileReader::kMaxPathLength, 'a'), FileReader::kDefaultMaxBytes,
         "the path is longer than"},
    };
    for (const Case& c : cases) {
        const FileReader::Result read = FileReader::Read(c.path, c.limit);
        EXPECT_EQ(read.status, Status::Refused) << c.path;
        EXPECT_TRUE(read.text.empty());
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        // `rfind` with position 0 is a starts-with test. Only the first 40 characters are
        // compared, so the overlong path need not appear in full.
        EXPECT_EQ(read.error.rfind(c.path.string().substr(0, 40), 0), 0u) << "names the file: " << read.error;
    }
}

TEST_F(FileReaderTest, TextIsReadWholeOrRefusedAtItsFirstNulOrNonUtf8Byte) {
    // C3 A9 is one two-byte UTF-8 character, so bytes above 127 must pass when they form a valid
    // sequence.
    const std::string text = "{\"name\": \"caf\xC3\xA9\"}\n";
    const Result<std::string> read = FileReader::ReadText(Write("good.json", text));
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(*read, text);

    struct Case {
        std::string text;
        const char* reason;
    };
    // Offsets count from zero. The first line with its newline takes bytes 0 to 8, so the NUL is
    // at 9; "line" and its newline take 0 to 4, so FF is at 5.
    const Case cases[] = {
        {std::string("{\"a\": 1}\n\0{\"b\": 2}", 18),
         "is not a text file: it holds a NUL byte at byte offset 9"},
        {"line\n\xFF\xFE", "is not a text file: it holds bytes that are not UTF-8 at byte offset 5"},
    };
    for (const Case& c : cases) {
        const fs::path path = Write("bad.json", c.text);
        const Result<std::string> refused = FileReader::ReadText(path);
        EXPECT_FALSE(refused) << "nothing of a refused file is handed on";
        EXPECT_EQ(refused.Message(), path.string() + ": " + c.reason);
        // A name given as second argument takes the place of the path in the message.
        EXPECT_EQ(FileReader::ReadText(path, "levels/bad.json").Message(),
                  std::string("levels/bad.json: ") + c.reason);
        EXPECT_EQ(FileReader::Read(path).status, Status::Read) << "bytes are bytes to the plain reader";
    }
    // What the plain reader refuses, the text reader refuses the same way, without blocking.
    ASSERT_EQ(::mkfifo((m_folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(FileReader::ReadText(m_folder / "pipe").Message(),
              (m_folder / "pipe").string() + ": is a pipe, not a file");
    // This device never reaches an end, so reading until the end of the file would not finish.
    EXPECT_EQ(FileReader::ReadText("/dev/zero").Message(), "/dev/zero: is a device, not a file");
    // The text is 6 bytes long, one over the limit passed here.
    EXPECT_EQ(FileReader::ReadText(Write("big.json", "[1, 2]"), 5).Message(),
              (m_folder / "big.json").string() + ": the file is larger than the limit of 5 bytes");
    EXPECT_EQ(FileReader::ReadText(m_folder / "none.json", "none.json").Message(),
              "none.json: the file is missing");
}

TEST_F(FileReaderTest, AFileOfExactlyTheLimitIsRead) {
    // 100 bytes pass a limit of 100, where 101 were refused above. A limit of 0 still lets an
    // empty file through.
    EXPECT_EQ(FileReader::Read(Write("edge.json", std::string(100, 'x')), 100).status, Status::Read);
    EXPECT_EQ(FileReader::Read(Write("empty.json", ""), 0).status, Status::Read);
}

} // namespace
} // namespace eng
