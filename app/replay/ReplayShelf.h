#pragma once

#include "app/replay/Replay.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// The replays kept in the data folder's "replays" folder: the last run ("last.json") and the
/// best run of each level ("best-level-N.json", N from 1), so never more files than levels + 1,
/// and the daily climb's best of each kept day.
/// Writes are atomic; a file that cannot be read back as a replay is passed over with a warning
/// and replaced by the next run that qualifies.
class ReplayShelf {
public:
    explicit ReplayShelf(std::filesystem::path dataFolder) : m_folder(std::move(dataFolder) / "replays") {}

    std::filesystem::path LastPath() const { return m_folder / "last.json"; }
    std::filesystem::path BestPath(int level) const;

    /// Keeps `replay` as the last run and, when it beats the level's kept best (or none is kept,
    /// or the kept one was recorded by another version or with other content), as the level's
    /// best, its ghost track with it. Faults are logged as warnings; the run itself never depends on them.
    void Keep(const Replay& replay) const;
    /// The level's best run, or nothing (none kept, or a damaged file: warned about).
    std::optional<Replay> Best(int level) const;
    /// The level's best run, or nothing, with the reason in `error` when the file is damaged
    /// ("" when none is kept); warns about nothing.
    std::optional<Replay> FindBest(int level, std::string& error) const;

    /// The daily climb's best run of each kept day ("daily-YYYY-MM-DD.json"), apart from the
    /// levels' files: a day's file goes with the day's record in the save data.
    std::filesystem::path DailyPath(const std::string& date) const;
    /// Keeps `replay`, a daily climb's run, as its day's best when it climbed higher (or as high
    /// with more points) than the kept one, or none is kept, or the kept one is damaged or was
    /// recorded by another version or with other content. Any other run is left alone.
    void KeepDaily(const Replay& replay) const;
    /// The day's best run, or nothing, with the reason in `error` when the file is damaged ("" when
    /// none is kept).
    std::optional<Replay> FindDaily(const std::string& date, std::string& error) const;
    /// Removes the daily files of every day but `keptDates`; faults are warnings.
    void PruneDaily(const std::vector<std::string>& keptDates) const;

    /// Reads a replay file; nothing, with the reason in `error`, for a missing, oversized or
    /// damaged one.
    static std::optional<Replay> Load(const std::filesystem::path& path, std::string& error);

private:
    void Write(const std::filesystem::path& path, const Replay& replay) const;

    std::filesystem::path m_folder;
};

} // namespace Torvik::Aeloria
