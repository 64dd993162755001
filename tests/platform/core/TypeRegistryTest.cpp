/*
 * Checks a registry that creates components and plain classes from their names. The registry is
 * static, so the fixture empties it before and after each test and registers one component kind
 * and one plain class, and no name leaks between tests. The tests create through those names, ask
 * for names or bases that do not fit, and register a name a second time.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace {

struct VehicleInputController : Component {};
struct TankAIController : VehicleInputController {
    bool created = false;
    void OnCreate() override { created = true; }
};
struct Unregistered : Component {};

struct Weapon {
    virtual ~Weapon() = default;
    virtual int Rounds() const = 0;
};
struct DesertEagle : Weapon {
    int Rounds() const override { return 7; }
};
struct Power {
    virtual ~Power() = default;
};

class TypeRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Clear();
        TypeRegistry::RegisterComponent<TankAIController>("TankAIController");
        TypeRegistry::RegisterClass<Weapon, DesertEagle>("DesertEagle");
    }
    void TearDown() override { TypeRegistry::Clear(); }
    test::Game game;
};

}  // namespace

TEST_F(TypeRegistryTest, ComponentKindsAreAddedByNameWithTheirHooks) {
    SceneObject& tank = SceneObject::Create("Tank");
    Component* added = TypeRegistry::AddComponent(tank, "TankAIController");
    // An ASSERT, because the pointer is dereferenced on the next line.
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(dynamic_cast<TankAIController&>(*added).created);
    // A lookup by the base type finds the derived component, and it is the same object.
    EXPECT_EQ(tank.GetComponent<VehicleInputController>(), added);
    EXPECT_EQ(added->TypeName(), "TankAIController");
    EXPECT_EQ(TypeRegistry::AddComponent(tank, "TankUserController"), nullptr);
    EXPECT_EQ(TypeRegistry::AddComponent(tank, "DesertEagle"), nullptr) << "not a component kind";
    // The two refused names above must leave nothing behind, so the count is still 1.
    EXPECT_EQ(tank.components().size(), 1u);
    EXPECT_EQ(tank.AddComponent<Unregistered>().TypeName(), "Unregistered");
}

TEST_F(TypeRegistryTest, PlainClassesAreCreatedAsTheirBase) {
    auto weapon = TypeRegistry::Create<Weapon>("DesertEagle");
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Rounds(), 7);
    // A DesertEagle is no Power, so the base asked for has to match the one it was registered
    // with; otherwise null comes back.
    EXPECT_EQ(TypeRegistry::Create<Power>("DesertEagle"), nullptr) << "registered with another base";
    EXPECT_EQ(TypeRegistry::Create<Weapon>("Remington"), nullptr);
    const TypeRegistry::Kind* kind = TypeRegistry::Find("DesertEagle");
    ASSERT_NE(kind, nullptr);
    EXPECT_FALSE(kind->IsComponent());
}

TEST_F(TypeRegistryTest, ATakenNameKeepsItsKind) {
    LogCapture log;
    // Repeating a registration with the same type is accepted; a different type under the same
    // name is refused and logged.
    EXPECT_TRUE(TypeRegistry::RegisterComponent<TankAIController>("TankAIController"));
    EXPECT_FALSE(TypeRegistry::RegisterComponent<Unregistered>("TankAIController"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[TypeRegistry] The name TankAIController is taken by another kind"));
    // The refused call must not have replaced the entry: the name still makes a TankAIController.
    SceneObject& tank = SceneObject::Create("Tank");
    EXPECT_NE(dynamic_cast<TankAIController*>(TypeRegistry::AddComponent(tank, "TankAIController")), nullptr);
}
