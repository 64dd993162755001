#include <gtest/gtest.h>

#include "platform/core/KindFields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderKinds.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Screen.h"
#include "platform/render/StaticBatching.h"

using namespace platform;

namespace {

class BatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& eye = SceneObject::Create("Camera", {22, 20, -30}, Quaternion::Euler(20, 0, 0));
        camera = &eye.AddComponent<Camera>();
        block = &SceneObject::Create("Block");
        for (int i = 0; i < 40; ++i) {
            SceneObject& house = SceneObject::Create("House" + std::to_string(i));
            house.SetParent(block);
            house.transform().SetLocalPosition(
                {static_cast<float>(i % 8) * 6.0f + 2.0f, 2, static_cast<float>(i / 8) * 6.0f});
            house.AddComponent<MeshFilter>(box);
            auto& drawn = house.AddComponent<MeshRenderer>();
            drawn.SetMaterial(i % 2 ? brick : glass);
            drawn.isStatic = i != 39;  // the last one is not static
            houses.push_back(&drawn);
        }
    }
    void TearDown() override { StaticBatching::Clear(); }

    // Has to render before it reads the stats, which describe the latest render and are not a
    // running total: 40 is followed by 3 below.
    int DrawCalls() {
        renderer.Render();
        return renderer.stats().drawCalls;
    }

    World world;
    NullRenderer renderer;
    Camera* camera = nullptr;
    SceneObject* block = nullptr;
    std::vector<MeshRenderer*> houses;
    // Round houses: too many vertices to be merged per frame (see MergedDraws), so every
    // renderer that is not in a batch has a draw of its own.
    std::shared_ptr<Mesh> box = MeshPrimitives::Sphere(2.0f, 40, 40);
    std::shared_ptr<Material> brick = std::make_shared<Material>("Brick");
    std::shared_ptr<Material> glass = std::make_shared<Material>("Glass", MaterialKind::Unlit);
};

TEST_F(BatchingTest, StaticRenderersMergeByMaterialAndLeaveWhenTheyMoveOrStop) {
    EXPECT_EQ(DrawCalls(), 40);
    EXPECT_EQ(StaticBatching::Combine(*block), 39);
    ASSERT_EQ(StaticBatching::batches().size(), 2u);  // one per kind, all in one ground square
    EXPECT_EQ(DrawCalls(), 3);                        // two batches and the one that is not static
    const StaticBatch& first = *houses[0]->batch();
    EXPECT_EQ(first.mesh.vertexCount(), 20 * box->vertexCount());
    EXPECT_TRUE(first.bounds().Contains(houses[0]->bounds().center));
    // The renderers stay what they are.
    EXPECT_EQ(houses[0]->bounds().size(), Vector3(4, 4, 4));
    // Combining again merges nothing twice.
    EXPECT_EQ(StaticBatching::Combine(*block), 0);

    // A building that sinks leaves its batch and draws alone; one switched off is not drawn.
    houses[0]->transform().Translate({0, -0.5f, 0}, Space::World);
    houses[2]->SetEnabled(false);
    EXPECT_EQ(DrawCalls(), 4);
    EXPECT_EQ(houses[0]->batch(), nullptr);
    EXPECT_EQ(houses[2]->batch(), nullptr);
    ASSERT_NE(houses[4]->batch(), nullptr);
    EXPECT_EQ(houses[4]->batch()->memberCount(), 18);
    EXPECT_EQ(houses[4]->batch()->mesh.triangleCount(), 18 * box->triangleCount());
    // Destroyed members leave too; an empty batch goes away.
    for (int i = 0; i < 39; i += 2) DestroyImmediate(houses[static_cast<std::size_t>(i)]->sceneObject());
    EXPECT_EQ(DrawCalls(), 2);
    EXPECT_EQ(StaticBatching::batches().size(), 1u);
}

// Colours differ, the kind is the same: one batch of the merged white material, each member's
// colour in its vertex colours, coloured again when its material's colour changes; a member that
// takes another material leaves. Renderers of a second root join the first root's batch; a
// mirrored member keeps its faces outwards.
TEST_F(BatchingTest, ColoursGoIntoTheVertexColoursAndFollowTheirMaterial) {
    auto red = std::make_shared<Material>("Red", MaterialKind::Lit, Color(1, 0, 0));
    auto blue = std::make_shared<Material>("Blue", MaterialKind::Lit, Color(0, 0, 1));
    for (std::size_t i = 0; i < houses.size(); ++i) houses[i]->SetMaterial(i % 2 ? red : blue);
    EXPECT_EQ(StaticBatching::Combine(*block), 39);
    SceneObject& other = SceneObject::Create("OtherRoot", {10, 2, 10});
    other.transform().SetLocalScale({-1, 1, 1});
    other.AddComponent<MeshFilter>(box);
    auto& mirrored = other.AddComponent<MeshRenderer>();
    mirrored.SetMaterial(red);
    mirrored.isStatic = true;
    EXPECT_EQ(StaticBatching::Combine(other), 1);
    ASSERT_EQ(StaticBatching::batches().size(), 1u);
    const StaticBatch& batch = *StaticBatching::batches().front();
    EXPECT_EQ(batch.material, RenderQueue::MergedMaterial(*red));
    EXPECT_EQ(batch.material->color, Color::White());
    const std::size_t perHouse = static_cast<std::size_t>(box->vertexCount());
    EXPECT_EQ(batch.mesh.colors()[0], Color(0, 0, 1));  // house 0 is blue
    EXPECT_EQ(batch.mesh.colors()[perHouse], Color(1, 0, 0));
    // The mirrored member's first triangle is the box's turned round.
    const std::size_t lastTriangles = batch.mesh.triangles().size() - box->triangles().size();
    const auto base = static_cast<std::uint32_t>(39 * perHouse);
    EXPECT_EQ(batch.mesh.triangles()[lastTriangles + 1], base + box->triangles()[2]);
    EXPECT_EQ(batch.mesh.triangles()[lastTriangles + 2], base + box->triangles()[1]);

    red->color = Color(0, 1, 0);
    DrawCalls();
    EXPECT_EQ(batch.mesh.colors()[perHouse], Color(0, 1, 0));
    EXPECT_EQ(batch.mesh.colors()[0], Color(0, 0, 1));
    houses[0]->SetMaterial(red);
    DrawCalls();
    EXPECT_EQ(houses[0]->batch(), nullptr);
    EXPECT_EQ(houses[1]->batch(), &batch);
}

TEST_F(BatchingTest, BatchesAreCulledLikeRenderers) {
    StaticBatching::Combine(*block);
    camera->transform().SetEulerAngles({20, 180, 0});  // looking away
    EXPECT_EQ(DrawCalls(), 0);
    // The view is turned back first, so that the next zero can come from the culling mask alone.
    camera->transform().SetEulerAngles({20, 0, 0});
    camera->cullingMask = 0;
    EXPECT_EQ(DrawCalls(), 0);
}

// Small moving meshes (a character's parts) are drawn together per camera: one draw for all that
// are lit, untextured and one-sided, whatever their colours; another kind, a texture, two sides, a
// blended material or a large mesh keeps its own draw. Culling still goes part by part.
TEST(MergedDraws, SmallMeshesDrawnAlikeShareOneDrawPerCamera) {
    World world;
    SceneObject& eye = SceneObject::Create("Camera", {0, 2, -10});
    Camera& camera = eye.AddComponent<Camera>();
    const auto part = [&](const char* aName, Vector3 aAt, std::shared_ptr<Material> aMaterial,
                          std::shared_ptr<Mesh> aMesh = MeshPrimitives::Box({0.5f, 0.5f, 0.5f})) {
        SceneObject& object = SceneObject::Create(aName, aAt);
        object.AddComponent<MeshFilter>(std::move(aMesh));
        object.AddComponent<MeshRenderer>().SetMaterial(std::move(aMaterial));
        return &object;
    };
    auto skin = std::make_shared<Material>("Skin", MaterialKind::Lit, Color(0.9f, 0.7f, 0.6f));
    auto suit = std::make_shared<Material>("Suit", MaterialKind::Lit, Color(0.1f, 0.1f, 0.1f));
    auto glow = std::make_shared<Material>("Glow", MaterialKind::Unlit, Color(1, 1, 0));
    auto cloth = std::make_shared<Material>("Cloth", MaterialKind::Lit);
    cloth->doubleSided = true;
    auto glass = std::make_shared<Material>("Glass", MaterialKind::Transparent);
    for (int i = 0; i < 4; ++i) part("Head", {static_cast<float>(i), 2, 0}, skin);
    for (int i = 0; i < 4; ++i) part("Body", {static_cast<float>(i), 1, 0}, suit);
    part("Lamp1", {0, 3, 0}, glow);
    part("Lamp2", {1, 3, 0}, glow);
    part("Flag", {2, 3, 0}, cloth);
    part("Window", {3, 3, 0}, glass);
    part("Big", {-2, 1, 0}, suit, MeshPrimitives::Sphere(1.0f, 40, 40));
    SceneObject* behind = part("Behind", {0, 1, -20}, suit);  // behind the camera: culled

    FrameDrawList list;
    list.Collect();
    RenderQueue queue;
    RenderQueue::Build(camera, 1.0f, list, queue);
    ASSERT_EQ(queue.opaque.size(), 4u);  // lit parts, unlit lamps, the flag, the big sphere
    EXPECT_EQ(queue.blended.size(), 1u);
    const DrawItem& lit = queue.opaque[0];  // nearest first: the parts at x = 0 are nearest
    ASSERT_EQ(lit.partCount, 8);
    EXPECT_EQ(lit.material, RenderQueue::MergedMaterial(*skin).get());
    EXPECT_EQ(lit.material->color, Color::White());
    EXPECT_EQ(RenderQueue::MergedMaterial(*skin), RenderQueue::MergedMaterial(*suit));
    EXPECT_NE(RenderQueue::MergedMaterial(*skin), RenderQueue::MergedMaterial(*glow));
    for (int p = 0; p < lit.partCount; ++p)
        EXPECT_NE(&queue.parts[static_cast<std::size_t>(lit.firstPart + p)]->sceneObject(), behind);
    int lamps = 0, alone = 0;
    for (const DrawItem& item : queue.opaque) {
        if (item.partCount == 2) ++lamps;
        if (item.partCount == 0) ++alone;
    }
    EXPECT_EQ(lamps, 1);
    EXPECT_EQ(alone, 2);  // the flag (two-sided, the only one) and the big sphere

    NullRenderer renderer;
    renderer.Render();
    EXPECT_EQ(renderer.stats().drawCalls, 5);
}

TEST(NullRenderer, QueuesWhatEachCameraWouldDraw) {
    World world;
    NullRenderer renderer;
    SceneObject::Create("Main", {0, 0, -10}).AddComponent<Camera>();
    SceneObject& mapObject = SceneObject::Create("Map", {0, 50, 0}, Quaternion::Euler(90, 0, 0));
    Camera& map = mapObject.AddComponent<Camera>();
    map.orthographic = true;
    map.orthographicSize = 20.0f;
    map.cullingMask = 1u << 17;
    SceneObject& icon = SceneObject::Create("Icon");
    icon.SetLayer(17);
    icon.AddComponent<MeshFilter>(MeshPrimitives::Quad());
    icon.AddComponent<MeshRenderer>();
    SceneObject& crate = SceneObject::Create("Crate");
    crate.AddComponent<MeshFilter>(MeshPrimitives::Box());
    crate.AddComponent<MeshRenderer>();
    // A particle system with no particles draws nothing.
    SceneObject::Create("Smoke").AddComponent<ParticleSystem>().playOnAwake = false;
    renderer.Render();
    EXPECT_EQ(renderer.stats().cameras, 2);
    EXPECT_EQ(renderer.stats().drawCalls,
              2);  // the crate and the icon merged for the main camera, the icon for the map
    map.sceneObject().SetActive(false);
    renderer.Render();
    EXPECT_EQ(renderer.stats().cameras, 1);
}

TEST(RenderKinds, AreRegisteredByName) {
    RegisterRenderKinds();
    World world;
    SceneObject& object = SceneObject::Create("FromDocument");
    for (const char* name : {"MeshFilter", "MeshRenderer", "Camera", "Light", "ParticleSystem",
                             "TrailRenderer", "LineRenderer", "PostProcessing"}) {
        Component* component = TypeRegistry::AddComponent(object, name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_EQ(component->TypeName(), name);
    }
    EXPECT_NE(object.GetComponent<Renderer>(), nullptr);
}

// What a document does: set fields by name.
void SetField(Component& aComponent, const char* aKind, const char* aField, FieldValue aValue) {
    // A failed ASSERT returns from this helper only; the calling test carries on with the field
    // unset.
    const TypeRegistry::Kind* kind = TypeRegistry::Find(aKind);
    ASSERT_TRUE(kind && kind->fields);
    const KindField* field = kind->fields->Find(aField);
    ASSERT_NE(field, nullptr) << aKind << "." << aField;
    field->set(aComponent, aValue);
}

TEST(RenderKinds, DocumentsNameMeshesByPathOrPrimitiveAndMaterialsByPath) {
    RegisterRenderKinds();
    World world;
    auto kiosk = MeshPrimitives::Box({2, 3, 2});
    auto brick = std::make_shared<Material>("Brick");
    MeshFilter::SetMeshLoader(
        [&](std::string_view aPath) { return aPath == "Meshes/City/Kiosk" ? kiosk : nullptr; });
    Renderer::SetMaterialLoader(
        [&](std::string_view aPath) { return aPath == "Palette/Brick" ? brick : nullptr; });

    SceneObject& house = SceneObject::Create("House");
    auto& filter = house.AddComponent<MeshFilter>();
    auto& renderer = house.AddComponent<MeshRenderer>();
    SetField(filter, "MeshFilter", "primitive", std::string("Box"));
    SetField(filter, "MeshFilter", "size", Vector3(4, 12, 6));
    EXPECT_EQ(filter.localBounds().size(), Vector3(4, 12, 6));
    EXPECT_EQ(renderer.bounds().size(), Vector3(4, 12, 6));
    // Normals stay of length one on a stretched primitive, and the same size shares one mesh.
    for (const Vector3& normal : filter.mesh()->normals()) EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-5f);
    SceneObject& twin = SceneObject::Create("Twin");
    auto& twinFilter = twin.AddComponent<MeshFilter>();
    twinFilter.SetPrimitive("Box");
    twinFilter.SetSize({4, 12, 6});
    EXPECT_EQ(twinFilter.mesh(), filter.mesh());
    // A cylinder of 1 x 3 x 1 is 3 m tall; a plane keeps its flat axis.
    twinFilter.SetPrimitive("Cylinder");
    twinFilter.SetSize({1, 3, 1});
    EXPECT_NEAR(twinFilter.localBounds().size().y, 3.0f, 1e-5f);
    twinFilter.SetPrimitive("Plane");
    twinFilter.SetSize({20, 0.1f, 20});
    EXPECT_EQ(twinFilter.localBounds().size(), Vector3(20, 0, 20));

    SetField(renderer, "MeshRenderer", "material", std::string("Palette/Brick"));
    EXPECT_EQ(renderer.material(), brick);
    SetField(filter, "MeshFilter", "mesh", std::string("Meshes/City/Kiosk"));
    EXPECT_EQ(filter.mesh(), kiosk);

    LogCapture log;
    filter.SetPrimitive("Pyramid");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[MeshFilter] House: \"Pyramid\" is not a primitive"));
    EXPECT_EQ(filter.mesh(), kiosk);
    filter.SetMeshPath("Meshes/Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[MeshFilter] No mesh Meshes/Missing for House."));
    renderer.SetMaterialPath("Palette/Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Renderer] No material Palette/Missing for House."));
    MeshFilter::SetMeshLoader({});
    Renderer::SetMaterialLoader({});
    filter.SetMeshPath("Meshes/City/Kiosk");
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[MeshFilter] No mesh loader for Meshes/City/Kiosk on House."));
}

}  // namespace
