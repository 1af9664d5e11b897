/*
 * Keeps a short list of day records, at most one added per date, by linear search on the date
 * text. Raise looks up the date, overwrites or appends when the run is better, and only then calls
 * Prune, which ranks records by their distance in days from today, cuts the tail and restores date
 * order. The caller owns the list and passes it to each call; no state is held here.
 */
#include "game/data/DailyRecords.h"

#include "engine/core/CalendarDate.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Torvik::Aeloria {
namespace {

/// Days between `date` and `today`; no date at all is as far as can be.
std::int64_t DistanceInDays(const std::string& date, std::int64_t today) {
    const std::optional<eng::CalendarDate> day = eng::CalendarDate::Parse(date);
    if (!day) {
        // The largest distance sorts an unreadable date behind every real one, so it is cut first.
        return std::numeric_limits<std::int64_t>::max();
    }
    const std::int64_t apart = day->DaysSinceEpoch() - today;
    return apart < 0 ? -apart : apart;
}

} // namespace

const DailyBest* DailyRecords::Find(const std::vector<DailyBest>& records, const std::string& date) {
    const auto found =
        std::find_if(records.begin(), records.end(), [&date](const DailyBest& r) { return r.date == date; });
    // The pointer refers into the caller's vector, so adding, sorting or pruning records
    // invalidates it.
    return found == records.end() ? nullptr : &*found;
}

bool DailyRecords::Beats(int height, int score, const DailyBest& record) {
    return height > record.height || (height == record.height && score > record.score);
}

bool DailyRecords::Raise(std::vector<DailyBest>& records, const std::string& date, int height, int score,
                         const std::string& today) {
    bool changed = false;
    const auto record =
        std::find_if(records.begin(), records.end(), [&date](const DailyBest& r) { return r.date == date; });
    if (record != records.end()) {
        if (Beats(height, score, *record)) {
            record->height = height;
            record->score = score;
            changed = true;
        }
    } else {
        records.push_back({date, height, score});
        changed = true;
    }
    if (changed) {
        // Prune reorders the vector, so `record` must not be used after this.
        Prune(records, today);
    }
    return changed;
}

void DailyRecords::Prune(std::vector<DailyBest>& records, const std::string& today) {
    const std::optional<eng::CalendarDate> todayDate = eng::CalendarDate::Parse(today);
    if (!todayDate || records.size() <= kKeptDays) {
        // Without a today to measure from, nothing is judged old.
        std::sort(records.begin(), records.end(),
                  [](const DailyBest& a, const DailyBest& b) { return a.date < b.date; });
        return;
    }
    const std::int64_t now = todayDate->DaysSinceEpoch();
    std::stable_sort(records.begin(), records.end(), [now](const DailyBest& a, const DailyBest& b) {
        const std::int64_t da = DistanceInDays(a.date, now);
        const std::int64_t db = DistanceInDays(b.date, now);
        // With today the 10th, the 14th and the 6th are both 4 days away; the 14th ranks first and
        // outlasts the 6th.
        return da != db ? da < db : a.date > b.date;
    });
    // The early return above guarantees more than `kKeptDays` records here, so this only shrinks
    // the list.
    records.resize(kKeptDays);
    std::sort(records.begin(), records.end(),
              [](const DailyBest& a, const DailyBest& b) { return a.date < b.date; });
}

} // namespace Torvik::Aeloria
