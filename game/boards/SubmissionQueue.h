#pragma once

#include "engine/core/Result.h"
#include "game/boards/BoardSubmission.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// The runs waiting for the score server, kept in the data folder's "boards" folder as one file
/// per submission ("submission-000012.json"), each written atomically like the save. A run's
/// replay stays in its file until the server has taken it; after that the file keeps only its
/// state, for the Boards screen. A file that cannot be read is set aside ("….damaged") with a
/// warning, and the others are read as they are.
///
/// The queue is capped in files and bytes: past either cap the oldest settled submissions go
/// first, then the oldest unsent ones (a warning names each run dropped so).
class SubmissionQueue {
public:
    static constexpr std::size_t kMaxSubmissions = 32;
    static constexpr std::uintmax_t kMaxBytes = 8ull * 1024ull * 1024ull;

    /// `folder` is the data folder; `afterWrite` runs after each file written or removed (the
    /// browser copies the folder to its lasting store then).
    explicit SubmissionQueue(std::filesystem::path dataFolder, std::function<void()> afterWrite = {});

    /// Reads every submission file, oldest first. Returns the warnings of the files set aside.
    std::vector<std::string> Load();

    /// Queues a run for `board`: `replayText` is the replay document (`Replay::ToText`). Refused,
    /// with the reason, when the replay alone is over the byte cap or the file cannot be written.
    [[nodiscard]] eng::Check Add(const std::string& board, const std::string& replayText);
    /// Stores `submission`'s new state; a taken run's replay leaves its file when `dropReplay`.
    void Update(const BoardSubmission& submission, bool dropReplay);

    /// Every submission, oldest first.
    const std::vector<BoardSubmission>& All() const { return m_items; }
    /// The submission numbered `number`, or null.
    const BoardSubmission* Find(std::uint64_t number) const;
    /// The replay document kept with `number`, or nothing (taken already, or its file is gone).
    std::optional<std::string> ReplayText(std::uint64_t number) const;
    std::uintmax_t TotalBytes() const;

    std::filesystem::path Folder() const { return m_folder; }
    std::filesystem::path PathOf(std::uint64_t number) const;

private:
    std::string DocumentOf(const BoardSubmission& submission, const std::string* replayText) const;
    bool WriteFile(const BoardSubmission& submission, const std::string* replayText);
    void SetAside(const std::filesystem::path& path, const std::string& reason,
                  std::vector<std::string>& warnings) const;
    void KeepWithinCaps();
    void Remove(std::size_t index);

    std::filesystem::path m_folder;
    std::function<void()> m_afterWrite;
    std::vector<BoardSubmission> m_items;
    std::uint64_t m_nextNumber = 1;
};

} // namespace Torvik::Aeloria
