/*
 * Checks how colliders get their shape, material and layer behaviour, and how they are built by
 * name from registered kinds. Shapes come from the object's mesh, supplied either by a MeshSource
 * hook that ModelMeshes installs or by a MeshFilter on the object. Some tests only read values
 * back, others run frames and judge the result by where bodies come to rest. Order matters in
 * several of them: the mesh must be there before the collider is added, and fields set between
 * BeginConstruction and EndConstruction come before the collider's own setup.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsScene.h"
#include "platform/core/KindFields.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsKinds.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

using namespace platform;
using test::PhysicsScene;

namespace {

// The bits of i pick the corner: bit 0 takes the high x, bit 1 the high y, bit 2 the high z, so
// corner 5 is (high x, low y, high z). The indices use that numbering for two triangles per side,
// wound so that they face outwards.
std::shared_ptr<TriangleMesh> Cube(Vector3 aLow, Vector3 aHigh) {
    auto mesh = std::make_shared<TriangleMesh>();
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back(
            {i & 1 ? aHigh.x : aLow.x, i & 2 ? aHigh.y : aLow.y, i & 4 ? aHigh.z : aLow.z});
    mesh->indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
                     1, 3, 7, 1, 7, 5, 2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4};
    return mesh;
}

// Installs a mesh source for the test's duration: objects named "Model" have aMesh.
struct ModelMeshes {
    // The source is one global hook. The lambda holds its own shared pointer, so the mesh lives as
    // long as the hook does, and the destructor removes the hook so that later tests do not find a
    // mesh for "Model".
    explicit ModelMeshes(std::shared_ptr<TriangleMesh> aMesh) {
        MeshSource::Set([aMesh](const SceneObject& aObject) -> std::shared_ptr<const TriangleMesh> {
            return aObject.name() == "Model" ? aMesh : nullptr;
        });
    }
    ~ModelMeshes() { MeshSource::Set(nullptr); }
};

}  // namespace

TEST(Collider, ABoxAddedToAnObjectWithAMeshFitsItsBoundsElseItIsAUnitBox) {
    PhysicsScene scene;
    // The bounds are uneven on purpose: their size is (2, 0.5, 3) and their middle (0, 0.25, 1),
    // so a collider that took the size but not the offset would fail.
    ModelMeshes meshes(Cube({-1, 0, -0.5f}, {1, 0.5f, 2.5f}));
    SceneObject& model = SceneObject::Create("Model", {0, 0, 0});
    model.transform().SetLocalScale({2, 2, 2});
    auto& fitted = model.AddComponent<BoxCollider>();
    EXPECT_EQ(fitted.size(), Vector3(2, 0.5f, 3));
    EXPECT_EQ(fitted.center(), Vector3(0, 0.25f, 1));
    // The collider's own size stays unscaled. The scale of 2 enters only in the world bounds and
    // the volume, which is 4 * 1 * 6 = 24.
    const Bounds world = fitted.bounds();
    EXPECT_EQ(world.size(), Vector3(4, 1, 6)) << "world bounds take the scale";
    EXPECT_NEAR(fitted.Volume(), 4 * 1 * 6, 1e-4f);

    SceneObject& plain = SceneObject::Create("Plain");
    EXPECT_EQ(plain.AddComponent<BoxCollider>().size(), Vector3(1, 1, 1));
    EXPECT_EQ(plain.AddComponent<SphereCollider>().radius(), 0.5f);

    // A size given before the collider is created (a template being built) is kept.
    scene.world.BeginConstruction();
    // This object is also called "Model", so a mesh is available. Fitting it after SetSize would
    // give (2, 0.5, 3) instead of 7 on all axes.
    SceneObject& preset = SceneObject::Create("Model");
    preset.AddComponent<BoxCollider>().SetSize({7, 7, 7});
    scene.world.EndConstruction();
    EXPECT_EQ(preset.GetComponent<BoxCollider>()->size(), Vector3(7, 7, 7));
}

TEST(Collider, AMeshOnAMovingBodyCollidesAsItsConvexHullAndDensityUsesItsVolume) {
    PhysicsScene scene;
    scene.Ground();
    ModelMeshes meshes(Cube({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}));
    LogCapture log;
    SceneObject& debris = SceneObject::Create("Model", {0, 3, 0});
    auto& mesh = debris.AddComponent<MeshCollider>();
    ASSERT_NE(mesh.mesh(), nullptr) << "the collider takes the object's mesh";
    Rigidbody& body = debris.AddComponent<Rigidbody>();
    // Mass is density times volume. The hull of this unit cube has volume 1, so the mass equals
    // the density.
    body.SetDensity(2.75f);
    EXPECT_NEAR(body.mass(), 2.75f, 1e-4f);
    scene.Simulate(3.0);
    // The mesh is centred on the object, so at rest the origin is half a cube above the ground.
    EXPECT_NEAR(debris.transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "convex hull"));

    // A mesh collider without any mesh is harmless and says so.
    SceneObject::Create("Empty").AddComponent<MeshCollider>();
    scene.Simulate(0.1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[MeshCollider] Empty has no usable mesh"));
}

TEST(Collider, MaterialsSetBounceAndFriction) {
    struct Case {
        float bounciness;
        float friction;
    };
    auto run = [](Case aCase, float& aPeak, float& aSlide) {
        PhysicsScene scene;
        Collider& ground = *scene.Ground().GetComponent<Collider>();
        // Ground and ball both get the value, because a contact combines the materials of its two
        // colliders.
        ground.material().bounciness = aCase.bounciness;
        Rigidbody& ball = SceneObject::Create("Ball", {0, 5, 0}).AddComponent<Rigidbody>();
        auto& sphere = ball.sceneObject().AddComponent<SphereCollider>();
        sphere.material().bounciness = aCase.bounciness;
        scene.Simulate(1.2);  // lands after about 0.96 s
        // The peak is measured only after the first landing, otherwise the drop height of 5 would
        // win. With a bounce of 0.9 the ball rises about 0.81 * 4.5 = 3.6 m again, while a dead
        // ball stays at its radius of 0.5.
        aPeak = 0.0f;
        for (int i = 0; i < 50; ++i) {
            scene.Simulate(0.02);
            aPeak = std::max(aPeak, ball.transform().position().y);
        }
        Rigidbody& crate = scene.DynamicBox("Crate", {10, 0.5f, 0});
        // Friction is changed on colliders that are already in use, so this also shows that edits
        // through material() reach the running simulation.
        ground.material().dynamicFriction = aCase.friction;
        crate.sceneObject().GetComponent<Collider>()->material().dynamicFriction = aCase.friction;
        scene.Simulate(0.3);
        // At 5 m/s the crate covers 5 m in the second without friction. With a friction of 1 it
        // stops after about 25 / (2 * 9.81) = 1.3 m.
        crate.SetVelocity({5, 0, 0});
        scene.Simulate(1.0);
        aSlide = crate.transform().position().x - 10.0f;
    };
    float bouncyPeak = 0, bouncySlide = 0, deadPeak = 0, roughSlide = 0;
    run({0.9f, 0.0f}, bouncyPeak, bouncySlide);
    run({0.0f, 1.0f}, deadPeak, roughSlide);
    EXPECT_GT(bouncyPeak, 2.5f);
    EXPECT_LT(deadPeak, 0.7f);
    EXPECT_GT(bouncySlide, 4.5f) << "no friction: it keeps sliding";
    EXPECT_LT(roughSlide, 2.0f);
    // When the two sides ask for different modes, the stronger one decides: Maximum beats Average
    // and gives 0.6. With Average on both sides the result is (0.2 + 0.6) / 2 = 0.4.
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, PhysicsMaterialCombine::Average, 0.6f,
                                             PhysicsMaterialCombine::Maximum),
                    0.6f);
    EXPECT_FLOAT_EQ(PhysicsMaterial::Combine(0.2f, PhysicsMaterialCombine::Average, 0.6f,
                                             PhysicsMaterialCombine::Average),
                    0.4f);
}

TEST(Collider, TheCollisionMatrixLetsIgnoredLayersPassThroughEachOther) {
    PhysicsScene scene;
    scene.Ground();
    Rigidbody& ghost = scene.DynamicBox("Ghost", {0, 3, 0});
    ghost.sceneObject().SetLayer(Layer::Projectiles);
    Rigidbody& solid = scene.DynamicBox("Solid", {5, 3, 0});
    scene.physics.IgnoreLayerCollision(Layer::Projectiles, Layer::Default);
    // Asked with the layers swapped, since an ignored pair holds in both directions.
    EXPECT_TRUE(scene.physics.GetIgnoreLayerCollision(Layer::Default, Layer::Projectiles));
    scene.Simulate(2.0);
    EXPECT_LT(ghost.transform().position().y, -5.0f);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.02f);

    // A layer change takes effect at the next step.
    solid.sceneObject().SetLayer(Layer::Projectiles);
    // The box has been resting and may be asleep. Waking it makes the next step look at its
    // contacts again, now with the new layer.
    solid.WakeUp();
    scene.Simulate(1.0);
    EXPECT_LT(solid.transform().position().y, -0.5f);
    // Rays do not use the matrix.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100.0f, 1u << Layer::Default));
}

TEST(Collider, KindsAreCreatedByName) {
    PhysicsScene scene;
    RegisterPhysicsKinds();
    SceneObject& object = SceneObject::Create("Made");
    for (const char* kind : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                             "CharacterController", "CharacterMotor"}) {
        // The name used to create a component must also be the one it reports.
        Component* component = TypeRegistry::AddComponent(object, kind);
        ASSERT_NE(component, nullptr) << kind;
        EXPECT_EQ(component->TypeName(), kind);
    }
}

TEST(Collider, DocumentsSetFieldsThroughTheKindsSetters) {
    PhysicsScene scene;
    RegisterPhysicsKinds();
    ModelMeshes meshes(Cube({-3, -3, -3}, {3, 3, 3}));
    // Writes a field the way a document loader would, by kind name and field name. An ASSERT in
    // here leaves only this lambda: the test is marked as failed, but the lines after the call
    // still run.
    auto set = [](Component& aComponent, const char* aKind, const char* aField, FieldValue aValue) {
        const TypeRegistry::Kind* kind = TypeRegistry::Find(aKind);
        ASSERT_TRUE(kind && kind->fields);
        const KindField* field = kind->fields->Find(aField);
        ASSERT_NE(field, nullptr) << aField;
        field->set(aComponent, aValue);
    };
    // As a template is built: fields first, OnCreate once the tree is complete.
    scene.world.BeginConstruction();
    SceneObject& model = SceneObject::Create("Model");
    Component* box = TypeRegistry::AddComponent(model, "BoxCollider");
    Component* body = TypeRegistry::AddComponent(model, "Rigidbody");
    Component* motor = TypeRegistry::AddComponent(model, "CharacterMotor");
    ASSERT_TRUE(box && body && motor);
    set(*box, "BoxCollider", "size", Vector3{2, 1, 4});
    set(*box, "BoxCollider", "isTrigger", true);
    set(*body, "Rigidbody", "mass", 1200.0f);
    set(*body, "Rigidbody", "constraints", std::vector<std::string>{"FreezeRotation", "FreezePositionY"});
    set(*motor, "CharacterMotor", "gravity", 80.0f);
    set(*motor, "CharacterMotor", "jumpEnabled", false);
    scene.world.EndConstruction();

    auto& collider = static_cast<BoxCollider&>(*box);
    // The mesh would have given a box of 6 on all axes.
    EXPECT_EQ(collider.size(), Vector3(2, 1, 4)) << "a size from the document is not refitted to the mesh";
    EXPECT_TRUE(collider.isTrigger());
    auto& rigidbody = static_cast<Rigidbody&>(*body);
    EXPECT_EQ(rigidbody.mass(), 1200.0f);
    EXPECT_EQ(rigidbody.constraints(),
              RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY);
    auto& walking = static_cast<CharacterMotor&>(*motor);
    EXPECT_EQ(walking.movement.gravity, 80.0f);
    EXPECT_FALSE(walking.jumping.enabled);
    const KindField* constraints = TypeRegistry::Find("Rigidbody")->fields->Find("constraints");
    // Reading gives single flags, not the text that was written: "FreezeRotation" comes back as
    // its three axes, and the order is the field's own.
    EXPECT_EQ(std::get<std::vector<std::string>>(constraints->get(rigidbody)),
              (std::vector<std::string>{"FreezePositionY", "FreezeRotationX", "FreezeRotationY",
                                        "FreezeRotationZ"}));
}

TEST(Collider, ASharedMaterialIsCopiedBeforeAColliderEditsIt) {
    PhysicsScene scene;
    auto shared =
        std::make_shared<const PhysicsMaterial>(PhysicsMaterial{"ObjectPhysics_Material", 0.3f, 0.3f, 0.2f});
    auto& first = SceneObject::Create("First").AddComponent<BoxCollider>();
    auto& second = SceneObject::Create("Second").AddComponent<BoxCollider>();
    first.SetSharedMaterial(shared);
    second.SetSharedMaterial(shared);
    // material() gives write access, so it first replaces the shared material with a private copy
    // for this collider. The copy keeps the other values, such as the name.
    first.material().bounciness = 0.05f;
    EXPECT_EQ(first.materialOrDefault().bounciness, 0.05f);
    EXPECT_EQ(second.materialOrDefault().bounciness, 0.2f);
    EXPECT_EQ(shared->bounciness, 0.2f);
    // Reading through materialOrDefault() above did not make a copy: the second collider still
    // holds the very same object.
    EXPECT_EQ(second.sharedMaterial(), shared);
    EXPECT_EQ(first.materialOrDefault().name, "ObjectPhysics_Material");
}

TEST(Collider, CollidersTakeTheMeshTheirObjectDraws) {
    PhysicsScene scene;
    scene.Ground();
    auto mesh = std::make_shared<Mesh>("Crate");
    const auto cube = Cube({-1, 0, -1}, {1, 1, 1});
    mesh->SetVertices(cube->vertices);
    ASSERT_TRUE(mesh->SetTriangles(cube->indices));
    SceneObject& crate = SceneObject::Create("Crate", {0, 3, 0});
    // The filter goes on before the collider, which looks for a mesh when it is added.
    crate.AddComponent<MeshFilter>(mesh);
    auto& box = crate.AddComponent<BoxCollider>();
    EXPECT_EQ(box.size(), Vector3(2, 1, 2));
    EXPECT_EQ(box.center(), Vector3(0, 0.5f, 0));

    SceneObject& rubble = SceneObject::Create("Rubble", {10, 3, 0});
    rubble.AddComponent<MeshFilter>(mesh);
    auto& hull = rubble.AddComponent<MeshCollider>();
    ASSERT_NE(hull.mesh(), nullptr);
    // Six sides with two triangles make 12.
    EXPECT_EQ(hull.mesh()->triangleCount(), 12u);
    // Convex is set before the body is added, as a moving body collides with the mesh's hull.
    hull.SetConvex(true);
    rubble.AddComponent<Rigidbody>();
    scene.Simulate(2.0);
    // This mesh has its base at y = 0 rather than its middle, so the origin itself comes to rest
    // at ground level.
    EXPECT_NEAR(rubble.transform().position().y, 0.0f, 0.05f) << "the hull's base rests on the ground";
}
