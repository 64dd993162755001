/*
 * Tests the object pools and the loaders that feed them, using templates, materials, sounds and
 * sprite sheets written to a temporary folder. A pool is created from a template, hands objects
 * out of its free list into its in-use list, and takes them back by a return or a forced reclaim.
 * The component kinds and the resource root must be set up before anything is loaded. PoolManager
 * keeps its pools in static state, so each test starts it afresh and clears it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/KindFields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "pools/PoolKinds.h"
#include "pools/PoolManager.h"
#include "services/AtlasManager.h"
#include "services/AutoDestruct.h"
#include "services/Loader.h"
#include "services/ServiceKinds.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace {

using platform::SceneObject;

// Stays on a returned object (named in the pool's keep list).
class Model : public platform::Component {
public:
    // Filled from the template's JSON through the field registered in SetUp, so a copy with the
    // value 4 shows that component data reached the clones.
    int mesh = 0;
};

// Added by a user while the object is out; hears a forced reclaim.
class Flight : public platform::Component, public PoolReclaimListener {
public:
    // Must point at a counter before a forced reclaim, because the callback writes through it
    // unchecked. An ordinary return does not make that call, so a test that only returns objects
    // can leave it null.
    int* reclaims = nullptr;
    std::function<void(Flight&)> onUpdate;
    void OnReclaimedByPool() override { ++*reclaims; }

private:
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

// GoogleTest builds a new fixture for each test, so the folder, world and loop are never shared.
// The folder is declared first and therefore outlives the world that loads from it.
struct Pools : ::testing::Test {
    test::TempDir folder;
    platform::World world;
    platform::FrameLoop loop{world, {}};

    // Templates name their components by kind, so the kinds are registered before any template can
    // be read. PoolManager starts last, once the root points at this test's folder.
    void SetUp() override {
        RegisterServiceKinds();
        RegisterPoolKinds();
        platform::TypeRegistry::RegisterComponent<Model>(
            "Model", platform::KindFields<Model>().Add("mesh", &Model::mesh));
        platform::TypeRegistry::RegisterComponent<Flight>("Flight");
        platform::Resources::SetRoot(folder.Path());
        Write(
            "Prefabs/Effects/Ricochet_Prefab.json",
            R"({"name": "Ricochet_Prefab", "components": [{"kind": "Model", "mesh": 4}], "children": [{"name": "Spark"}]})");
        Write("Prefabs/Effects/Jetpack_Prefab.json", R"({"name": "Jetpack_Prefab"})");
        Write("Prefabs/Characters/Tolvek/Tolvek_Prefab.json", R"({"name": "Tolvek_Prefab"})");
        PoolManager::Initialize();
    }
    // The fixture's members are destroyed after this runs, so the static map lets go of its pools
    // while their world still exists.
    void TearDown() override {
        PoolManager::availablePools.clear();
        platform::Resources::SetRoot(std::filesystem::path());
        platform::Application::ResetQuit();
    }
    // The stream is a temporary, closed at the end of its statement, so the content can be loaded
    // as soon as this returns. Writing the same path again replaces the file.
    void Write(const std::string& aRelative, const std::string& aContent) {
        const auto file = folder.Path() / aRelative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << aContent;
    }
    // The folder and name combine into Prefabs/Effects/Ricochet_Prefab. Model joins the keep list
    // here, before any object goes out, because a return strips the kinds that are not listed.
    std::shared_ptr<PoolData> Ricochets(int aAmount) {
        auto pool = PoolManager::CreatePool("Effects/", "Ricochet", aAmount);
        pool->ignoreComponents.push_back("Model");
        return pool;
    }
};

TEST_F(Pools, APoolHoldsItsObjectsInactiveUnderItsHolder) {
    const auto pool = Ricochets(3);
    SceneObject* holder = pool->holder.Get();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->name(), "Ricochet_Pool");
    EXPECT_EQ(holder->parent(), PoolManager::poolHolder.Get());
    EXPECT_FALSE(holder->activeSelf());
    // The amount includes the source itself: 3 means the source at the front and two clones behind
    // it.
    ASSERT_EQ(pool->freeObjects.size(), 3u);
    EXPECT_EQ(pool->freeObjects.front(), pool->source);
    EXPECT_EQ(pool->freeObjects.back(), pool->lastClone);
    for (const auto& entry : pool->freeObjects) {
        SceneObject* object = entry.Get();
        ASSERT_TRUE(object);
        EXPECT_EQ(object->name(), "Ricochet_Prefab");
        EXPECT_EQ(object->parent(), pool->holder.Get());
        // The holder is inactive, which alone keeps everything below it inactive in the hierarchy.
        EXPECT_FALSE(object->activeInHierarchy());
        const Model* model = object->GetComponent<Model>();
        ASSERT_TRUE(model);
        EXPECT_EQ(model->mesh, 4);
        EXPECT_EQ(object->childCount(), 1);
    }
    EXPECT_TRUE(PoolManager::DoesPoolExist("Ricochet"));
    EXPECT_FALSE(PoolManager::DoesPoolExist("Grenade"));
    ASSERT_TRUE(PoolManager::poolVisualizer);
    EXPECT_EQ(PoolManager::poolVisualizer.Get()->allPoolData.size(), 1u);
}

// The in-use list runs from oldest to newest. With objects 0, 1, 2 out, a fourth request takes 0
// from the front and puts it at the back, leaving 1, 2, 0.
TEST_F(Pools, AFullPoolReclaimsItsOldestObjectInUseAndTellsItsUser) {
    const auto pool = Ricochets(3);
    int reclaims = 0;
    std::vector<SceneObject*> out;
    for (int i = 0; i < 3; ++i) {
        out.push_back(PoolManager::GetObjectFromPool("Ricochet"));
        ASSERT_TRUE(out.back());
        EXPECT_TRUE(out.back()->activeInHierarchy());
        EXPECT_EQ(out.back()->parent(), nullptr);
        out.back()->AddComponent<Flight>().reclaims = &reclaims;
    }
    // Moved away from the origin so that the check below can tell a reset position from one that
    // was never changed.
    out[0]->transform().SetPosition({5, 5, 5});
    SceneObject* again = PoolManager::GetObjectFromPool("Ricochet");
    EXPECT_EQ(again, out[0]);
    EXPECT_EQ(reclaims, 1);
    EXPECT_FALSE(again->GetComponent<Flight>());  // the user's component went with the reclaim
    EXPECT_EQ(again->transform().position(), platform::Vector3());
    EXPECT_TRUE(again->activeInHierarchy());
    ASSERT_EQ(pool->inUseObjects.size(), 3u);
    EXPECT_EQ(pool->inUseObjects.back(), again);
    EXPECT_EQ(pool->inUseObjects.front(), out[1]);
    EXPECT_TRUE(pool->freeObjects.empty());

    // With reclaiming off an exhausted pool gives null, until allowNew lets it clone a fourth
    // object beyond its original three.
    pool->forceReturn = false;
    EXPECT_EQ(pool->GetObject(), nullptr);
    pool->allowNew = true;
    SceneObject* extra = pool->GetObject();
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->name(), "Ricochet_Prefab");
    EXPECT_EQ(pool->inUseObjects.size(), 4u);
}

TEST_F(Pools, ReturningStripsAddedComponentsAndNeverHandsAnObjectOutTwice) {
    const auto pool = Ricochets(2);
    SceneObject* object = pool->GetObject();
    object->AddComponent<Flight>();
    pool->ReturnObject(object);
    EXPECT_FALSE(object->GetComponent<Flight>());
    EXPECT_TRUE(object->GetComponent<Model>());  // a kind on the keep list stays
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->parent(), pool->holder.Get());

    platform::LogCapture log;
    pool->ReturnObject(object);  // a second return (a reclaimed projectile ending late)
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "[PoolData] Ricochet_Prefab is not in use in pool Ricochet"));
    // A duplicate in the free list would let the next two requests give the same object to two
    // users.
    EXPECT_EQ(std::count(pool->freeObjects.begin(), pool->freeObjects.end(), object), 1);
    SceneObject* first = pool->GetObject();
    SceneObject* second = pool->GetObject();
    EXPECT_NE(first, second);

    // An object destroyed while in use is skipped from then on.
    platform::Destroy(first);
    // Destroy takes effect by the end of a frame, so one must run before the pool can meet the
    // dead entry.
    loop.RunFrame(0.1);
    pool->forceReturn = true;
    // The destroyed object was the older of the two, yet the reclaim passes over it to the live
    // one and drops its entry, leaving one in use.
    EXPECT_EQ(pool->GetObject(), second);
    EXPECT_EQ(pool->inUseObjects.size(), 1u);
}

// The return strips Flight while Flight's own Update is still running, so the component has to
// survive until that call is over.
TEST_F(Pools, AnObjectCanReturnItselfInsideItsOwnStep) {
    const auto pool = Ricochets(1);
    SceneObject* object = pool->GetObject();
    int reclaims = 0;
    auto& flight = object->AddComponent<Flight>();
    flight.reclaims = &reclaims;
    flight.onUpdate = [&pool](Flight& aSelf) {
        pool->ReturnObject(&aSelf.sceneObject());
        aSelf.onUpdate = nullptr;  // still safe to touch until the end of the frame
    };
    loop.RunFrame(0.1);
    // A second frame would expose a component that was still updating after the return.
    loop.RunFrame(0.1);
    EXPECT_EQ(pool->freeObjects.size(), 1u);
    EXPECT_FALSE(object->GetComponent<Flight>());
    EXPECT_EQ(pool->GetObject(), object);
}

// The map is keyed by the template's name, so the newer pool takes over the entry. The older one
// keeps its holder and objects, and the visualizer lists both.
TEST_F(Pools, ASecondPoolOfOneTemplateReplacesTheEntryAndLeavesTheFirstInTheScene) {
    const auto first = Ricochets(2);
    const auto second = Ricochets(1);
    EXPECT_EQ(PoolManager::availablePools.at("Ricochet"), second);
    EXPECT_TRUE(first->holder);
    EXPECT_EQ(first->freeObjects.size(), 2u);
    ASSERT_TRUE(PoolManager::poolVisualizer && PoolManager::poolHolder);
    EXPECT_EQ(PoolManager::poolVisualizer.Get()->allPoolData.size(), 2u);
    EXPECT_EQ(PoolManager::poolHolder.Get()->childCount(), 2);

    SceneObject& stray = SceneObject::Create("Stray");
    PoolManager::ReturnObjectToPool("Grenade", &stray);  // no such pool: destroyed
    EXPECT_TRUE(stray.isDestroying());
    EXPECT_EQ(PoolManager::GetObjectFromPool("Grenade"), nullptr);
}

TEST_F(Pools, APoolWithoutItsTemplateHandsOutNothing) {
    // Capturing starts before the pool is created so that a warning logged while loading the
    // template is not missed.
    platform::LogCapture log;
    const auto pool = PoolManager::CreatePool("Effects/", "Missing", 5);
    EXPECT_FALSE(pool->source);
    EXPECT_EQ(pool->GetObject(), nullptr);
    // Allowing new objects does not help here, since there is no source to clone.
    pool->allowNew = true;
    EXPECT_EQ(pool->GetObject(), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                             "[Resources] No template at Prefabs/Effects/Missing_Prefab."));
}

TEST_F(Pools, InitializeReusesThePoolsObjectAndStartsAFreshMap) {
    Ricochets(1);
    SceneObject* holder = PoolManager::poolHolder.Get();
    // SetUp has already initialized the manager once, so this second call must find the existing
    // holder and not add another visualizer to it.
    PoolManager::Initialize();
    EXPECT_EQ(PoolManager::poolHolder.Get(), holder);
    EXPECT_TRUE(PoolManager::availablePools.empty());
    EXPECT_EQ(holder->GetComponents<PoolVisualizer>().size(), 1u);
}

// The path is split at its slashes: two parts give the file's own name, while three give the
// folder in the middle. A missing template gives null.
TEST_F(Pools, LoaderNamesInstancesAfterTheSecondPathPart) {
    SceneObject* jetpack = Loader::LoadSceneObject("Effects/Jetpack_Prefab");
    ASSERT_TRUE(jetpack);
    EXPECT_EQ(jetpack->name(), "Jetpack_Prefab");
    EXPECT_EQ(jetpack->parent(), nullptr);
    SceneObject* hero = Loader::LoadSceneObject("Characters/Tolvek/Tolvek_Prefab");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->name(), "Tolvek");  // the middle part of a three-part path
    EXPECT_EQ(Loader::LoadSceneObject("Effects/Nothing_Prefab"), nullptr);
}

TEST_F(Pools, AutoDestructRemovesItsObjectAfterItsTime) {
    Write("Prefabs/Effects/Spark_Prefab.json",
          R"({"name": "Spark_Prefab", "components": [{"kind": "AutoDestruct", "time": 0}]})");
    platform::Ref<SceneObject> spark = Loader::LoadSceneObject("Effects/Spark_Prefab");
    ASSERT_TRUE(spark);
    // 19 frames of 0.1 make 1.9 seconds, just short of the limit, and three more make 2.2, just
    // past it. The gap on both sides keeps float rounding from deciding the result.
    for (int i = 0; i < 19; ++i) loop.RunFrame(0.1);
    EXPECT_TRUE(spark);  // a time of 0 counts as 2 seconds
    for (int i = 0; i < 3; ++i) loop.RunFrame(0.1);
    EXPECT_FALSE(spark);
}

TEST_F(Pools, LoaderMakesSharedMaterialsClipsAndSurfaces) {
    Write("Textures/Debris_Texture.png", test::kRedOverBluePng);
    Write(
        "Materials/Effects/Debris_Material.material",
        R"({"kind": "Unlit", "color": [1, 0.5, 0], "mainTexture": "Textures/Debris_Texture", "textureScale": [2, 2]})");
    Write("Materials/Effects/Glow_Material.material",
          R"({"kind": "Additive", "mainTexture": "Textures/Debris_Texture"})");
    Write("Materials/Effects/Odd_Material.material", R"({"kind": "Chrome"})");
    Write("Audio/SFX/Interface/Buy_SFX.wav", test::SilentWav(800));
    Write("PhysicMaterials/ObjectPhysics_Material.physicmaterial",
          R"({"bounciness": 0.4, "bounceCombine": "Maximum"})");

    const auto debris = Loader::LoadMaterial("Effects/Debris_Material");
    ASSERT_TRUE(debris);
    EXPECT_EQ(debris, Loader::LoadMaterial("Effects/Debris_Material"));  // made once, shared
    EXPECT_EQ(debris->kind, platform::MaterialKind::Unlit);
    // The file lists three colour numbers, so the alpha of 1 is filled in by the loader.
    EXPECT_EQ(debris->color, platform::Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(debris->mainTextureScale.x, 2.0f);
    ASSERT_TRUE(debris->mainTexture);
    EXPECT_EQ(debris->mainTexture->width(), 4);
    // Two different materials name the same picture and get the same texture object, so sharing
    // holds for textures as well as for materials.
    EXPECT_EQ(debris->mainTexture, Loader::LoadMaterial("Effects/Glow_Material")->mainTexture);

    platform::LogCapture log;
    // An unknown kind gives no material and logs an error naming the file, rather than falling
    // back to another kind.
    EXPECT_FALSE(Loader::LoadMaterial("Effects/Odd_Material"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "[Loader] Materials/Effects/Odd_Material.material: the kind"));
    EXPECT_FALSE(Loader::LoadMaterial("Effects/Missing_Material"));

    const auto clip = Loader::LoadAudio("SFX/Interface/Buy_SFX");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip, Loader::LoadAudio("SFX/Interface/Buy_SFX"));
    EXPECT_EQ(clip->name(), "Buy_SFX");
    EXPECT_NEAR(clip->length(), 0.1, 1e-6);

    const auto surface = Loader::LoadPhysicMaterial("ObjectPhysics_Material");
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->name, "ObjectPhysics_Material");
    EXPECT_FLOAT_EQ(surface->bounciness, 0.4f);
    EXPECT_EQ(surface->bounceCombine, platform::PhysicsMaterialCombine::Maximum);
    // The file sets only bounceCombine, so friction keeps its default of Average.
    EXPECT_EQ(surface->frictionCombine, platform::PhysicsMaterialCombine::Average);
}

// Hit1 is listed twice, at x 0 and x 16. The name list keeps both in sheet order, while a lookup
// stops at the first, so its rect starts at 0.
TEST_F(Pools, AtlasesFetchTheFirstSpriteOfAName) {
    Write("Sprites/Tolvek2Icons.png", test::kRedOverBluePng);
    Write("Sprites/Tolvek2Icons.sheet", R"({"sprites": [{"name": "Hit1", "rect": [0, 0, 8, 8]},
        {"name": "DoubleKill", "rect": [8, 0, 8, 8]}, {"name": "Hit1", "rect": [16, 0, 8, 8]}]})");
    platform::LogCapture log;
    AtlasManager::Initialize();
    ASSERT_TRUE(AtlasManager::tolvek2IconsAtlas);
    const Atlas& icons = *AtlasManager::tolvek2IconsAtlas;
    EXPECT_EQ(icons.names, (std::vector<std::string>{"Hit1", "DoubleKill", "Hit1"}));
    ASSERT_TRUE(icons.Get("Hit1"));
    EXPECT_FLOAT_EQ(icons.Get("Hit1")->rect.x, 0.0f);
    // The sprites share one interface picture, rows from the top: the red row first.
    const auto& picture = icons.Get("DoubleKill")->texture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture, icons.Get("Hit1")->texture);
    EXPECT_EQ(picture->width(), 4);
    EXPECT_EQ(picture->height(), 2);
    EXPECT_EQ(picture->pixels()[0], 255);          // red, top left
    // Four pixels of four bytes make a 16-byte row, so index 18 is the blue byte of the second
    // row's first pixel.
    EXPECT_EQ(picture->pixels()[4 * 4 + 2], 255);  // blue, bottom left
    // The size comes from the sheet's 8 x 8 rect, even though the picture itself is only 4 x 2.
    EXPECT_EQ(icons.Get("DoubleKill")->nativeSize(), platform::Vector2(8, 8));
    EXPECT_EQ(icons.Get("Nothing"), nullptr);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Warning, "[AtAtlas failed to get: Nothing, returning NULL."));
    EXPECT_TRUE(AtlasManager::tolvek2ShopItemsAtlas->sprites.empty());  // a missing sheet is a logged gap
}

}  // namespace
