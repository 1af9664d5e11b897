/*
 * Checks that looking up services in a world and components on an object gives the same answers
 * whether they are searched for or kept from an earlier lookup. Each test asks, changes the list
 * and asks again, so an answer left over from before the change would show. Lookups match base
 * types and interfaces as well as exact types, and follow the order in which things were added.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Looking up Shape must find a Box or a Circle too, so adding either one changes the answer for
// two types.
struct Shape : Component {};
struct Box : Shape {};
struct Circle : Shape {};
struct Label : Component {};
/// An interface that is not a component: found by a cross cast.
struct Clickable {
    virtual ~Clickable() = default;
};
struct Button : Component, Clickable {};
// Types looked up only to push the others out of an object's few kept answers.
template <int N> struct Filler : Component {};

// Music is also a Sound, so either can answer a lookup of Sound.
struct Sound : WorldService {};
struct Music : Sound {};
struct Drawing : WorldService {};

TEST(ServiceLookup, FindsTheFirstOfATypeAndSeesServicesAddedAfterAMiss) {
    World world;
    EXPECT_EQ(world.FindService<Sound>(), nullptr);
    Music& music = world.AddService<Music>();
    EXPECT_EQ(world.FindService<Sound>(), &music) << "a miss is not kept once a service is added";
    EXPECT_EQ(world.FindService<Music>(), &music);
    // Sound is the exact type asked for next, yet the Music added earlier still wins: order
    // counts, not closeness of type.
    Sound& sound = world.AddService<Sound>();
    EXPECT_EQ(world.FindService<Sound>(), &music) << "the first added stays the one found";
    EXPECT_EQ(world.FindService<Drawing>(), nullptr);
    Drawing& drawing = world.AddService<Drawing>();
    EXPECT_EQ(world.FindService<Drawing>(), &drawing);
    EXPECT_NE(world.FindService<Sound>(), &sound);
}

class ComponentLookup : public testing::Test {
protected:
    // The world must be declared before the object, since members are initialised in that order
    // and the object is created from it.
    World world;
    GameObject& object = world.CreateObject("object");

    /// Every lookup's answer, asked twice: the second comes from what the object kept.
    template <class T> void ExpectFound(const std::vector<T*>& expected) {
        for (int pass = 0; pass < 2; ++pass) {
            // The single lookup must agree with the front of the full list, or give null when
            // nothing matches.
            EXPECT_EQ(object.GetComponent<T>(), expected.empty() ? nullptr : expected.front()) << pass;
            EXPECT_EQ(object.GetComponents<T>(), expected) << pass;
        }
    }
};

TEST_F(ComponentLookup, FollowsTheListAsComponentsAreAddedAndDestroyed) {
    // Leaves a miss kept for Shape, which adding the Circle must undo. The Label added in between
    // must not count as a Shape.
    ExpectFound<Shape>({});
    Label& label = object.AddComponent<Label>();
    Circle& circle = object.AddComponent<Circle>();
    ExpectFound<Shape>({&circle});
    Box& box = object.AddComponent<Box>();
    ExpectFound<Shape>({&circle, &box});
    ExpectFound<Box>({&box});
    ExpectFound<Label>({&label});
    std::vector<Shape*> visited;
    object.ForEachComponent<Shape>([&](Shape& shape) { visited.push_back(&shape); });
    EXPECT_EQ(visited, (std::vector<Shape*>{&circle, &box}));

    world.DestroyComponent(circle);
    {
        SCOPED_TRACE("a destroyed component stays until the end of the frame");
        ExpectFound<Shape>({&circle, &box});
    }
    // The end of this frame carries out the destruction, and answers kept while the circle was
    // still listed must go with it.
    world.RunFrame(kFrame);
    ExpectFound<Shape>({&box});
    ExpectFound<Circle>({});
    ExpectFound<Label>({&label});
}

TEST_F(ComponentLookup, StaysRightWhenManyTypesAreLookedUpOrTheObjectHasManyComponents) {
    Box& box = object.AddComponent<Box>();
    Button& button = object.AddComponent<Button>();
    ExpectFound<Box>({&box});
    // More types than an object keeps answers for.
    EXPECT_EQ(object.GetComponent<Filler<1>>(), nullptr);
    // Each N makes a separate type, so these misses take up places among the kept answers and Box
    // has to be searched for again.
    EXPECT_EQ(object.GetComponent<Filler<2>>(), nullptr);
    EXPECT_EQ(object.GetComponent<Filler<3>>(), nullptr);
    EXPECT_EQ(object.GetComponent<Filler<4>>(), nullptr);
    EXPECT_EQ(object.GetComponent<Filler<5>>(), nullptr);
    ExpectFound<Box>({&box});
    ExpectFound<Button>({&button});
    // Clickable is a second base of Button, so its pointer may differ from the Button's own
    // address; the cast gives the adjusted one to compare.
    EXPECT_EQ(object.GetComponent<Clickable>(), static_cast<Clickable*>(&button));

    // Beyond 64 components the lookups search every time, with the same answers.
    std::vector<Label*> labels;
    // With the Box and the Button this makes 72 components, past the 64.
    for (int i = 0; i < 70; ++i) {
        labels.push_back(&object.AddComponent<Label>());
    }
    ExpectFound<Label>(labels);
    ExpectFound<Shape>({&box});
    std::size_t visited = 0;
    // Checks the order of the visits; the count afterwards catches any that were left out.
    object.ForEachComponent<Label>([&](Label& label) { EXPECT_EQ(&label, labels[visited++]); });
    EXPECT_EQ(visited, labels.size());
}

} // namespace
} // namespace eng
