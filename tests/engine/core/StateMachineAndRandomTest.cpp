/*
 * Checks two separate helpers. The state machine calls an owner's Enter, Update and Exit methods
 * for the current enum value, and the owner's log shows their order. The random generator maps raw
 * mt19937 output to ranges and must repeat its numbers for the same seed.
 */
#include "engine/core/Random.h"
#include "engine/core/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

enum class Mood { Calm, Angry };

// ENG_STATE is given only the value's name, so the part before each underscore must match a value
// of Mood.
struct Owner {
    std::vector<std::string> calls;
    void Calm_Enter() { calls.push_back("Calm_Enter"); }
    void Calm_Update() { calls.push_back("Calm_Update"); }
    void Calm_Exit() { calls.push_back("Calm_Exit"); }
    void Angry_Enter() { calls.push_back("Angry_Enter"); }
    void Angry_Update() { calls.push_back("Angry_Update"); }
    void Angry_Exit() { calls.push_back("Angry_Exit"); }
};

TEST(StateMachine, AChangeRunsExitThenEnterAndTheSameStateDoesNothing) {
    Owner owner;
    StateMachine<Owner, Mood> machine;
    machine.Init(owner);
    ENG_STATE(machine, Owner, Mood, Calm);
    ENG_STATE(machine, Owner, Mood, Angry);

    // The machine begins in no state, even though Calm is the enum's zero value: this first change
    // runs Calm_Enter with no exit before it.
    machine.ChangeState(Mood::Calm);
    machine.Update();
    machine.ChangeState(Mood::Calm);
    machine.ChangeState(Mood::Angry);
    machine.Update();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"Calm_Enter", "Calm_Update", "Calm_Exit", "Angry_Enter",
                                                     "Angry_Update"}));
    EXPECT_EQ(machine.CurrentState(), Mood::Angry);
}

TEST(Random, SameSeedSameSequenceAndBoundsHold) {
    Random a(42);
    Random b(42);
    bool sawLow = false;
    bool sawHighMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // Both generators must make the same calls in the same order, since they are compared draw
        // by draw.
        const int whole = a.Range(3, 7);
        EXPECT_EQ(whole, b.Range(3, 7));
        EXPECT_GE(whole, 3);
        EXPECT_LT(whole, 7) << "the upper bound is excluded";
        sawLow |= whole == 3;
        sawHighMinusOne |= whole == 6;
        const float real = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(real, b.Range(-1.0f, 1.0f));
        EXPECT_GE(real, -1.0f);
        // Unlike the whole-number range, the float range may return its upper bound.
        EXPECT_LE(real, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHighMinusOne);
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its lower bound";
    EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheMappingIsOurOwnAndStableAcrossLibraries) {
    // mt19937's raw sequence is fixed by the standard; pin our mapping on top of it.
    Random random(5489u);
    EXPECT_EQ(random.NextRaw(), 3499211612u);
    Random whole(5489u);
    // The raw value modulo the width of 100 gives 12. Another mapping would change what existing
    // seeds produce.
    EXPECT_EQ(whole.Range(0, 100), static_cast<int>(3499211612u % 100u));
}

} // namespace
} // namespace eng
