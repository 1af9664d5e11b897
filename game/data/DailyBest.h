#pragma once

#include <string>

namespace Torvik::Aeloria {

/// The best run of one day's daily climb: the highest climb, and its score (the higher score
/// decides between two runs of the same height).
struct DailyBest {
    std::string date; ///< the day, "YYYY-MM-DD" (UTC)
    int height = 0;   ///< whole units (metres)
    int score = 0;

    template <class Visitor> void VisitFields(Visitor& v) {
        v("date", date);
        v("height", height);
        v("score", score);
    }
};

} // namespace Torvik::Aeloria
