// Destructible props and buildings in the combat arena: registration by name, props breaking into
// debris that settles and sleeps, red barrels setting each other off, a building collapsing floor
// by floor, and one report per destructible for the features above.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/CombatArena.h"
#include "combat/Debris.h"
#include "combat/Destructible.h"
#include "combat/DestructibleBuilding.h"
#include "combat/DestructibleManager.h"
#include "data/GameData.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace {

namespace Layer = platform::Layer;
using platform::SceneObject;
using platform::Vector3;

// Added to the arena's records by SetUp. The figures are picked against the shots: one DesertEagle
// hit of 25 breaks a RedBarrel of 20, while a Building of 300 stands after 200 and falls after
// 400. #impact and #explosion name rows in the arena's text, except for NoSuchExplosion, which has
// no row and tests that path. #lifetime covers three cases: gone after a time, gone at once (0)
// and kept (-1).
const char* kDestructiblesText = R"(Destructibles_Begin
Default [#health:50.0, #score:10, #impact:MetalHit, #explosion:DefaultSmall, #lifetime:3.0]
Building [#health:300.0, #score:500, #impact:RicochetConcrete, #floorHeight:4.0, #floorSound:None]
RedBarrel [#health:20.0, #score:50, #impact:MetalHit, #explosion:Default, #lifetime:-1.0, #pickUps:[CashSmall]]
Crate [#health:100.0, #score:10, #dynamic:true, #mass:30, #impact:MetalHit, #explosion:DefaultSmall, #lifetime:0.0]
Safe [#health:100.0, #score:100, #impact:MetalHit, #explosion:NoSuchExplosion, #lifetime:-1.0, #spawners:[Guards], #pickUps:[Gold, Silver]]
Destructibles_End
)";

// A vehicle as the collapse sees one: it is killed with the building it stands in.
class VehicleStandIn : public test::DamageTarget {
public:
    // Counts calls instead of destroying the object, so a test can tell one kill from two.
    int kills = 0;
    void KillOutright() override { ++kills; }
};

// Adds destructible records, debris templates and a log of the manager's events to the arena. The
// events outlive a single test, so both listeners are taken off again in TearDown.
class Destructibles : public test::CombatArena {
protected:
    // Copies of the reports in the order they arrived; reported holds the matching object at the
    // same index.
    std::vector<DestructibleDestroyed> reports;
    std::vector<const SceneObject*> reported;  // the objects as they were when reported
    // Name prefixes from the added event, one for each registration.
    std::vector<std::string> added;
    platform::Event<const DestructibleDestroyed&>::ListenerId reportListener = 0;
    platform::Event<SceneObject&, std::string_view>::ListenerId addListener = 0;

    // The base SetUp comes first because it creates the dictionary, the folder and the pools'
    // manager that everything below builds on.
    void SetUp() override {
        test::CombatArena::SetUp();
        TextLoader::LoadText(kDestructiblesText, *Data::Shared);
        // The loose piece thrown out by a breaking prop. It has a collider and a body of its own,
        // so it can fall, land and go to sleep like a real object.
        WriteTemplate(
            "Effects/Debris",
            R"("layer": 2, "components": [{"kind": "BoxCollider", "size": [0.4, 0.2, 0.4]}, {"kind": "Rigidbody", "mass": 4.0}])");
        // Dust of a collapsing building; its particles live 1 s, which is why the collapse test
        // waits longer than that before checking that the emitter is gone.
        WriteTemplate(
            "Effects/BuildingDestructionEmitter",
            R"("components": [{"kind": "ParticleSystem", "looping": true, "duration": 1.0, "startLifetime": 1.0, "rateOverTime": 10.0}])");
        // The charred look of debris, written as a file because WriteTemplate covers prefabs
        // alone.
        const auto material = folder.Path() / "Materials/Effects/Debris_Material.material";
        std::filesystem::create_directories(material.parent_path());
        std::ofstream(material) << R"({"kind": "Lit", "color": [0.2, 0.2, 0.2, 1.0]})";
        DestructibleManager::Initialize();
        reportListener = DestructibleManager::onDestructibleDestroyed.AddListener(
            [this](const DestructibleDestroyed& aReport) {
                reports.push_back(aReport);
                // The pointer is taken now because the object may be destroyed soon after its
                // report; from here on it serves as an identity and is not followed.
                reported.push_back(aReport.object.Get());
            });
        addListener = DestructibleManager::onDestructibleAdded.AddListener(
            [this](SceneObject&, std::string_view aPrefix) { added.emplace_back(aPrefix); });
    }

    // The listeners capture this fixture, so they come off before the base class resets the run
    // and before the vectors they write to are destroyed.
    void TearDown() override {
        DestructibleManager::onDestructibleDestroyed.RemoveListener(reportListener);
        DestructibleManager::onDestructibleAdded.RemoveListener(addListener);
        // A global switch that one test turns off; restored here so that the next test registers
        // destructibles however this one ended.
        GameData::createDestructibles = true;
        test::CombatArena::TearDown();
    }

    // A prop that draws a mesh, as the level's props do.
    SceneObject& Prop(const std::string& aName, Vector3 aPosition, Vector3 aSize = {0.6f, 0.9f, 0.6f},
                      SceneObject* aParent = nullptr) {
        SceneObject& prop = Box(aName, Layer::Default, aPosition, aSize);
        // Mesh and collider get the same size, so figures taken from either, such as debris mass
        // or pick-up radius, agree.
        prop.AddComponent<platform::MeshFilter>().SetMesh(platform::MeshPrimitives::Box(aSize));
        prop.AddComponent<platform::MeshRenderer>();
        if (aParent != nullptr) prop.SetParent(aParent, true);
        return prop;
    }

    // A building of aHeight standing on the ground (its mesh from the ground up).
    SceneObject& Building(const std::string& aName, Vector3 aPosition, float aHeight,
                          SceneObject* aParent = nullptr) {
        SceneObject& building = SceneObject::Create(aName);
        building.transform().SetPosition(aPosition);
        auto mesh = platform::MeshPrimitives::Box({10.0f, aHeight, 8.0f});
        std::vector<Vector3> vertices = mesh->vertices();
        // Lifts the box by half its height so that the pivot is at the foot: for a height of 30,
        // vertices from -15 to 15 move to 0 to 30.
        for (Vector3& vertex : vertices) vertex.y += aHeight / 2;
        mesh->SetVertices(vertices);
        building.AddComponent<platform::MeshFilter>().SetMesh(mesh);
        building.AddComponent<platform::MeshRenderer>();
        auto& collider = building.AddComponent<platform::BoxCollider>();
        collider.SetSize({10.0f, aHeight, 8.0f});
        // Raised by the same half height as the mesh; otherwise the lower half of the collider
        // would be under the ground.
        collider.SetCenter({0.0f, aHeight / 2, 0.0f});
        if (aParent != nullptr) building.SetParent(aParent, true);
        return building;
    }

    // The template name matters as well as the damage: a building that survives an "RpgRocket" hit
    // shakes, while a "DefaultBullet" hit just lowers its health.
    static ProjectileData Shot(float aDamage, const char* aTemplate = "DefaultBullet") {
        ProjectileData shot;
        shot.damage = aDamage;
        shot.templateName = aTemplate;
        return shot;
    }

    // Compares addresses without reading the object, so it also counts reports of one that has
    // been destroyed since.
    int ReportsOf(const SceneObject& anObject) const {
        return static_cast<int>(std::count(reported.begin(), reported.end(), &anObject));
    }
};

// Runs a table of names through registration and checks which record, component and layer each
// mesh ends up with.
TEST_F(Destructibles, RegistrationChoosesTheRecordByNameAndSkipsExcludedMeshes) {
    struct Case {
        const char* name;
        const char* type;
        const char* exclude;
        const char* component;
        const char* key;  // "" when the mesh is not registered
        bool building;    // registered as a collapsing building
    };
    // RedBarrel_Street_01 contains the excluded word but has a record of its own, which wins.
    // Antenna_7 shows that asking for DestructibleBuilding is not enough: it takes the Building
    // record yet stays a plain prop. The last name contains its own exclude text, "None", and is
    // expected to be left out.
    const Case cases[] = {
        // The street: road meshes and trees without a record of their own are left alone.
        {"RedBarrel_Street_01", "Dynamic", "Street", "Destructible", "RedBarrel", false},
        {"Street_Tree_0001", "Dynamic", "Street", "Destructible", "", false},
        {"Street_RoadX3", "Dynamic", "Street", "Destructible", "", false},
        {"Hydrant_002", "Dynamic", "Street", "Destructible", "Default", false},
        // The buildings: only a mesh named for a building collapses; others are props.
        {"BuildingTower_001", "Building", "None", "DestructibleBuilding", "Building", true},
        {"Antenna_7", "Building", "None", "DestructibleBuilding", "Building", false},
        {"RedBarrel_03", "Building", "None", "DestructibleBuilding", "RedBarrel", false},
        // A "Dynamic" branch never takes the record of its type.
        {"Mailbox_12", "Dynamic", "None", "Destructible", "Default", false},
        {"NoneSuch_1", "Dynamic", "None", "Destructible", "", false},
    };
    // Each case gets its own branch, destroyed at the end of the pass, so no mesh is left for a
    // later case to find.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& branch = SceneObject::Create("Branch");
        SceneObject& mesh = Prop(c.name, {0, 0.45f, 5}, {0.6f, 0.9f, 0.6f}, &branch);
        added.clear();
        DestructibleManager::AddDestructiblesFromChildren(&branch, c.type, c.exclude, c.component);
        const Destructible* destructible = mesh.GetComponent<Destructible>();
        EXPECT_EQ(branch.GetComponent<Destructible>(), nullptr);  // the branch itself never
        if (*c.key == 0) {
            EXPECT_EQ(destructible, nullptr);
            EXPECT_TRUE(added.empty());
        } else {
            ASSERT_NE(destructible, nullptr);
            EXPECT_EQ(destructible->destructible, c.key);
            EXPECT_EQ(destructible->destructibleData.type, c.key);
            EXPECT_EQ(dynamic_cast<const DestructibleBuilding*>(destructible) != nullptr, c.building);
            EXPECT_EQ(mesh.layer(), c.building ? Layer::Buildings : Layer::Destructibles);
            // The event carries the name up to the first underscore, which need not be the
            // record's key: Antenna_7 announces "Antenna" while its record is "Building".
            EXPECT_EQ(added,
                      std::vector<std::string>{std::string(c.name).substr(0, std::string(c.name).find('_'))});
        }
        // Destroyed at once rather than at the end of a frame, since this loop runs no frames; the
        // mesh goes with its parent.
        platform::DestroyImmediate(branch);
    }
    // Leaving out an excluded mesh is normal and must not be logged as an error.
    EXPECT_TRUE(errors.empty());
}

// Covers what registration passes over: a global switch that is off, an inactive object, an object
// without a mesh and one that is already registered.
TEST_F(Destructibles, ABranchRegistersActiveMeshesOnceAndNothingWhenSwitchedOff) {
    SceneObject& misc = SceneObject::Create("Misc");
    SceneObject& barrel = Prop("RedBarrel_01", {0, 0.45f, 4}, {0.6f, 0.9f, 0.6f}, &misc);
    SceneObject& hidden = Prop("RedBarrel_02", {2, 0.45f, 4}, {0.6f, 0.9f, 0.6f}, &misc);
    hidden.SetActive(false);
    SceneObject& bare = SceneObject::Create("Marker");  // no mesh
    bare.SetParent(&misc);

    // With the switch off the call must leave no trace, so the layer is checked as well as the
    // component.
    GameData::createDestructibles = false;
    DestructibleManager::AddDestructiblesFromChildren(&misc);
    EXPECT_EQ(barrel.GetComponent<Destructible>(), nullptr);
    EXPECT_EQ(barrel.layer(), Layer::Default);

    GameData::createDestructibles = true;
    DestructibleManager::AddDestructiblesFromChildren(&misc);
    DestructibleManager::AddDestructiblesFromChildren(&misc);  // a second pass changes nothing
    EXPECT_EQ(barrel.GetComponents<Destructible>().size(), 1u);
    EXPECT_EQ(hidden.GetComponent<Destructible>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Destructible>(), nullptr);
    // One event after two passes over three children: the hidden barrel and the marker raise none,
    // and the second pass does not announce the first barrel again.
    EXPECT_EQ(added.size(), 1u);
}

TEST_F(Destructibles, APropBreaksOnTheHitThatEmptiesItsHealthAndIsReportedOnce) {
    SceneObject& misc = SceneObject::Create("Misc");
    SceneObject& safe = Prop("Safe_01", {0, 0.5f, 6}, {0.8f, 1.0f, 0.8f}, &misc);
    DestructibleManager::AddDestructiblesFromChildren(&misc);
    auto* destructible = safe.GetComponent<Destructible>();
    ASSERT_NE(destructible, nullptr);
    // The counter runs on across explosions, so the test measures the difference.
    const int explosionsBefore = ExplosionManager::explosionCounter;

    // Health goes 100, 40, -20, -80 over the three hits. The second crosses zero and breaks the
    // prop; the third is still subtracted, which is why -80 is expected, but must not cause
    // another report.
    destructible->Damage(Shot(60), HitData());
    EXPECT_FALSE(destructible->destructibleData.destroyed);
    EXPECT_TRUE(reports.empty());
    destructible->Damage(Shot(60), HitData());
    destructible->Damage(Shot(60), HitData());  // debris takes the hit and nothing more happens
    EXPECT_FLOAT_EQ(destructible->destructibleData.health, -80.0f);
    EXPECT_TRUE(destructible->destructibleData.destroyed);

    // Loose debris under "Debris", charred, a body of mass from density 1, with pieces thrown out.
    EXPECT_EQ(safe.parent(), DestructibleManager::debrisHolder.Get());
    // The Safe record is not dynamic, so this body was added by the break; its mass is the volume,
    // 0.8 x 1.0 x 0.8 = 0.64.
    auto* body = safe.GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->mass(), 0.8f * 1.0f * 0.8f, 1e-3f);
    EXPECT_NE(safe.GetComponent<platform::MeshRenderer>()->material(), nullptr);
    ASSERT_TRUE(DestructibleManager::debrisHolder);
    // The broken prop itself hangs under the holder next to its pieces, hence the 1.
    EXPECT_EQ(DestructibleManager::debrisHolder.Get()->childCount(), 1 + DestructibleManager::kPiecesPerProp);
    // Its explosion names no record: logged, and the kill still ends with its report.
    EXPECT_EQ(ExplosionManager::explosionCounter, explosionsBefore + 1);
    ASSERT_EQ(reports.size(), 1u);
    const DestructibleDestroyed& report = reports[0];
    EXPECT_EQ(report.type, "Safe");
    EXPECT_EQ(report.score, 100);
    EXPECT_FALSE(report.building);
    EXPECT_EQ(report.pickUps, (std::vector<std::string>{"Gold", "Silver"}));
    EXPECT_EQ(report.spawners, std::vector<std::string>{"Guards"});
    // Half the diagonal of the prop: the square root of 0.16 + 0.25 + 0.16, about 0.755.
    EXPECT_NEAR(report.pickUpRadius, Vector3(0.4f, 0.5f, 0.4f).Magnitude(), 1e-3f);
    EXPECT_NEAR(report.position.z, 6.0f, 1e-4f);

    destructible->Kill();  // asked again: still one report
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Destructibles, DebrisThrownUpComesDownSettlesAndSleepsWhileItsPiecesGoBackToThePool) {
    SceneObject& misc = SceneObject::Create("Misc");
    SceneObject& barrel = Prop("RedBarrel_01", {0, 0.45f, 6}, {0.6f, 0.9f, 0.6f}, &misc);
    SceneObject& crate = Prop("Crate_01", {20, 0.5f, 6}, {1, 1, 1}, &misc);
    DestructibleManager::AddDestructiblesFromChildren(&misc);
    // A dynamic prop is a body of its record's mass from the start.
    ASSERT_NE(crate.GetComponent<platform::Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(crate.GetComponent<platform::Rigidbody>()->mass(), 30.0f);

    // Kill() breaks a prop without a shot, so the test starts from undamaged health and no impact
    // effect.
    barrel.GetComponent<Destructible>()->Kill();
    crate.GetComponent<Destructible>()->Kill();
    Frames(3);
    auto* body = barrel.GetComponent<platform::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(barrel.transform().position().y, 1.0f);  // thrown up
    // A lifetime of 0: the crate's debris is gone at once; -1: the barrel's stays for good.
    EXPECT_EQ(SceneObject::Find("Crate_01"), nullptr);
    // 360 frames, 12 seconds: time for debris to land, come to rest and fall asleep.
    Frames(30 * 12);
    // Checked before the references to the barrel are used again, because a destroyed barrel would
    // leave them dangling.
    ASSERT_NE(SceneObject::Find("RedBarrel_01"), nullptr);
    EXPECT_LT(barrel.transform().position().y, 1.0f);
    EXPECT_TRUE(body->IsSleeping());
    const Debris* debris = barrel.GetComponent<Debris>();
    ASSERT_NE(debris, nullptr);
    EXPECT_GE(debris->sleeps, 1);
    // The crate's pieces went back to the pool with its lifetime; the barrel's lie asleep.
    SceneObject* holder = DestructibleManager::debrisHolder.Get();
    ASSERT_NE(holder, nullptr);
    int lying = 0;
    // The holder also contains the broken barrel, which is skipped so that just the pieces are
    // counted.
    for (SceneObject* piece : holder->children()) {
        if (piece == &barrel) continue;
        ++lying;
        auto* pieceBody = piece->GetComponent<platform::Rigidbody>();
        ASSERT_NE(pieceBody, nullptr);
        EXPECT_TRUE(pieceBody->IsSleeping()) << piece->name();
    }
    // One prop's worth: the barrel's pieces remain and the crate's have left the holder. The
    // pool's free count below confirms the same from the other side, so pieces are returned and
    // not lost.
    EXPECT_EQ(lying, DestructibleManager::kPiecesPerProp);
    EXPECT_EQ(static_cast<int>(PoolManager::availablePools.at("Debris")->freeObjects.size()),
              DestructibleManager::kDebrisPoolSize - DestructibleManager::kPiecesPerProp);
}

// The second barrel stands 1.5 units from the first and the enemy 2, both within the blast; the
// third is 30 units away and must survive.
TEST_F(Destructibles, ARedBarrelExplodesAndItsBlastSetsOffTheNextAndHurtsWhatIsNear) {
    SceneObject& misc = SceneObject::Create("Misc");
    SceneObject& first = Prop("RedBarrel_01", {0, 0.45f, 6}, {0.6f, 0.9f, 0.6f}, &misc);
    SceneObject& second = Prop("RedBarrel_02", {1.5f, 0.45f, 6}, {0.6f, 0.9f, 0.6f}, &misc);
    SceneObject& far = Prop("RedBarrel_03", {30, 0.45f, 6}, {0.6f, 0.9f, 0.6f}, &misc);
    DestructibleManager::AddDestructiblesFromChildren(&misc);
    SceneObject& enemy = Box("EnemySuit_Prefab", Layer::Enemies, {0, 1, 8});
    test::DamageTarget& hurt = Target(enemy, Damageable::Kind::Character);

    // A shot resolved by the layer of what it hit reaches the barrel and shows its impact.
    ProjectileData shot;
    // The hit is made up by hand instead of flying a bullet, so the test covers damage dispatch
    // without depending on aim. The 25 damage of this record exceeds the barrel's 20 health, so
    // one hit is enough.
    ASSERT_TRUE(ProjectileManager::BuildProjectileData("DesertEagle", shot));
    HitData hit;
    hit.result = true;
    hit.hitObject = first;
    hit.position = first.transform().position();
    ProjectileManager::ProjectileDamage(shot, hit);
    EXPECT_TRUE(first.GetComponent<Destructible>()->destructibleData.destroyed);
    EXPECT_NE(SceneObject::Find("Effects/Sparks_Prefab"), nullptr);
    Frames(15);

    EXPECT_TRUE(second.GetComponent<Destructible>()->destructibleData.destroyed);
    // The explosion record has a #range of 40, more than the 30 units to this barrel, so that
    // range is not the reach of the damage.
    EXPECT_FALSE(far.GetComponent<Destructible>()->destructibleData.destroyed);
    EXPECT_GT(hurt.total(), 0.0f);
    EXPECT_EQ(ReportsOf(first), 1);
    EXPECT_EQ(ReportsOf(second), 1);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].type, "RedBarrel");
    EXPECT_EQ(reports[0].pickUps, std::vector<std::string>{"CashSmall"});
}

// Follows one building from its first hit to its removal, with a prop on the roof and a vehicle
// parented to it. The steps depend on each other: both have to be attached before the lethal hit.
TEST_F(Destructibles, ABuildingCollapsesFloorByFloorTakingItsPropsAndVehiclesAndIsReportedOnce) {
    SceneObject& buildings = SceneObject::Create("Buildings");
    SceneObject& building = Building("BuildingOffice_001", {0, 0, 30}, 30.0f, &buildings);
    DestructibleManager::AddDestructiblesFromChildren(&buildings, "Building", "None", "DestructibleBuilding");
    auto* tower = building.GetComponent<DestructibleBuilding>();
    ASSERT_NE(tower, nullptr);
    EXPECT_FLOAT_EQ(tower->height, 30.0f);
    EXPECT_EQ(tower->floors, 8);  // 30 m of 4 m floors, rounded
    // A prop on the roof attaches itself to the building; a parked vehicle hangs below it too.
    Frames(1);
    SceneObject& misc = SceneObject::Create("Misc");
    SceneObject& roofProp = Prop("Hydrant_01", {2, 30.0f, 30}, {0.3f, 0.7f, 0.3f}, &misc);
    // The last argument asks for the prop to be attached to what it stands on; its pivot lies at y
    // = 30, level with the roof.
    DestructibleManager::AddDestructiblesFromChildren(&misc, "Dynamic", "None", "Destructible", true);
    EXPECT_EQ(roofProp.parent(), &building);
    SceneObject& car = Box("TrafficTaxi", Layer::Vehicles, {-3, 31, 30}, {2, 1, 4});
    car.SetParent(&building, true);
    VehicleStandIn& vehicle = car.AddComponent<VehicleStandIn>();
    vehicle.kind = Damageable::Kind::Vehicle;

    // 300 - 200 leaves 100; the second hit takes it to -100 and is lethal.
    tower->Damage(Shot(200), HitData());  // not lethal, a bullet: only the health drops
    EXPECT_EQ(tower->state, DestructibleBuilding::State::INACTIVE);
    tower->Damage(Shot(200), HitData());
    // The lethal hit just changes the state. The collapse itself waits for the next frame, so the
    // roof prop is still whole at this point.
    EXPECT_EQ(tower->state, DestructibleBuilding::State::HIT_DESTROY);
    EXPECT_FALSE(roofProp.GetComponent<Destructible>()->destructibleData.destroyed);

    Frames(1);  // the collapse starts
    EXPECT_EQ(tower->state, DestructibleBuilding::State::DESTROY);
    EXPECT_TRUE(roofProp.GetComponent<Destructible>()->destructibleData.destroyed);
    // Moved off the building, so its debris falls freely and is not removed along with the
    // building.
    EXPECT_EQ(roofProp.parent(), DestructibleManager::debrisHolder.Get());
    EXPECT_EQ(vehicle.kills, 1);
    ASSERT_TRUE(tower->destructionEmitter);
    ASSERT_NE(building.GetComponent<platform::Rigidbody>(), nullptr);
    // Kinematic, so gravity and contacts do not move it and the steady sink checked below is the
    // collapse's own motion.
    EXPECT_TRUE(building.GetComponent<platform::Rigidbody>()->isKinematic());

    // It sinks at 7.5 units a second, the floors going under one by one, with an explosion on
    // every fifth frame, and hits during the collapse change nothing.
    const int explosionsBefore = ExplosionManager::explosionCounter;
    // Filled once per frame while the building exists, then checked for jumps.
    std::vector<int> floorsByFrame;
    int frames = 0;
    // The building's removal ends the loop; the limit of 300 frames, 10 seconds, stops the test
    // from hanging if that never happens.
    while (SceneObject::Find("Buildings/BuildingOffice_001") != nullptr && frames < 300) {
        if (frames == 10) tower->Damage(Shot(1000, "RpgRocket"), HitData());
        const float before = building.transform().position().y;
        Frames(1);
        ++frames;
        // The building and its component are gone after its last frame, so the loop has to leave
        // before either reference is touched.
        if (SceneObject::Find("Buildings/BuildingOffice_001") == nullptr) break;
        // 7.5 units a second at 30 frames a second is 0.25 per frame, the same on every frame,
        // including the one after the rocket hit.
        EXPECT_NEAR(before - building.transform().position().y, 7.5f * kFrame, 1e-3f);
        floorsByFrame.push_back(tower->floorsCollapsed);
    }
    EXPECT_NEAR(frames * kFrame, 30.0f / 7.5f, 2 * kFrame);  // a 30 m building sinks for 4 s
    for (std::size_t i = 1; i < floorsByFrame.size(); ++i) {
        EXPECT_GE(floorsByFrame[i], floorsByFrame[i - 1]);
        EXPECT_LE(floorsByFrame[i], floorsByFrame[i - 1] + 1);  // one floor at a time
    }
    EXPECT_EQ(floorsByFrame.back(), 7);  // the last floor goes with the building
    // 4 seconds are 120 frames, and one explosion on every fifth makes 24; one more or less is
    // allowed for where the count starts.
    EXPECT_NEAR(ExplosionManager::explosionCounter - explosionsBefore, frames / 5, 1);

    EXPECT_EQ(ReportsOf(building), 1);
    // Looked up by its flag because the roof prop was reported before the building, so the index
    // is not 0.
    const auto report = std::find_if(reports.begin(), reports.end(),
                                     [](const DestructibleDestroyed& r) { return r.building; });
    ASSERT_NE(report, reports.end());
    EXPECT_EQ(report->type, "Building");
    EXPECT_EQ(report->score, 500);
    EXPECT_EQ(reports.size(), 2u);  // the building and the prop on its roof
    // Two seconds, enough for the emitter's last particles to fade and the emitter to be removed.
    Frames(60);
    EXPECT_EQ(SceneObject::Find("BuildingDestructionEmitter_Prefab"), nullptr);
}

// Takes a building through HIT_SHAKE and SHAKE back to INACTIVE, with a pause held in between.
TEST_F(Destructibles, ABlastShakesABuildingThatThenComesBackToRest) {
    SceneObject& buildings = SceneObject::Create("Buildings");
    SceneObject& building = Building("BuildingShop_002", {5, 0, 30}, 12.0f, &buildings);
    DestructibleManager::AddDestructiblesFromChildren(&buildings, "Building", "None", "DestructibleBuilding");
    auto* shop = building.GetComponent<DestructibleBuilding>();
    ASSERT_NE(shop, nullptr);
    // 300 - 50 = 250, so the building survives, and it is the rocket template that makes it shake.
    shop->Damage(Shot(50, "RpgRocket"), HitData());
    EXPECT_EQ(shop->state, DestructibleBuilding::State::HIT_SHAKE);
    // Frames still run while the pause flag is set, so the state has to hold because the component
    // heeds the flag, not because time stands still.
    Data::pause = true;  // a paused game holds it
    Frames(3);
    EXPECT_EQ(shop->state, DestructibleBuilding::State::HIT_SHAKE);
    Data::pause = false;
    Frames(2);
    EXPECT_EQ(shop->state, DestructibleBuilding::State::SHAKE);
    // During the shake the building is displaced by one whole unit from where it stood.
    EXPECT_NEAR(Vector3::Distance(building.transform().position(), {5, 0, 30}), 1.0f, 1e-3f);
    Frames(10);
    EXPECT_EQ(shop->state, DestructibleBuilding::State::INACTIVE);
    // An exact comparison: the building must return to its very starting position, as small
    // leftovers would add up over many shakes.
    EXPECT_EQ(building.transform().position(), Vector3(5, 0, 30));
    EXPECT_FLOAT_EQ(shop->destructibleData.health, 250.0f);
    EXPECT_TRUE(reports.empty());
}

TEST_F(Destructibles, AStreetFullOfWrecksNeverHoldsMorePiecesThanThePool) {
    SceneObject& misc = SceneObject::Create("Misc");
    // Enough props to use up the whole pool, plus ten more, whose pieces can only come from those
    // already lying about.
    const int props = DestructibleManager::kDebrisPoolSize / DestructibleManager::kPiecesPerProp + 10;
    for (int i = 0; i < props; ++i)
        Prop("RedBarrel_" + std::to_string(i), {static_cast<float>(i) * 2.0f - 30.0f, 0.45f, 12},
             {0.6f, 0.9f, 0.6f}, &misc);
    DestructibleManager::AddDestructiblesFromChildren(&misc);
    for (SceneObject* barrel : misc.children()) barrel->GetComponent<Destructible>()->Kill();
    Frames(2);
    int pieces = 0;
    // The broken barrels lie under the same holder but keep their Destructible; objects without
    // one are the pooled pieces.
    for (SceneObject* object : DestructibleManager::DebrisHolder()->children())
        pieces += object->GetComponent<Destructible>() == nullptr ? 1 : 0;
    EXPECT_EQ(pieces, DestructibleManager::kDebrisPoolSize);  // the oldest were taken up again
    // Running out of pieces must not cost a prop its report, since score and pick-ups depend on
    // it.
    EXPECT_EQ(reports.size(), static_cast<std::size_t>(props));
}

// Attaching a prop to what lies below it could find its own collider or that of a child; either
// would make a loop in the hierarchy.
TEST_F(Destructibles, AReParentedPropNeverHangsBelowItselfOrItsOwnParts) {
    SceneObject& misc = SceneObject::Create("Misc");
    // The box's own collider and a child's collider lie under its pivot; the ground is below.
    SceneObject& stand = Prop("Dumpster_01", {0, 1.0f, 10}, {2, 2, 2}, &misc);
    // A child of the stand, reaching from y = 0 to 0.4, so it lies between the stand's pivot at y
    // = 1 and the ground.
    SceneObject& lid = Prop("Lid_01", {0, 0.2f, 10}, {2, 0.4f, 2}, &stand);
    Frames(1);
    // Registers a single object directly instead of the children of a branch, again with the
    // attaching argument set.
    DestructibleManager::AddDestructible(&stand, "Dynamic", "None", "Destructible", true);
    EXPECT_FALSE(stand.IsDescendantOf(lid));
    EXPECT_EQ(lid.parent(), &stand);
    EXPECT_NE(stand.parent(), &stand);
}

TEST_F(Destructibles, WithoutADefaultRecordNothingIsRegisteredAndTheGapIsLogged) {
    // Changes the dictionary built for this test, so other tests still have their Default record.
    Data::Shared->Find("Destructibles")->d().Remove("Default");
    SceneObject& misc = SceneObject::Create("Misc");
    SceneObject& hydrant = Prop("Hydrant_01", {0, 0.45f, 6}, {0.3f, 0.7f, 0.3f}, &misc);
    SceneObject& barrel = Prop("RedBarrel_01", {3, 0.45f, 6}, {0.6f, 0.9f, 0.6f}, &misc);
    // The hydrant has no record of its own and would fall back on Default; the barrel has one and
    // must be registered all the same.
    DestructibleManager::AddDestructiblesFromChildren(&misc);
    EXPECT_EQ(hydrant.GetComponent<Destructible>(), nullptr);
    EXPECT_NE(barrel.GetComponent<Destructible>(), nullptr);
    // One error, for the hydrant alone. It is an ASSERT because the next line reads errors[0],
    // which must exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Destructibles/Default"), std::string::npos) << errors[0];
}

}  // namespace
