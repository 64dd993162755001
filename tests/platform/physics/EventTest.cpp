/*
 * Drops, drives and walks bodies into triggers and solid colliders, and checks which objects hear
 * about it and what they are told. Listener components store the events while the simulation runs,
 * and the assertions read those lists afterwards, as long as the scene is still alive. Trigger
 * entries are kept as names, collisions as whole values. Both sides of a contact usually carry a
 * listener, so the tests can compare the two views of one event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"

using namespace platform;
using test::PhysicsScene;

namespace {

// Writes down every trigger entry and collision its object receives.
struct Listener : Component {
    std::vector<std::string> triggers;  // names of the other colliders' objects
    std::vector<Collision> collisions;
    bool deactivateOnEntry = false;

    void OnTriggerEnter(Collider& aOther) override {
        triggers.push_back(aOther.sceneObject().name());
        // The name is stored first, so the entry that causes the deactivation is still counted.
        // Turning off the whole object, not just this component, also silences other listeners on
        // it.
        if (deactivateOnEntry) sceneObject().SetActive(false);
    }
    void OnCollision(const Collision& aCollision) override { collisions.push_back(aCollision); }
};

SceneObject& TriggerVolume(const char* aName, Vector3 aCenter, Vector3 aSize) {
    SceneObject& volume = SceneObject::Create(aName, aCenter);
    auto& box = volume.AddComponent<BoxCollider>();
    box.SetSize(aSize);
    box.SetTrigger(true);
    return volume;
}

// A body of two box parts on child objects, falling.
Rigidbody& TwoPartBody(Vector3 aPosition) {
    SceneObject& root = SceneObject::Create("Vehicle", aPosition);
    for (const char* name : {"Front", "Back"}) {
        SceneObject& part = SceneObject::Create(name);
        part.SetParent(&root, false);
        // Set after parenting, so it counts from the root. The unit boxes then span z 0.5 to 1.5
        // and -1.5 to -0.5 and do not touch each other.
        part.transform().SetLocalPosition({0, 0, name[0] == 'F' ? 1.0f : -1.0f});
        part.AddComponent<BoxCollider>();
    }
    return root.AddComponent<Rigidbody>();
}

}  // namespace

TEST(Event, ATriggerFiresOncePerEnteringCollider) {
    PhysicsScene scene;
    SceneObject& volume = TriggerVolume("Volume", {0, 0, 0}, {6, 2, 6});
    auto& inside = volume.AddComponent<Listener>();
    Rigidbody& vehicle = TwoPartBody({0, 5, 0});
    auto& passenger = vehicle.sceneObject().AddComponent<Listener>();
    scene.Simulate(3.0);  // falls through the volume and out of it
    ASSERT_LT(vehicle.transform().position().y, -3.0f);
    EXPECT_EQ(inside.triggers, (std::vector<std::string>{"Front", "Back"}));
    // The listener sits on the root, which has the body but no collider of its own. It hears one
    // entry per part, hence the same volume twice.
    EXPECT_EQ(passenger.triggers, (std::vector<std::string>{"Volume", "Volume"}));
    EXPECT_TRUE(inside.collisions.empty()) << "a trigger stops nothing and has no collisions";
}

TEST(Event, AReceiverThatDeactivatesItselfGetsNoMoreEntries) {
    PhysicsScene scene;
    SceneObject& volume = TriggerVolume("Volume", {0, 0, 0}, {6, 2, 6});
    auto& inside = volume.AddComponent<Listener>();
    inside.deactivateOnEntry = true;
    // Added after the deactivating listener, which is called first. An empty list here shows that
    // the object's active state counts for each receiver, not just once per event: this one misses
    // even the entry of the front part.
    auto& second = volume.AddComponent<Listener>();  // a second receiver on the same object
    TwoPartBody({0, 5, 0});
    scene.Simulate(3.0);
    EXPECT_EQ(inside.triggers.size(), 1u);
    EXPECT_TRUE(second.triggers.empty());
}

TEST(Event, ACharacterCapsuleEntersAStaticVolume) {
    PhysicsScene scene;
    scene.Ground();
    SceneObject& volume = TriggerVolume("Cinematic", {0, 1, 5}, {2, 2, 2});
    auto& inside = volume.AddComponent<Listener>();
    CharacterController& hero = scene.Character("Hero", {0, 0, 0});
    for (int i = 0; i < 100; ++i) {
        // The downward part keeps the capsule pressed to the ground. A hundred moves of 0.1 m
        // cover 10 m, through the volume at z 4 to 6 and out again, and one simulated step follows
        // each move so that the overlap can be noticed.
        hero.Move({0, -0.1f, 0.1f});
        scene.Simulate(0.02);
    }
    ASSERT_GT(hero.transform().position().z, 6.0f);
    EXPECT_EQ(inside.triggers, (std::vector<std::string>{"Hero"}));
}

TEST(Event, CollisionsCarryContactsNormalRelativeVelocityAndTheOtherCollider) {
    PhysicsScene scene;
    SceneObject& ground = scene.Ground();
    auto& floor = ground.AddComponent<Listener>();
    // Here the body exists before its collider, the reverse of the order in DynamicBox; the
    // collider must join it all the same.
    Rigidbody& ball = SceneObject::Create("Ball", {0, 5, 0}).AddComponent<Rigidbody>();
    ball.sceneObject().AddComponent<SphereCollider>();
    auto& hitter = ball.sceneObject().AddComponent<Listener>();
    scene.Simulate(3.0);  // falls, lands, rests: one contact only

    ASSERT_EQ(hitter.collisions.size(), 1u);
    const Collision& landing = hitter.collisions.front();
    EXPECT_EQ(landing.sceneObject, &ground);
    EXPECT_EQ(landing.collider, ground.GetComponent<Collider>());
    EXPECT_EQ(landing.rigidbody, nullptr);
    ASSERT_FALSE(landing.contacts.empty());
    EXPECT_NEAR(landing.contacts[0].normal.y, 1.0f, 1e-3f) << "the normal points towards the receiver";
    EXPECT_NEAR(landing.contacts[0].point.y, 0.0f, 0.15f) << "within the first step's overlap";
    // Falling 4.5 m gives about 9.4 m/s; the ground moves up at that speed relative to the ball.
    EXPECT_NEAR(landing.relativeVelocity.y, 9.4f, 0.3f);

    // The ground's view of the same landing mirrors the ball's: the normal flips, and the relative
    // velocity is the other's minus its own, -9.4 - 0, where the ball got 0 - (-9.4).
    ASSERT_EQ(floor.collisions.size(), 1u);
    EXPECT_EQ(floor.collisions[0].rigidbody, &ball);
    EXPECT_NEAR(floor.collisions[0].contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(floor.collisions[0].relativeVelocity.y, -9.4f, 0.3f);
}

TEST(Event, MovingBodiesCollideWithCharactersAndKinematicBodies) {
    PhysicsScene scene;
    CharacterController& enemy = scene.Character("Enemy", {0, 0, 0});
    auto& runOver = enemy.sceneObject().AddComponent<Listener>();
    Rigidbody& parked = scene.DynamicBox("Parked", {0, 0.5f, 5});
    parked.SetKinematic(true);
    auto& struck = parked.sceneObject().AddComponent<Listener>();

    std::vector<Listener*> drivers;
    // Lane 0 leads to the character and lane 5 to the parked box, so drivers[0] and drivers[1]
    // match those targets below. Without gravity the cars stay at height 1 although the scene has
    // no ground, and they arrive after less than half a second.
    for (float lane : {0.0f, 5.0f}) {
        Rigidbody& car = scene.DynamicBox("Car", {-5, 1, lane});
        car.SetUseGravity(false);
        car.SetVelocity({10, 0, 0});
        drivers.push_back(&car.sceneObject().AddComponent<Listener>());
    }
    scene.Simulate(2.0);

    ASSERT_EQ(runOver.collisions.size(), 1u);
    EXPECT_EQ(runOver.collisions[0].rigidbody, drivers[0]->GetComponent<Rigidbody>());
    EXPECT_NEAR(runOver.collisions[0].relativeVelocity.x, 10.0f, 0.5f);
    ASSERT_EQ(struck.collisions.size(), 1u);
    EXPECT_EQ(struck.collisions[0].sceneObject, &drivers[1]->sceneObject());
    ASSERT_EQ(drivers[0]->collisions.size(), 1u);
    EXPECT_EQ(drivers[0]->collisions[0].sceneObject, &enemy.sceneObject());
    EXPECT_EQ(drivers[0]->collisions[0].rigidbody, nullptr) << "a character has no body";
    ASSERT_EQ(drivers[1]->collisions.size(), 1u);
    EXPECT_EQ(drivers[1]->collisions[0].rigidbody, &parked);
}

TEST(Event, EventsReachDisabledComponentsButNotInactiveObjects) {
    PhysicsScene scene;
    SceneObject& first = TriggerVolume("First", {0, 0, 0}, {4, 2, 4});
    auto& disabled = first.AddComponent<Listener>();
    disabled.SetEnabled(false);
    SceneObject& second = TriggerVolume("Second", {0, -10, 0}, {4, 2, 4});
    auto& asleep = second.AddComponent<Listener>();
    scene.DynamicBox("Box", {0, 5, 0});
    // After 0.5 s the box has fallen about 1.2 m and is still above the first volume, whose top it
    // meets after 3.5 m. The second volume is therefore turned off well before the box gets there,
    // at about 1.7 s.
    scene.Simulate(0.5);
    second.SetActive(false);
    scene.Simulate(2.5);
    EXPECT_EQ(disabled.triggers.size(), 1u);
    EXPECT_TRUE(asleep.triggers.empty());
}
