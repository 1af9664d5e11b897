#pragma once

namespace Torvik::Aeloria {

/// The saved progress of one configured level; record i belongs to level i.
struct LevelData {
    bool isUnlocked = false; ///< the level may be played
    bool isPassed = false;   ///< its score goal has been reached at least once
    int stars = 0;           ///< best star count reached, 0 to 3
    int bestScore = 0;       ///< best score reached in this level

    /// Raises `bestScore` to `score`; a lower score changes nothing.
    void SetBestScore(int score) {
        if (score > bestScore) {
            bestScore = score;
        }
    }
    /// Raises `stars` to `count`; a lower count changes nothing.
    void SetStars(int count) {
        if (count > stars) {
            stars = count;
        }
    }

    template <class Visitor> void VisitFields(Visitor& v) {
        v("isUnlocked", isUnlocked);
        v("isPassed", isPassed);
        v("stars", stars);
        v("bestScore", bestScore);
    }
};

} // namespace Torvik::Aeloria
