/*
 * Checks which contacts objects hear of, how often and in what order, when bodies land, cross
 * triggers, are switched off, are destroyed or change type. A ContactLog on each object turns its
 * hooks into entries such as "enter:zone" or "hit:ground", and the tests compare these lists. The
 * entries have two sources: Box2D, which makes no contact between two bodies when neither is
 * dynamic, and a separate pass that covers kinematic triggers against static and kinematic
 * colliders. Together they must read as one, with a single begin and a single end for each stay.
 */
#include "tests/engine/physics/PhysicsTestScene.h"

#include <algorithm>

namespace eng::test {
namespace {

using ContactEvents = PhysicsScene;

TEST_F(ContactEvents, AFallingBodyLandsOnASolidBoxAndCollidesOnce) {
    GameObject& ground = Box("ground", {0, 0}, {10, 1});
    GameObject& ball = Box("ball", {0, 3});
    AddBody(ball, RigidbodyType2D::Dynamic, {}, 1.0f);

    Step(100);
    // The ball rests on the ground for the remaining steps, yet the lasting contact is logged
    // once.
    EXPECT_EQ(LogOf(ball), Journal{"hit:ground"});
    EXPECT_EQ(LogOf(ground), Journal{"hit:ball"});
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.02f) << "resting on the ground's top";

    const Collision2D& landing = ball.GetComponent<ContactLog>()->lastCollision;
    EXPECT_NEAR(landing.normal.y, 1.0f, 1e-4f) << "from the ground towards the ball";
    // Seen from the ball, this is the ground's velocity minus its own: a ball falling at -6 would
    // read 0 - (-6) = 6.
    EXPECT_GT(landing.relativeVelocity.y, 3.0f) << "the ground rises towards the falling ball";
    // A box lying flat on another touches it at the two ends of the shared edge.
    EXPECT_EQ(landing.contactCount, 2);
    EXPECT_EQ(landing.ownCollider, ball.GetComponent<Collider2D>());
    EXPECT_EQ(landing.rigidbody, nullptr) << "the ground has no body of its own";
}

TEST_F(ContactEvents, ATriggerReportsOneBeginAndOneEndAndBlocksNothing) {
    GameObject& zone = Box("zone", {0, 0}, {2, 2}, true);
    GameObject& mover = Box("mover", {-4, 0});
    AddBody(mover, RigidbodyType2D::Dynamic, {5, 0});

    Step(100);
    EXPECT_EQ(LogOf(zone), (Journal{"enter:mover", "exit:mover"}));
    EXPECT_EQ(LogOf(mover), (Journal{"enter:zone", "exit:zone"}));
    // Two seconds at speed 5 take the mover from -4 to about 6. A zone that blocked or slowed it
    // would keep it short of 4.
    EXPECT_GT(mover.GetTransform().Position().x, 4.0f);
}

TEST_F(ContactEvents, ASwitchedOffColliderRaisesNothingAndStopsNothing) {
    GameObject& ground = Box("ground", {0, 0}, {10, 1});
    GameObject& zone = Box("zone", {0, -3}, {10, 1}, true);
    ground.GetComponent<Collider2D>()->SetEnabled(false);
    zone.GetComponent<Collider2D>()->SetEnabled(false);
    GameObject& ball = Box("ball", {0, 3});
    AddBody(ball, RigidbodyType2D::Dynamic, {}, 1.0f);

    Step(100);
    // The zone's lower edge is at -3.5, so below -5 the ball has left the places of both boxes
    // behind.
    EXPECT_LT(ball.GetTransform().Position().y, -5.0f) << "fell through both";
    EXPECT_TRUE(LogOf(ball).empty());
    EXPECT_TRUE(LogOf(ground).empty());
    EXPECT_TRUE(LogOf(zone).empty());
}

TEST(KinematicTriggers, SenseStaticAndKinematicColliders) {
    // The camera's areas: a kinematic trigger carried upward, by velocity or by code.
    for (const bool byVelocity : {true, false}) {
        SCOPED_TRACE(byVelocity ? "moved by velocity" : "moved by its transform");
        World world;
        world.AddService<PhysicsWorld>();
        auto make = [&](const std::string& name, Vec2 position, bool trigger) -> GameObject& {
            GameObject& object = world.CreateObject(name);
            object.GetTransform().SetPosition(position);
            object.AddComponent<BoxCollider2D>(Vec2{4, 1}).SetTrigger(trigger);
            object.AddComponent<ContactLog>();
            return object;
        };
        GameObject& area = make("area", {0, 0}, true);
        Rigidbody2D& areaBody = area.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        // The obstacles stand 3 apart and all boxes are 1 high. The area leaves the platform when
        // it passes y 4 and meets the mover only at y 5, so the begin and end entries of two
        // neighbours cannot interleave.
        GameObject& platform = make("platform", {0, 3}, false);
        GameObject& mover = make("mover", {0, 6}, false);
        mover.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        // This one is a trigger without a body, so the pair is trigger against trigger; it must be
        // reported like the solid ones.
        GameObject& pickup = make("pickup", {0, 9}, true);
        if (byVelocity) {
            areaBody.SetVelocity({0, 5});
        }
        // Either way the area rises 5 * 0.02 = 0.1 per step, or 15 in all, which takes it past the
        // pickup at y 9.
        for (int i = 0; i < 150; ++i) {
            if (!byVelocity) {
                // Moved this way the body has no velocity, so sensing has to go by where the area
                // is and not by how fast it moves.
                area.GetTransform().Translate({0, 5 * Time::kFixedDeltaTime});
            }
            world.RunFrame(Time::kFixedDeltaTime);
        }
        EXPECT_EQ(LogOf(area), (Journal{"enter:platform", "exit:platform", "enter:mover", "exit:mover",
                                        "enter:pickup", "exit:pickup"}));
        EXPECT_EQ(LogOf(platform), (Journal{"enter:area", "exit:area"}));
        EXPECT_EQ(LogOf(mover), (Journal{"enter:area", "exit:area"}));
        EXPECT_EQ(LogOf(pickup), (Journal{"enter:area", "exit:area"}));
    }
}

TEST_F(ContactEvents, StaticAndKinematicCollidersWithoutATriggerSenseNothing) {
    GameObject& wall = Box("wall", {0, 0});
    GameObject& mover = Box("mover", {-3, 0});
    // At speed 5 the mover passes right through the wall and ends near x 7. With neither a dynamic
    // body nor a trigger in the pair, no source reports it.
    AddBody(mover, RigidbodyType2D::Kinematic, {5, 0});
    Step(100);
    EXPECT_TRUE(LogOf(wall).empty());
    EXPECT_TRUE(LogOf(mover).empty());
}

TEST(EndingTriggerContacts, DeactivatingOrSwitchingOffEndsThem) {
    struct Case {
        const char* name;
        RigidbodyType2D zoneType; // the guest is static, so kinematic zones take the own pass
        bool deactivate;          // or switch the guest's collider off
        // Listed per case because it varies, while the zone hears a begin and an end in all of
        // them. A guest that is deactivated misses the end; one whose collider alone is switched
        // off is still active and hears it.
        Journal guestHears;
    };
    const Case cases[] = {
        {"dynamic guest deactivated", RigidbodyType2D::Static, true, {"enter:zone"}},
        {"kinematic zone, static guest deactivated", RigidbodyType2D::Kinematic, true, {"enter:zone"}},
        {"kinematic zone, static guest switched off",
         RigidbodyType2D::Kinematic,
         false,
         {"enter:zone", "exit:zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.AddService<PhysicsWorld>();
        GameObject& zone = world.CreateObject("zone");
        zone.AddComponent<BoxCollider2D>(Vec2{3, 3}).SetTrigger(true);
        zone.AddComponent<Rigidbody2D>(c.zoneType);
        const ContactLog& zoneLog = zone.AddComponent<ContactLog>();
        GameObject& guest = world.CreateObject("guest");
        guest.AddComponent<BoxCollider2D>();
        const ContactLog& guestLog = guest.AddComponent<ContactLog>();
        // Box2D makes no contact between two static bodies, so a static zone needs a dynamic
        // guest. Without gravity the guest stays inside the zone instead of falling out, which
        // would end the contact by itself.
        if (c.zoneType == RigidbodyType2D::Static) {
            guest.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
        }

        world.RunFrame(Time::kFixedDeltaTime);
        ASSERT_EQ(zoneLog.entries, Journal{"enter:guest"});
        if (c.deactivate) {
            guest.SetActive(false);
        } else {
            guest.GetComponent<Collider2D>()->SetEnabled(false);
        }
        world.RunFrame(Time::kFixedDeltaTime);
        world.RunFrame(Time::kFixedDeltaTime);
        EXPECT_EQ(zoneLog.entries, (Journal{"enter:guest", "exit:guest"}));
        EXPECT_EQ(guestLog.entries, c.guestHears) << "an inactive object hears nothing";

        // Undoes whichever of the two was done; the other call sets what is already set.
        guest.SetActive(true);
        guest.GetComponent<Collider2D>()->SetEnabled(true);
        world.RunFrame(Time::kFixedDeltaTime);
        EXPECT_EQ(zoneLog.entries.back(), "enter:guest") << "back on, the contact begins again";
    }
}

TEST_F(ContactEvents, DestroyingAndDeactivatingInsideAContactHookIsSafe) {
    // Every guest enters both zones (and touches the other guests) in the same step. The first
    // zone's hook destroys each guest and itself, and deactivates guest "a" at once, so that the
    // contacts of "a" still queued behind it refer to a fixture that is gone.
    GameObject& first = Box("first", {0, 0}, {4, 4}, true);
    const GameObject& second = Box("second", {0, 0}, {4, 4}, true);
    // Destroy only queues the guest until the end of the frame, whereas SetActive takes effect at
    // once, in the middle of the dispatch. Guests "b" and "c" therefore still reach the second
    // zone, while the contacts of "a" lose their collider.
    first.GetComponent<ContactLog>()->onTriggerEnter = [&](Collider2D& other) {
        world.Destroy(other.Owner());
        if (other.Owner().Name() == "a") {
            other.Owner().SetActive(false);
        }
        // Runs once for every guest that enters, so the same object is queued repeatedly. The zone
        // must go on hearing the remaining guests of this step until the frame ends.
        world.Destroy(first);
    };
    for (const char* name : {"a", "b", "c"}) {
        AddBody(Box(name, {0, 0}), RigidbodyType2D::Dynamic);
    }
    Journal heard;
    // The zone's own log is destroyed with it at the end of the frame, so its entries are copied
    // to a vector that can be read afterwards.
    first.GetComponent<ContactLog>()->copyTo = &heard;
    const Ref<ContactLog> firstLog = first.GetComponent<ContactLog>();
    const Ref<ContactLog> secondLog = second.GetComponent<ContactLog>();

    Step();
    // The order in which contacts made in the same step are reported is not part of the
    // expectation, so the entries are sorted before they are compared.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (Journal{"enter:a", "enter:b", "enter:c", "exit:a"}))
        << "deactivating ends the contact in the same dispatch";

    Step(3);
    EXPECT_FALSE(firstLog);
    const Journal& secondHeard = secondLog->entries;
    const auto count = [&](const char* entry) {
        return std::count(secondHeard.begin(), secondHeard.end(), entry);
    };
    // Depending on the order of the queue, the second zone hears of "a" before it is deactivated
    // or not at all. Both are accepted, provided that a begin has its end.
    EXPECT_EQ(count("enter:a"), count("exit:a")) << "a begin dropped with its fixture drops its end too";
    EXPECT_EQ(count("enter:b"), 1);
    EXPECT_EQ(count("enter:c"), 1);
    EXPECT_EQ(count("exit:b") + count("exit:c"), 0) << "a destroyed collider cannot be handed on";
    // Only the second zone is left: the first one and the three guests are gone.
    EXPECT_EQ(world.Objects().size(), 1u);
}

TEST(BodyTypeHandover, ATriggerInsideAnAreaStaysInsideWhenItsBodyChangesType) {
    // The character waits kinematic inside the camera's kinematic dead zone and turns dynamic
    // when the run starts (and back when it ends): its trigger contacts pass between Box2D and
    // the kinematic pass, and must neither end nor begin again.
    for (const bool toDynamic : {true, false}) {
        SCOPED_TRACE(toDynamic ? "kinematic to dynamic" : "dynamic to kinematic");
        World world;
        world.AddService<PhysicsWorld>();
        GameObject& zone = world.CreateObject("zone");
        zone.AddComponent<BoxCollider2D>(Vec2{9, 16}).SetTrigger(true);
        zone.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        zone.AddComponent<ContactLog>();
        GameObject& player = world.CreateObject("player");
        // The zone spans y -8 to 8, so the player starts well inside it and, with its gravity off,
        // stays there through the change of type.
        player.GetTransform().SetPosition({0, -5});
        player.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.9f}).SetTrigger(true);
        Rigidbody2D& body = player.AddComponent<Rigidbody2D>(toDynamic ? RigidbodyType2D::Kinematic
                                                                       : RigidbodyType2D::Dynamic);
        body.SetGravityScale(0.0f);
        player.AddComponent<ContactLog>();
        // Gives the source in charge of the first body type time to report the begin, so that
        // there is an open contact to hand over.
        for (int i = 0; i < 5; ++i) {
            world.RunFrame(Time::kFixedDeltaTime);
        }
        // Switches to the other type: dynamic when toDynamic is true, kinematic when it is false.
        body.SetKinematic(!toDynamic);
        for (int i = 0; i < 5; ++i) {
            world.RunFrame(Time::kFixedDeltaTime);
        }
        EXPECT_EQ(LogOf(player), (Journal{"enter:zone"}));
        EXPECT_EQ(LogOf(zone), (Journal{"enter:player"}));
        // It still leaves the zone afterwards.
        body.SetVelocity({0, -20});
        // In the second case the body is kinematic at this point, so this turns it dynamic again,
        // and the velocity set just before has to survive the change or the player would never
        // leave.
        body.SetKinematic(false);
        // Thirty steps are 0.6 s, which at speed 20 carry the player from y -5 to about -17, past
        // the zone's lower edge at -8.
        for (int i = 0; i < 30; ++i) {
            world.RunFrame(Time::kFixedDeltaTime);
        }
        EXPECT_EQ(LogOf(player), (Journal{"enter:zone", "exit:zone"}));
    }
}

} // namespace
} // namespace eng::test
