/*
 * Checks the object tree: parenting, the arithmetic of nested transforms, lookups by name, path
 * and tag, layers, persistence and handles. Most expected vectors rest on one rule: a yaw of 90
 * degrees turns forward (0, 0, 1) into (1, 0, 0) and right (1, 0, 0) into (0, 0, -1). A point goes
 * from local to world by scale, then rotation, then position, and back in the reverse order.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

using namespace platform;
using test::Game;

namespace {

// Compares by component with a tolerance, because rotations through sines and cosines leave small
// rounding errors.
void ExpectNear(Vector3 aActual, Vector3 aExpected, float aTolerance = 1e-4f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}

std::vector<std::string> Names(const std::vector<SceneObject*>& aObjects) {
    std::vector<std::string> names;
    for (const SceneObject* object : aObjects) names.push_back(object->name());
    return names;
}

}  // namespace

TEST(Hierarchy, ReparentingAppendsKeepsWorldPlacementAndRefusesCycles) {
    Game game;
    LogCapture log;
    SceneObject& holder = SceneObject::Create("Holder", {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    holder.transform().SetLocalScale({2, 2, 2});
    SceneObject& first = SceneObject::Create("First");
    // The weapon lies (0, 0, 5) from the holder. Undoing the yaw gives (-5, 0, 0) and undoing the
    // scale of 2 gives (-2.5, 0, 0), its local position once it is parented.
    SceneObject& weapon = SceneObject::Create("Weapon", {10, 0, 5});
    first.SetParent(&holder);
    EXPECT_TRUE(weapon.SetParent(&holder));
    EXPECT_EQ(Names(holder.children()), (std::vector<std::string>{"First", "Weapon"}));
    ExpectNear(weapon.transform().position(), {10, 0, 5});
    ExpectNear(weapon.transform().lossyScale(), {1, 1, 1});
    ExpectNear(weapon.transform().localPosition(), {-2.5f, 0, 0});

    first.SetParent(nullptr);
    // Local position zero is kept, so the object jumps to the holder's place. It also joins at the
    // end of the list, behind Weapon.
    first.SetParent(&holder, false);  // keeps its local values instead
    EXPECT_EQ(Names(holder.children()), (std::vector<std::string>{"Weapon", "First"}));
    ExpectNear(first.transform().position(), {10, 0, 0});

    // The weapon is already below the holder, so this would close a loop. A refused call returns
    // false and leaves the parent as it was.
    EXPECT_FALSE(holder.SetParent(&weapon));
    EXPECT_FALSE(holder.SetParent(&holder));
    EXPECT_EQ(holder.parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[SceneObject] Holder cannot become a child of Weapon"));

    // An index past the end is cut to the last place, which is 1 with two children.
    weapon.SetSiblingIndex(5);
    EXPECT_EQ(weapon.siblingIndex(), 1);
    weapon.SetSiblingIndex(0);
    EXPECT_EQ(holder.GetChild(0), &weapon);
    EXPECT_EQ(holder.GetChild(2), nullptr);
}

TEST(Hierarchy, TransformsComposeThroughRotatedScaledParents) {
    Game game;
    SceneObject& tank = SceneObject::Create("Tank", {0, 1, 0}, Quaternion::Euler(0, 90, 0));
    tank.transform().SetLocalScale({2, 1, 1});
    SceneObject& turret = SceneObject::Create("Turret");
    turret.SetParent(&tank, false);
    // One unit ahead of the tank is (1, 0, 0) after its yaw, and the tank's own position adds (0,
    // 1, 0). The two yaws add up to 180 degrees, so the turret faces backwards.
    turret.transform().SetLocalPosition({0, 0, 1});
    turret.transform().SetLocalEulerAngles({0, 90, 0});

    ExpectNear(turret.transform().position(), {1, 1, 0});
    ExpectNear(turret.transform().forward(), {0, 0, -1});
    ExpectNear(turret.transform().eulerAngles(), {0, 180, 0});
    // The three kinds of transform differ in what they apply to (1, 0, 0). A point takes scale,
    // rotation and position and gives (0, 1, -2); a direction takes rotation alone and gives (0,
    // 0, -1); a vector takes scale and rotation and gives (0, 0, -2).
    ExpectNear(tank.transform().TransformPoint({1, 0, 0}), {0, 1, -2});
    ExpectNear(tank.transform().InverseTransformPoint({0, 1, -2}), {1, 0, 0});
    ExpectNear(tank.transform().TransformDirection({1, 0, 0}), {0, 0, -1});
    ExpectNear(tank.transform().InverseTransformDirection({0, 0, -1}), {1, 0, 0});
    ExpectNear(tank.transform().TransformVector({1, 0, 0}), {0, 0, -2});
    ExpectNear(turret.transform().localToWorldMatrix().MultiplyPoint({0, 0, 1}),
               turret.transform().TransformPoint({0, 0, 1}));

    // Setting world values under a turned and scaled parent must find local values that give them
    // back.
    turret.transform().SetPosition({5, 5, 5});
    ExpectNear(turret.transform().position(), {5, 5, 5});
    turret.transform().SetRotation(Quaternion::Identity());
    ExpectNear(turret.transform().forward(), Vector3::Forward());
}

TEST(Hierarchy, RotateTranslateLookAtAndRotateAround) {
    Game game;
    Transform& jet = SceneObject::Create("Jet").transform();
    jet.Rotate({0, 90, 0});
    jet.Translate({0, 0, 2});  // along its own forward, now world right
    ExpectNear(jet.position(), {2, 0, 0});
    jet.Translate({0, 0, 2}, Space::World);
    ExpectNear(jet.position(), {2, 0, 2});
    jet.Rotate({1, 0, 0}, 90, Space::Self);  // pitch down about its own right
    ExpectNear(jet.forward(), {0, -1, 0});
    // Starts again from no rotation, so the world-space turn is checked without the earlier ones.
    jet.SetRotation(Quaternion::Identity());
    jet.Rotate(Vector3::Up(), 90, Space::World);
    ExpectNear(jet.forward(), {1, 0, 0});

    jet.SetPosition({0, 0, 0});
    jet.LookAt({0, 0, -5});
    ExpectNear(jet.forward(), {0, 0, -1});
    ExpectNear(jet.up(), {0, 1, 0});
    const Quaternion before = jet.rotation();
    jet.LookAt(jet.position());  // no direction: unchanged
    EXPECT_EQ(jet.rotation(), before);

    jet.SetPositionAndRotation({1, 0, 0}, Quaternion::Identity());
    // Both the place and the facing turn about the pivot: (1, 0, 0) goes to (0, 0, -1), and
    // forward goes to (1, 0, 0).
    jet.RotateAround({0, 0, 0}, Vector3::Up(), 90);
    ExpectNear(jet.position(), {0, 0, -1});
    ExpectNear(jet.forward(), {1, 0, 0});
}

TEST(Hierarchy, GlobalFindSeesActiveObjectsChildLookupsSeeAll) {
    Game game;
    SceneObject& boss = SceneObject::Create("BossMission1");
    SceneObject& dummies = SceneObject::Create("BossDummies");
    SceneObject& stage = SceneObject::Create("Stage1");
    dummies.SetParent(&boss);
    stage.SetParent(&dummies);
    // Has the same name as the stage but is a root and was created later, so the lookups below can
    // tell the two apart.
    SceneObject& loose = SceneObject::Create("Stage1");
    stage.SetTag("Marker");
    loose.SetTag("Marker");

    EXPECT_EQ(SceneObject::Find("Stage1"), &stage) << "creation order decides";
    EXPECT_EQ(SceneObject::Find("BossMission1/BossDummies/Stage1"), &stage);
    EXPECT_EQ(SceneObject::Find("/BossDummies/Stage1"), nullptr) << "anchored at the root";
    EXPECT_EQ(SceneObject::Find("/BossMission1/BossDummies/Stage1"), &stage);
    EXPECT_EQ(SceneObject::FindAllWithTag("Marker").size(), 2u);

    // Hides the stage below it from global lookups although the stage's own flag is untouched, so
    // the loose object is found instead.
    dummies.SetActive(false);
    EXPECT_EQ(SceneObject::Find("Stage1"), &loose);
    EXPECT_EQ(SceneObject::Find("BossMission1/BossDummies/Stage1"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Marker"), &loose);
    EXPECT_EQ(boss.transform().Find("BossDummies/Stage1"), &stage.transform());
    EXPECT_EQ(boss.transform().Find("BossDummies/Nothing"), nullptr);
    // An empty path finds nothing, not the transform itself.
    EXPECT_EQ(boss.transform().Find(""), nullptr);
}

TEST(Hierarchy, LayersPersistenceAndSceneDiscard) {
    Game game;
    LogCapture log;
    SceneObject& startUp = SceneObject::Create("StartUp");
    startUp.MarkPersistent();
    SceneObject& level = SceneObject::Create("Level");
    SceneObject& child = SceneObject::Create("Child");
    child.SetParent(&level);
    // Refused because the child has a parent by now; it therefore goes away with the level below.
    child.MarkPersistent();
    EXPECT_FALSE(child.isPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Only a root object can be persistent"));

    child.SetLayer(Layer::Enemies);
    // Out of range, so the call is logged as an error and the layer set before it stays.
    child.SetLayer(32);
    EXPECT_EQ(child.layer(), Layer::Enemies);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Layer 32 refused for Child"));

    Ref<SceneObject> levelRef = level;
    game.world.DestroySceneObjects();
    EXPECT_FALSE(levelRef);
    EXPECT_EQ(Names(game.world.Objects()), std::vector<std::string>{"StartUp"});
}

TEST(Handles, ReadEmptyAfterFreeAndNeverRevive) {
    Game game;
    struct Vehicle : Component {};
    struct Car : Vehicle {};
    Ref<SceneObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get(), nullptr);

    SceneObject& object = SceneObject::Create("Car");
    Car& car = object.AddComponent<Car>();
    Ref<Car> carRef = car;
    Ref<Vehicle> vehicleRef = carRef;  // a handle converts to one of a base kind
    EXPECT_EQ(vehicleRef.Get(), &car);
    EXPECT_EQ(RefCast<Car>(vehicleRef).Get(), &car);
    // The new component is a plain Vehicle, so casting its handle to Car gives an empty one.
    EXPECT_FALSE(RefCast<Car>(Ref<Component>(object.AddComponent<Vehicle>())));
    EXPECT_TRUE(vehicleRef == carRef);

    Ref<SceneObject> objectRef = object;
    DestroyImmediate(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(vehicleRef);
    // Once its object is freed, a handle equals one that was never set.
    EXPECT_TRUE(objectRef == empty);
    // New objects reuse the freed slots; the old handles still read empty.
    for (int i = 0; i < 10; ++i) SceneObject::Create("New").AddComponent<Car>();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(carRef);
}
