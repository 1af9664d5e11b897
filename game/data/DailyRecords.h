#pragma once

#include "game/data/DailyBest.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Torvik::Aeloria {

/// The per-day bests of the daily climb in the save document. At most `kKeptDays` days are kept:
/// those nearest to today, today's always among them. The device's clock decides what today is
/// and may be wrong, so a day after today (a clock set back) is kept like any other, and a clock
/// far ahead costs only the days farthest from it, one per new day played: never today's record,
/// and never a record it is not asked about.
class DailyRecords {
public:
    static constexpr std::size_t kKeptDays = 7;

    /// The record of `date`, or null.
    static const DailyBest* Find(const std::vector<DailyBest>& records, const std::string& date);
    /// Whether a run of `height` and `score` is better than `record`: higher, or as high with more
    /// points.
    static bool Beats(int height, int score, const DailyBest& record);
    /// Takes the run as `date`'s best when there is none or it beats it, then prunes around
    /// `today`. Returns whether the record of `date` changed.
    static bool Raise(std::vector<DailyBest>& records, const std::string& date, int height, int score,
                      const std::string& today);
    /// Keeps the `kKeptDays` days nearest to `today` (the later of two as near), in date order;
    /// records whose date is no date go first.
    static void Prune(std::vector<DailyBest>& records, const std::string& today);
};

} // namespace Torvik::Aeloria
