/*
 * Checks that a file is replaced through a temporary name without following what already lies
 * there, and that a failed write leaves the old state alone. Each test works in its own folder
 * tree, where `data` is written to and `elsewhere` must stay untouched. The first test pairs each
 * writer with each kind of leftover; the others try destinations that cannot or should not be
 * written.
 */
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the folders of parallel runs apart. A process id
        // can come round again, so an old folder of that name is cleared first.
        m_root =
            fs::temp_directory_path() / ("aeloria-atomic-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root / "data" / "replays");
        fs::create_directories(m_root / "elsewhere");
    }
    void TearDown() override { fs::remove_all(m_root); }

    fs::path m_root;
};

/// What an interrupted or meddled-with earlier write may leave at the temporary name.
struct Leftover {
    const char* what;
    // Puts the leftover at `temporary`; `outside` is the file a link may point to.
    std::function<void(const fs::path& temporary, const fs::path& outside)> make;
};

TEST_F(AtomicFileTest, WhatIsLeftAtTheTemporaryNameIsNeverWrittenThrough) {
    struct Writer {
        const char* what;
        fs::path file;
        std::function<std::string(const fs::path&)> write; ///< writes "new" to the file; "" or the reason
    };
    const Writer writers[] = {
        {"the preference store", m_root / "data" / "prefs.json",
         [](const fs::path& file) {
             // Immediate mode has the write done within SetString, so its error can be read on the
             // line after.
             PreferenceStore store(file, PreferenceStore::WriteMode::Immediate);
             store.SetString("GameData", "new");
             return store.LastWriteError();
         }},
        {"the last replay", m_root / "data" / "replays" / "last.json",
         [](const fs::path& file) { return AtomicFile::Write(file, "new", false).Message(); }},
    };
    const Leftover leftovers[] = {
        {"a link to a file outside the data folder",
         [](const fs::path& temporary, const fs::path& outside) { fs::create_symlink(outside, temporary); }},
        {"a dangling link",
         [](const fs::path& temporary, const fs::path& outside) {
             // Opening such a link for writing would create its missing target, which is what the
             // check for ".none" looks for.
             fs::create_symlink(outside.string() + ".none", temporary);
         }},
        {"a stale temporary file",
         [](const fs::path& temporary, const fs::path&) { std::ofstream(temporary) << "half a document"; }},
    };
    const fs::path outside = m_root / "elsewhere" / "precious.txt";
    for (const Writer& writer : writers) {
        for (const Leftover& leftover : leftovers) {
            SCOPED_TRACE(std::string(writer.what) + ", " + leftover.what);
            // Without the file and its backup removed, a result of the previous round could pass
            // for this one's.
            fs::remove(writer.file);
            fs::remove(AtomicFile::BackupPath(writer.file));
            std::ofstream(outside, std::ios::trunc) << "untouched";
            const fs::path temporary = AtomicFile::TemporaryPath(writer.file);
            leftover.make(temporary, outside);

            EXPECT_EQ(writer.write(writer.file), "");
            EXPECT_EQ(AtomicFile::Read(outside), "untouched");
            EXPECT_FALSE(fs::exists(outside.string() + ".none"));
            // symlink_status looks at the name itself. Had the link been moved into place, a plain
            // status would follow it and still report a regular file.
            EXPECT_EQ(fs::symlink_status(writer.file).type(), fs::file_type::regular);
            // The preference store wraps the value in a document of its own, so the text is
            // searched for rather than compared whole.
            EXPECT_NE(AtomicFile::Read(writer.file).value_or("").find("new"), std::string::npos);
            // Also sees a dangling link, which exists() on the path would report as absent.
            EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
        }
    }
}

TEST_F(AtomicFileTest, AWriteThatCannotLandIsRefusedAndLeavesNoTemporary) {
    const fs::path plain = m_root / "data" / "plain.txt";
    std::ofstream(plain) << "kept";
    const fs::path folder = m_root / "data" / "replays";
    struct Case {
        const char* what;
        fs::path file;
        const char* reason;
    };
    // The two fail at different steps. Under a plain file no temporary can be made at all; over a
    // folder the failure comes at the replacing, when a temporary may already exist and has to be
    // removed.
    const Case cases[] = {
        {"under a plain file", plain / "inside.json", "cannot create"},
        {"over a folder", folder, "cannot replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Check written = AtomicFile::Write(c.file, "new", false);
        ASSERT_FALSE(written);
        EXPECT_NE(written.Message().find(c.reason), std::string::npos) << written.Message();
        EXPECT_FALSE(fs::exists(fs::symlink_status(AtomicFile::TemporaryPath(c.file))));
    }
    // Neither the file in the way nor the folder may be harmed by the refused writes.
    EXPECT_EQ(AtomicFile::Read(plain), "kept");
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(AtomicFileTest, OnlyNothingOrAPlainFileIsAPlainDestination) {
    const fs::path plain = m_root / "data" / "plain.txt";
    std::ofstream(plain) << "kept";
    const fs::path link = m_root / "data" / "link.txt";
    fs::create_symlink(plain, link);
    EXPECT_TRUE(AtomicFile::CheckPlainDestination(m_root / "data" / "none.txt"));
    EXPECT_TRUE(AtomicFile::CheckPlainDestination(plain));
    // The link is refused for what it is, although it points to a plain file that passes on its
    // own.
    EXPECT_EQ(AtomicFile::CheckPlainDestination(link).Message(), link.string() + " is a symbolic link");
    EXPECT_EQ(AtomicFile::CheckPlainDestination(m_root / "data").Message(),
              (m_root / "data").string() + " is a folder");
}

} // namespace
} // namespace eng
