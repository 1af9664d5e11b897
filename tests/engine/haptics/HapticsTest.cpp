/*
 * Checks which pulses Haptics passes to its backend and which it journals, using a backend that
 * appends every rumble to a vector owned by the test.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

struct RecordingBackend final : HapticsBackend {
    // Not owned: the vector must exist for as long as pulses can reach this backend.
    std::vector<HapticPulse>* felt;
    explicit RecordingBackend(std::vector<HapticPulse>& target) : felt(&target) {}
    void Rumble(float strength, int milliseconds) override { felt->push_back({strength, milliseconds}); }
};

TEST(HapticsTest, PulsesReachTheVibratorAndTheJournalInRange) {
    std::vector<HapticPulse> felt;
    Haptics haptics(std::make_unique<RecordingBackend>(felt));
    EXPECT_FALSE(haptics.IsSilent());
    haptics.Pulse(0.5f, 40);
    haptics.Pulse(3.0f, 100);
    haptics.Pulse(0.5f, 0);
    // NaN fails every ordered comparison, so a range check need not catch it; it must leave no
    // entry in either list.
    haptics.Pulse(std::nanf(""), 40);
    const std::vector<HapticPulse> expected{{0.5f, 40}, {1.0f, 100}};
    EXPECT_EQ(felt, expected) << "strength clamped to 1; no pulse of no length or no strength";
    EXPECT_EQ(std::vector<HapticPulse>(haptics.Journal().begin(), haptics.Journal().end()), expected);
}

TEST(HapticsTest, WithoutAVibratorPulsesAreJournalledOnlyUntilOneIsPluggedIn) {
    Haptics haptics;
    EXPECT_TRUE(haptics.IsSilent());
    haptics.Pulse(0.8f, 200);
    ASSERT_EQ(haptics.Journal().size(), 1u);
    EXPECT_EQ(haptics.Journal().front(), (HapticPulse{0.8f, 200}));

    std::vector<HapticPulse> felt;
    haptics.SetBackend(std::make_unique<RecordingBackend>(felt));
    haptics.Pulse(0.3f, 30);
    // The 0.8 pulse sent before the backend came is not replayed to it.
    EXPECT_EQ(felt, (std::vector<HapticPulse>{{0.3f, 30}}));
}

} // namespace
} // namespace eng
