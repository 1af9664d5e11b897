#pragma once

#include "game/replay/Replay.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// The replays kept in the data folder's "replays" folder: the last run ("last.json") and the
/// best run of each level ("best-level-N.json", N from 1), and the daily climb's best of each kept
/// day ("daily-YYYY-MM-DD.json"). Writes are atomic; a file that cannot
/// be read back as a replay is passed over with a warning and replaced by the next run that
/// qualifies.
///
/// A best run counts only once it is trusted: recorded by this game in a run it measured itself,
/// or played back headless to the score it claims. "trusted.json" lists the trusted files by a
/// digest of their text, so that an edited file is no longer trusted and no file is played back
/// twice. A best that is found untrusted during a run waits as "pending-level-N.json" for the
/// next start; one whose playback does not hold is set aside as "refused-level-N.json" (the
/// newest refusal of each level), never deleted.
class ReplayShelf {
public:
    /// Plays a replay back and says why it does not hold ("" when it does).
    using PlayBack = std::function<eng::Check(const Replay&)>;

    explicit ReplayShelf(std::filesystem::path dataFolder) : m_folder(std::move(dataFolder) / "replays") {}

    std::filesystem::path LastPath() const { return m_folder / "last.json"; }
    std::filesystem::path BestPath(int level) const;
    std::filesystem::path PendingPath(int level) const;
    std::filesystem::path RefusedPath(int level) const;
    /// The best run of the level played with an assist ("best-assisted-level-N.json").
    std::filesystem::path AssistedBestPath(int level) const;

    /// Keeps `replay`, a run this game has just recorded and measured, as the last run and, when
    /// it beats the level's trusted best (or none stands: none kept, one recorded by another
    /// version or with other content, or a damaged file), as the level's best, trusted, its ghost
    /// with it. A tie keeps the best there was. An untrusted best is moved to the pending file
    /// first, for the next start to check. A run that used an assist never takes the level's
    /// best: it is kept apart as the assisted best when it beats that one (or none stands).
    /// Faults are logged as warnings; the run itself never depends on them.
    void Keep(const Replay& replay) const;
    /// The level's best run, or nothing (none kept, or a damaged file: warned about). Trusted or
    /// not: see `IsTrusted`.
    std::optional<Replay> Best(int level) const;
    /// The level's best run, or nothing when none is kept; refused, with the reason, when its file
    /// is damaged. Warns about nothing.
    [[nodiscard]] eng::Result<std::optional<Replay>> FindBest(int level) const;
    /// Whether the level's best file is the one the trusted list holds.
    bool IsTrusted(int level) const;

    /// Whether a best file is untrusted or a pending file waits: only then has `CheckKept` work.
    bool HasUncheckedFiles() const;
    /// For each level: plays the untrusted best back (one of this version and content) and
    /// trusts it when it holds, else sets it aside; then plays the pending file back and makes it
    /// the best when it holds and beats the best, drops it when it holds and does not, and sets it
    /// aside when it does not hold. Each refusal is logged with its reason. Legal only while no
    /// world runs (`playBack` plays a whole game).
    void CheckKept(const std::string& version, const std::string& content, const PlayBack& playBack) const;

    /// Whether `candidate` takes the place of `best`: a higher score; a tie never does.
    static bool Beats(const Replay& candidate, const Replay& best) { return candidate.score > best.score; }

    /// The daily climb's best run of each kept day ("daily-YYYY-MM-DD.json"), apart from the
    /// levels' files: a day's file goes with the day's record in the save data.
    std::filesystem::path DailyPath(const std::string& date) const;
    /// Keeps `replay`, a daily climb's run, as its day's best when it climbed higher (or as high
    /// with more points) than the kept one, or none is kept, or the kept one is damaged or was
    /// recorded by another version or with other content. Any other run, and any run that used an
    /// assist, is left alone.
    void KeepDaily(const Replay& replay) const;
    /// The day's best run, or nothing when none is kept; refused, with the reason, when its file is
    /// damaged.
    [[nodiscard]] eng::Result<std::optional<Replay>> FindDaily(const std::string& date) const;
    /// Removes the daily files of every day but `keptDates`; faults are warnings.
    void PruneDaily(const std::vector<std::string>& keptDates) const;

    /// Reads a replay file; refused, with the reason, when it is missing, oversized or damaged.
    [[nodiscard]] static eng::Result<Replay> Load(const std::filesystem::path& path);

private:
    std::vector<int> LevelsWithFiles() const;
    void CheckBest(int level, const std::string& version, const std::string& content,
                   const PlayBack& playBack) const;
    void CheckPending(int level, const std::string& version, const std::string& content,
                      const PlayBack& playBack) const;
    bool WriteTrusted(int level, const std::string& text) const;
    void KeepAssisted(const Replay& replay, const std::string& text) const;
    void Trust(int level, const std::string& digest) const;
    void SetAside(const std::filesystem::path& from, int level, const std::string& reason) const;
    bool Write(const std::filesystem::path& path, const std::string& text) const;
    std::optional<std::string> TrustedDigest(int level) const;
    static std::optional<std::string> DigestOf(const std::filesystem::path& path);

    std::filesystem::path m_folder;
};

} // namespace Torvik::Aeloria
