#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Torvik::Aeloria {

/// The largest numbers the content files may hold wherever they feed the run's score, coins and
/// quest counters (all `int`), chosen so that no addition a run makes can overflow.
///
/// Every bonus is multiplied by the run's multiplier: the level id + 1 (at most `kMaxLevels`) or
/// the endless curve's `bonusMultiplier` (at most `kMaxBonusMultiplier`). So one platform, one
/// kill or one coin is worth at most 100 x 100 = 10,000. A skill flight credits the platforms
/// its line crossed at once: it rises at most `kMaxSkillSpeed` x `kMaxSkillSeconds` = 180 units
/// past platforms at least `kMinGap` = 0.5 apart, so at most 361 of them, 3.6 million points.
/// A level run stops scoring at its goal, so its score stays below the largest goal plus the
/// largest single addition: 13.6 million, far below the 2.1 billion an int holds.
///
/// What grows without end (the endless climb's score, the coin balance, kill and completion
/// counts) is added with `eng::SaturatingAdd` and stops at the int limit instead of wrapping. At
/// these bounds the climb gains at most two platforms and two kills, 40,000 points, per unit of
/// height: the limit lies beyond 53,000 units, hours of flawless climbing (the shipped curve gives
/// less than 400 per unit).
struct ContentBounds {
    /// Levels in the level list; the last one multiplies its bonuses by this.
    static constexpr int kMaxLevels = 100;
    /// The endless curve's `bonusMultiplier`.
    static constexpr int kMaxBonusMultiplier = 100;
    /// A platform's `minScore` and `maxScore`, an enemy's and a pickup's `minBonus` and `maxBonus`.
    static constexpr int kMaxBonus = 100;
    /// A level's `scoreRequired`.
    static constexpr int kMaxScoreRequired = 10'000'000;
    /// A skill's `triggerTime`, seconds, and `pushForce`, units per second.
    static constexpr float kMaxSkillSeconds = 6.0f;
    static constexpr float kMaxSkillSpeed = 30.0f;
    /// The smallest vertical gap between two platforms, units.
    static constexpr float kMinGap = 0.5f;
    /// The endless zones' banner text, characters (one line at the banner's size).
    static constexpr std::size_t kMaxZoneNameLength = 24;
    /// The camera climb over which one zone's backdrop fades into the next, units: less than a
    /// unit reads as a cut; more than a few screens leaves both backdrops drawn for long.
    static constexpr float kMinZoneBlend = 1.0f;
    static constexpr float kMaxZoneBlend = 48.0f;

    static constexpr int kMaxMultiplier = kMaxLevels > kMaxBonusMultiplier ? kMaxLevels : kMaxBonusMultiplier;
    /// The most a single platform, kill or coin is worth.
    static constexpr int kMaxWorth = kMaxBonus * kMaxMultiplier;
    /// The most platforms one skill flight can cross.
    static constexpr int kMaxPlatformsPerFlight =
        static_cast<int>(kMaxSkillSpeed * kMaxSkillSeconds / kMinGap) + 1;
    /// The largest single addition to a run's score: a whole flight's line.
    static constexpr std::int64_t kMaxScoreStep = std::int64_t{kMaxWorth} * kMaxPlatformsPerFlight;
    /// The most a level run can score: just short of its goal, then the largest step.
    static constexpr std::int64_t kMaxLevelRunScore = kMaxScoreRequired - 1 + kMaxScoreStep;
};

static_assert(ContentBounds::kMaxLevelRunScore <= std::numeric_limits<int>::max() / 100,
              "a level run's score keeps a wide margin below the int limit");
static_assert(ContentBounds::kMaxWorth * 4 <= std::numeric_limits<int>::max() / 10000,
              "what one unit of the endless climb can give is far below the int limit");

} // namespace Torvik::Aeloria
