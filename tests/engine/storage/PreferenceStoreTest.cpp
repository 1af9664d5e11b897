/*
 * Runs a key-value store against real files in a scratch folder and checks what it loads, what it
 * reports and what it leaves on disk. The usual path is to plant a good, damaged or impossible
 * file, open a store on it, compare source, message and values, then save and open a second store
 * on the same path to see what was kept. Stores made with `WriteMode::Immediate` write at the set
 * itself, while the others are flushed by hand. The main file, its `.bak` and the `.damaged-`
 * copies share one folder, so the order of saves decides which value each of them holds.
 */
#include "engine/storage/PreferenceStore.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace eng {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps the tests of one
        // process apart, so no test finds another's files.
        m_folder =
            fs::temp_directory_path() / ("aeloria-prefs-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run killed before `TearDown` can leave its folder behind, and process ids are reused,
        // so old content goes first.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path File() const { return m_folder / "prefs.json"; }
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // before a store opens the path. It goes round the store, so planting a file makes no backup.
    void WriteRaw(const fs::path& path, const std::string& text) const { std::ofstream(path) << text; }
    // Looks only at the top of the folder and matches the marker anywhere in the name. The order
    // of a directory walk is unspecified, so callers check that there is exactly one copy before
    // they use the first.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path m_folder;
};

TEST_F(PreferenceStoreTest, AMissingFileIsAnEmptyStore) {
    PreferenceStore store(File());
    EXPECT_EQ(store.Source(), PreferenceStore::LoadSource::Empty);
    // A first start is not damage, so there is nothing to report, and each getter hands back its
    // fallback.
    EXPECT_TRUE(store.LoadMessage().empty());
    EXPECT_EQ(store.GetInt("IsFirstTime", 1), 1);
    EXPECT_EQ(store.GetString("GameData", "none"), "none");
}

TEST_F(PreferenceStoreTest, TheAfterWriteHookRunsOnceTheDocumentIsOnDiskAndNotForAFailedWrite) {
    // The browser copies its files to IndexedDB in this hook, so the file must be whole by then.
    PreferenceStore store(File(), PreferenceStore::WriteMode::Immediate);
    std::vector<std::string> seenOnDisk;
    // Reads the file and not the store: a hook that ran before the first write was in place would
    // record "(missing)" here.
    store.SetAfterWrite([&] { seenOnDisk.push_back(AtomicFile::Read(File()).value_or("(missing)")); });
    store.SetInt("BestScore", 7);
    ASSERT_EQ(seenOnDisk.size(), 1u);
    EXPECT_EQ(seenOnDisk[0], store.SerializedText());

    // A folder where the temporary file should go makes every write fail.
    fs::create_directories(m_folder / "prefs.json.tmp" / "blocked");
    // The inner folder keeps the one at the temporary path from being empty, so a plain remove
    // could not clear it out of the way either.
    store.SetInt("BestScore", 8);
    EXPECT_NE(store.LastWriteError(), "");
    EXPECT_EQ(seenOnDisk.size(), 1u);
}

TEST_F(PreferenceStoreTest, ValuesSurviveARestartOfTheProcess) {
    // The child writes and exits without running any destructor, as a killed app would after
    // the pause flush.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* store = new PreferenceStore(File());
        store->SetString("GameData", "{\"coins\":12}");
        store->SetInt("IsFirstTime", 0);
        // `_exit` runs no destructors, so the values must be on disk by the time this returns. The
        // exit code carries the result, because a failed expectation in the child would not reach
        // the parent's test run.
        store->Flush();
        ::_exit(store->LastWriteError().empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal fails the first half, and a flush that reported an error fails the
    // second.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.Source(), PreferenceStore::LoadSource::File);
    EXPECT_EQ(reopened.GetString("GameData"), "{\"coins\":12}");
    EXPECT_EQ(reopened.GetInt("IsFirstTime", 1), 0);
    EXPECT_EQ(reopened.GetInt("GameData", -1), -1) << "a string is not an integer";
}

TEST_F(PreferenceStoreTest, ADamagedFileFallsBackToThePreviousGoodCopyAndIsKept) {
    {
        // The block ends this store before the file is damaged, so it cannot write over the
        // planted text later.
        PreferenceStore store(File(), PreferenceStore::WriteMode::Immediate);
        store.SetInt("coins", 5);
        store.SetInt("coins", 6); // the file now holds 6, the backup 5
    }
    // The text stops inside a key. The 7 before it looks complete, but no part of a document that
    // does not parse may be used.
    WriteRaw(File(), "{\"coins\": 7, \"trunc");

    PreferenceStore store(File());
    EXPECT_EQ(store.Source(), PreferenceStore::LoadSource::Backup);
    // Neither 7, which sits in the damaged text, nor 6, which was only in the main file and is now
    // overwritten. The first save, 5, became the backup when 6 was written.
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_NE(store.LoadMessage().find("previous good copy"), std::string::npos);
    const auto damaged = DamagedCopies();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(*AtomicFile::Read(damaged[0]), "{\"coins\": 7, \"trunc");

    // Saving now must not turn the good backup into the damaged text.
    store.SetInt("coins", 8);
    store.Flush();
    PreferenceStore again(File());
    EXPECT_EQ(again.GetInt("coins"), 8);
    // Opening the backup path as a store of its own shows what it holds. It is still 5, so the
    // save of 8 put neither the damaged text nor a newer value there.
    EXPECT_EQ(PreferenceStore(AtomicFile::BackupPath(File())).GetInt("coins"), 5);
}

TEST_F(PreferenceStoreTest, WhenNoGoodCopyIsLeftTheStoreStartsEmptyAndKeepsTheDamage) {
    WriteRaw(File(), "not json");
    // This is valid JSON but an array, not an object with keys, so it counts as damage just as the
    // unparsable main file does.
    WriteRaw(AtomicFile::BackupPath(File()), "[1, 2]");
    PreferenceStore store(File());
    EXPECT_EQ(store.Source(), PreferenceStore::LoadSource::Empty);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_NE(store.LoadMessage().find("starting afresh"), std::string::npos);
    EXPECT_EQ(DamagedCopies().size(), 2u) << "the file and its backup, both kept";
}

TEST_F(PreferenceStoreTest, ADamagedBackupIsKeptAsideBeforeAnySaveCanWriteOverIt) {
    struct Case {
        const char* what;
        std::optional<std::string> file; ///< none: no file, only the backup
        PreferenceStore::LoadSource source;
    };
    const Case cases[] = {
        {"no file and a truncated backup", std::nullopt, PreferenceStore::LoadSource::Empty},
        {"a good file and a truncated backup", std::string("{\"coins\": 4}"),
         PreferenceStore::LoadSource::File},
    };
    // Without the C++ escapes this is an object whose GameData string is never closed, as in a
    // write that was cut short.
    const std::string truncated = "{\"GameData\": \"{\\\"coin\\\":12";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A damaged copy left by the first case would make the count in the second case two.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        if (c.file) {
            WriteRaw(File(), *c.file);
        }
        WriteRaw(AtomicFile::BackupPath(File()), truncated);
        {
            PreferenceStore store(File(), PreferenceStore::WriteMode::Immediate);
            EXPECT_EQ(store.Source(), c.source);
            // The message must name the bad backup even in the case where the main file loads well
            // and the source is `File`.
            EXPECT_NE(store.LoadMessage().find("prefs.json.bak could not be read"), std::string::npos)
                << store.LoadMessage();
            // Two saves: the second turns the first into the backup.
            store.SetInt("coins", 5);
            store.SetInt("coins", 6);
            EXPECT_EQ(store.LastWriteError(), "");
        }
        const auto damaged = DamagedCopies();
        ASSERT_EQ(damaged.size(), 1u);
        // The second save has replaced the backup by now, so the old text can only come from a
        // copy made before. An unreadable copy gives an empty optional, which compares unequal
        // instead of crashing.
        EXPECT_EQ(AtomicFile::Read(damaged[0]), truncated);
    }
}

TEST_F(PreferenceStoreTest, AValueThatWouldNotReadBackIsNeverWritten) {
    PreferenceStore store(File(), PreferenceStore::WriteMode::Immediate);
    store.SetString("GameData", "small");
    const std::string onDisk = AtomicFile::Read(File()).value_or("");
    // Each quote is stored as two characters, so this is over the limit only once stored.
    const std::string quotes(PreferenceStore::kMaxFileBytes / 2 + 16, '"');
    // The raw text has to be under the limit, or a plain length check would be enough to refuse
    // it. With a limit of 1000 there would be 516 quotes, which take 1032 bytes once each has its
    // backslash.
    ASSERT_LT(quotes.size(), PreferenceStore::kMaxFileBytes);
    EXPECT_NE(store.CheckStorable("GameData", quotes).Message().find("a start reads back"),
              std::string::npos);
    EXPECT_TRUE(store.CheckStorable("GameData", "still small"));
    // The bytes FF and FE occur nowhere in UTF-8, so this value is refused for its content and not
    // for its size.
    EXPECT_EQ(store.CheckStorable("GameData", "\xff\xfe").Message(), "a value is not UTF-8 text");

    store.SetString("GameData", quotes);
    EXPECT_NE(store.LastWriteError(), "");
    EXPECT_EQ(AtomicFile::Read(File()), onDisk) << "the file on the disk stays as it was";
    EXPECT_EQ(PreferenceStore(File()).GetString("GameData"), "small");
}

TEST_F(PreferenceStoreTest, ACrashBetweenTheRenamesLeavesTheBackupToReadFrom) {
    {
        PreferenceStore store(File(), PreferenceStore::WriteMode::Immediate);
        store.SetInt("coins", 3);
        store.SetInt("coins", 4);
    }
    // Recreates the moment when the old file has become the backup and the new one is not yet in
    // place. The 4 goes with the main file, and the backup still has 3.
    fs::remove(File());
    PreferenceStore store(File());
    EXPECT_EQ(store.Source(), PreferenceStore::LoadSource::Backup);
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_TRUE(store.LoadMessage().empty()) << "nothing was damaged";
}

/// Every error line logged while it lives.
class LoggedErrors {
public:
    // The sink holds `this`, so the destructor must take it out before `lines` goes away.
    LoggedErrors() {
        m_sink = Log::AddSink([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) {
                // Makes a string of its own, since the view may not outlive the call.
                lines.emplace_back(message);
            }
        });
    }
    ~LoggedErrors() { Log::RemoveSink(m_sink); }
    std::vector<std::string> lines;

private:
    int m_sink = 0;
};

TEST_F(PreferenceStoreTest, WhatCannotBeAStoreIsNeverWaitedOnAndTheBackupIsRead) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Each case plants something at the main path. The number in the last one is 2^64 - 1:
    // well-formed JSON, yet the whole document is refused, not just that value.
    const Case cases[] = {
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "is a folder"},
        {"a huge file",
         [this](const fs::path& p) {
             // Valid JSON that is refused for its size alone: the filler is already
             // `kMaxFileBytes` long, and the 12 characters around it take the file over.
             WriteRaw(p, "{\"junk\": \"" + std::string(PreferenceStore::kMaxFileBytes, 'x') + "\"}");
         },
         "larger than the limit"},
        {"a number too large for the store",
         [this](const fs::path& p) { WriteRaw(p, "{\"coins\": 18446744073709551615}"); },
         "not a store document"},
    };
    for (const Case& c : cases) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        WriteRaw(AtomicFile::BackupPath(File()), "{\"coins\": 5}");
        c.make(File());

        // A plain open of a pipe for reading waits for a writer, and none ever comes, so a mistake
        // here would show as a hang and not as a failed check.
        PreferenceStore store(File());
        EXPECT_EQ(store.Source(), PreferenceStore::LoadSource::Backup) << c.what;
        EXPECT_EQ(store.GetInt("coins"), 5) << c.what;
        EXPECT_NE(store.LoadMessage().find(c.reason), std::string::npos) << store.LoadMessage();
        EXPECT_EQ(DamagedCopies().size(), 1u) << c.what << ": kept aside, not deleted";
        // The save needs the main path to be free: a new file cannot be renamed onto a folder.
        store.SetInt("coins", 6);
        store.Flush();
        EXPECT_TRUE(store.LastWriteError().empty()) << c.what;
        EXPECT_EQ(PreferenceStore(File()).GetInt("coins"), 6) << c.what;
    }
}

TEST_F(PreferenceStoreTest, AFailingWriteIsReportedOnceAndTriedAgainAtFlush) {
    // A folder on the path that is a regular file stops every write, even for root.
    const fs::path blocker = m_folder / "blocked";
    WriteRaw(blocker, "");
    LoggedErrors errors;
    {
        PreferenceStore store(blocker / "prefs.json");
        for (int coins = 1; coins <= 3; ++coins) {
            store.SetInt("coins", coins);
            store.Flush();
        }
        EXPECT_NE(store.LastWriteError(), "");
        // Counts writes that succeeded, so three failed flushes leave it at zero.
        EXPECT_EQ(store.WriteCount(), 0u);
        ASSERT_EQ(errors.lines.size(), 1u) << "one report for a spell of failures";
        EXPECT_NE(errors.lines[0].find("Progress cannot be saved"), std::string::npos);
        EXPECT_NE(errors.lines[0].find(blocker.string()), std::string::npos) << errors.lines[0];

        // Once the folder can be made, the flush writes the newest values without a new save.
        fs::remove(blocker);
        fs::create_directories(blocker);
        // No value was set since the last failure, so the store must still remember that it has
        // something unsaved.
        store.Flush();
        EXPECT_EQ(store.LastWriteError(), "");
        EXPECT_EQ(PreferenceStore(blocker / "prefs.json").GetInt("coins"), 3);

        // A pipe where the temporary file goes fails the write instead of hanging it.
        fs::path temporary = blocker / "prefs.json";
        temporary += ".tmp";
        ASSERT_EQ(::mkfifo(temporary.c_str(), 0600), 0);
        store.SetInt("coins", 4);
        store.Flush();
        // The successful flush above ended the first spell. Three failures gave one line, and this
        // single failure after a success gives the second.
        EXPECT_EQ(errors.lines.size(), 2u) << "a new spell of failures is reported again";
    }
}

} // namespace
} // namespace eng
