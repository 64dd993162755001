// The model kit's templates: every template path the data documents and the code name loads,
// and holds the child names the game looks up inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentDocuments.h"
#include "content/LevelContent.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"

namespace {

using content::Child;
using content::Path;
using content::Root;
using platform::SceneObject;

// Adds two helpers that report their own failures to the test. Callers can therefore use Load as a
// check by itself and drop its result, or skip the rest of a loop turn when it returns null.
class ModelTemplates : public content::LevelFixture {
protected:
    // An instance of "Prefabs/<aPath>", or null (a test failure).
    SceneObject* Load(const std::string& aPath) {
        // EXPECT is used because GoogleTest's ASSERT macros work only in functions that return
        // void. The test goes on after a failure, so a caller has to test the result before using
        // it.
        const auto found = platform::Resources::LoadTemplate("Prefabs/" + aPath);
        EXPECT_TRUE(found) << "Prefabs/" << aPath;
        return found ? &platform::Instantiate(*found) : nullptr;
    }
    // The keys of a record set, copied out so that tests can loop over them. An absent or empty
    // set is a failure, because a loop over no keys would otherwise pass without checking a thing.
    std::vector<std::string> Keys(std::string_view aSet) {
        std::vector<std::string> keys;
        if (const DataDictionary* set = content::Set(aSet))
            for (const auto& [key, entry] : *set) keys.push_back(key);
        EXPECT_FALSE(keys.empty()) << aSet;
        return keys;
    }
};

// Goes through the vehicle records and checks the template each one names: first the parts that
// all vehicles share, then wheels by type, then the parts listed for that template.
TEST_F(ModelTemplates, EveryVehicleHasItsBodyWheelsMuzzlesRotorsAndSmokeAnchor) {
    // Keyed by template name, not by record key. Paths start below the prefab's root, so their
    // first name is the body. A vehicle whose template has no entry here gets only the general
    // checks, so a new vehicle with moving parts or muzzles needs its own entry.
    const std::vector<std::pair<std::string, std::vector<std::string>>> parts{
        {"Tank",
         {"Tank/TankTurret", "Tank/TankTurret/TankTurretBarrel",
          "Tank/TankTurret/TankTurretBarrel/TankMuzzleFlash", "Tank/TankLeftTrack", "Tank/TankRightTrack"}},
        {"MammothTank",
         {"MammothTank/MammothTankTurret",
          "MammothTank/MammothTankTurret/MammothTankBarrels/MammothTankMuzzleFlash1",
          "MammothTank/MammothTankTurret/MammothTankBarrels/MammothTankMuzzleFlash2",
          "MammothTank/MammothTankTurret/MammothTankLaunchers/MammothTankMuzzleFlash3",
          "MammothTank/MammothTankTurret/MammothTankLaunchers/MammothTankMuzzleFlash4",
          "MammothTank/MammothTankTrackLeft", "MammothTank/MammothTankTrackRight"}},
        {"Helicopter",
         {"Helicopter/HelicopterGuns/HelicopterMuzzleFlash1",
          "Helicopter/HelicopterGuns/HelicopterMuzzleFlash2", "Helicopter/HelicopterMainRotor",
          "Helicopter/HelicopterTailRotor"}},
        {"Apache",
         {"Apache/ApacheGun/ApacheMuzzleFlash5", "Apache/ApacheMissilePods/ApacheMuzzleFlash1",
          "Apache/ApacheMissilePods/ApacheMuzzleFlash2", "Apache/ApacheMissilePods/ApacheMuzzleFlash3",
          "Apache/ApacheMissilePods/ApacheMuzzleFlash4", "Apache/ApacheMainRotor", "Apache/ApacheTailRotor"}},
        {"F22",
         {"F22/F22Missiles/F22MuzzleFlash1", "F22/F22Missiles/F22MuzzleFlash2",
          "F22/F22Missiles/F22MuzzleFlash3", "F22/F22Missiles/F22MuzzleFlash4"}},
        {"Turret",
         {"Turret/TurretTurret/TurretGuns/TurretMuzzleFlash1",
          "Turret/TurretTurret/TurretGuns/TurretMuzzleFlash2"}},
        {"MissileTurret",
         {"MissileTurret/MissileTurretTurret/MissileTurretPods/MissileTurretMuzzleFlash1",
          "MissileTurret/MissileTurretTurret/MissileTurretPods/MissileTurretMuzzleFlash2"}},
    };
    for (const std::string& key : Keys("Vehicles")) {
        SCOPED_TRACE(key);
        // Object names derive from the template. With "Tank" the prefab is "Vehicles/Tank_Prefab",
        // the body "Tank", the smoke anchor "TankSmoke" and the left front wheel "TankWheelLF".
        const std::string t = content::StringField("Vehicles", key, "template");
        SceneObject* vehicle = Load("Vehicles/" + t + "_Prefab");
        if (!vehicle) continue;
        EXPECT_EQ(vehicle->name(), t + "_Prefab");
        SceneObject* body = Child(vehicle, t);
        // This ends the whole test, not just the turn for this vehicle, so the records after it
        // stay unchecked in that run.
        ASSERT_TRUE(body);
        EXPECT_TRUE(Child(body, t + "Smoke"));
        const std::string type = content::StringField("Vehicles", key, "type");
        // The type comes from the record and decides the wheels: cars need the front pair and the
        // first rear pair, and tanks need the fourth rear pair as well. Other types are not
        // checked for wheels.
        if (type == "Car" || type == "Tank") {
            // Wheels are direct children of the body, in left/right pairs.
            for (const char* wheel : {"WheelLF", "WheelRF", "WheelLB1", "WheelRB1"})
                EXPECT_TRUE(Child(body, t + wheel)) << wheel;
            if (type == "Tank") {
                for (const char* wheel : {"WheelLB4", "WheelRB4"})
                    EXPECT_TRUE(Child(body, t + wheel)) << wheel;
            }
        }
        for (const auto& [kind, paths] : parts) {
            if (kind != t) continue;
            for (const std::string& path : paths) EXPECT_TRUE(Path(vehicle, path)) << path;
        }
    }
    // Troop carriers bring their crews as spawners named after records.
    SceneObject* truck = Load("Vehicles/ArmyTruck_Prefab");
    // The loop below dereferences the result of Child, so both the truck and its "Spawners" child
    // have to be there.
    ASSERT_TRUE(truck && Child(truck, "Spawners"));
    for (SceneObject* spawner : Child(truck, "Spawners")->children())
        EXPECT_TRUE(content::HasRecord("Spawners", spawner->name()));
}

// Bones are looked up with Search because they may sit at any depth, while Child is used where the
// object has to be directly below the root.
TEST_F(ModelTemplates, CharactersHaveTheBonesHandsAndWeaponSlotsTheGameFinds) {
    SceneObject* hero = Load("Tolvek/Tolvek_Prefab");
    ASSERT_TRUE(hero);
    for (const char* bone : {"Bip001 Neck", "Tolvek R Hand", "Tolvek R Hand Mine", "Tolvek Spine1",
                             "Final:Final:Character1_Spine2"})
        EXPECT_TRUE(content::Search(hero, bone)) << bone;
    EXPECT_TRUE(Child(hero, "Tolvek"));
    EXPECT_TRUE(Child(hero, "Tolvek Bip"));
    EXPECT_EQ(content::StringField("Characters", "Tolvek", "template"), "Tolvek");
    // The loop variable is a std::string, not a pointer to characters, so that names can be joined
    // to it with + below.
    for (const std::string type : {"EnemySuit", "EnemySwat", "EnemySoldier", "EnemyArmored", "EnemyKatie",
                                   "EnemyJuggernaut", "EnemyBigBoss"}) {
        SCOPED_TRACE(type);
        const std::string t = content::StringField("Characters", type, "template");
        SceneObject* enemy = Load("Enemies/" + t + "_Prefab");
        if (!enemy) continue;
        // The spine bone is named after the record key, but the hand and weapon after the
        // template. The two names have to be kept apart here, as a record may name a template
        // other than its own key.
        EXPECT_TRUE(content::Search(enemy, type + " Spine1"));
        // These two enemies carry the weapon in the left hand. The side matters because the weapon
        // path below starts at the hand.
        const bool leftHanded = type == "EnemyJuggernaut" || type == "EnemyBigBoss";
        SceneObject* hand = content::Search(enemy, t + (leftHanded ? " L Hand" : " R Hand"));
        ASSERT_TRUE(hand);
        // The weapon hangs directly on the hand bone, and its muzzle directly on the weapon. For a
        // template T the path is "TWeapon/TWeaponFire1_Dummy".
        EXPECT_TRUE(Path(hand, t + "Weapon/" + t + "WeaponFire1_Dummy"));
        // Guards GetChild(1), which needs at least two children.
        ASSERT_GE(enemy->childCount(), 2);
        EXPECT_EQ(enemy->GetChild(1)->name(), t + " Bip");  // the ragdoll root is the second child
    }
}

// Follows the names in each weapon record to the templates they lead to: the weapon itself, its
// shell and its muzzle flash.
TEST_F(ModelTemplates, WeaponsHaveMuzzlesAndShellsAndTheirEffectsExist) {
    for (const std::string& key : Keys("Weapons")) {
        SCOPED_TRACE(key);
        const std::string prefab = content::StringField("Weapons", key, "Prefab");
        SceneObject* weapon = Load("Weapons/" + prefab + "_Prefab");
        if (!weapon) continue;
        EXPECT_TRUE(Child(weapon, prefab + "Fire1_Dummy"));  // the bullets' origin and direction
        const std::string shell = content::StringField("Weapons", key, "Shell");
        // "None" stands for a weapon without shells: it needs neither the shell anchor nor a shell
        // effect.
        if (shell != "None") {
            EXPECT_TRUE(Child(weapon, prefab + "Shell1_Dummy"));
            Load("Effects/" + shell + "Shell_Prefab");
        }
        // There is no "None" case for the flash, so each weapon record has to name one that has a
        // template.
        Load("Effects/" + content::StringField("Weapons", key, "MuzzleFlash") + "MuzzleFlash_Prefab");
    }
}

// Most calls of Load here drop the result, since Load itself reports a template that cannot be
// found.
TEST_F(ModelTemplates, EveryTemplateTheRecordsNameExists) {
    for (const std::string& key : Keys("Projectiles")) {
        if (key == "AreaDamage") continue;  // the base record of blasts: never drawn
        const std::string t = content::StringField("Projectiles", key, "template");
        if (!t.empty() && t != "None") Load("Projectiles/" + t + "_Prefab");
    }
    for (const char* set : {"Explosions", "Impacts"}) {
        for (const std::string& key : Keys(set)) {
            const std::string t = content::StringField(set, key, "template");
            // "ExplosionDeluxe" has no template name of its own here and is checked as
            // "Effects/ExplosionDefault_Prefab". Only "None" is skipped, so an empty name would
            // still be looked up, as "Effects/_Prefab".
            if (t != "None")
                Load("Effects/" + std::string(t == "ExplosionDeluxe" ? "ExplosionDefault" : t) + "_Prefab");
        }
    }
    for (const char* set : {"TankSettings", "HelicopterSettings", "PlaneSettings", "TurretSettings"}) {
        for (const std::string& key : Keys(set)) {
            for (const char* field : {"muzzleFlash", "muzzleFlashImage2"}) {
                // Not all four sets have both fields: the record tables list muzzleFlashImage2 for
                // tanks and planes only. An empty name therefore counts as no effect, just as
                // "None" does.
                const std::string flash = content::StringField(set, key, field);
                if (!flash.empty() && flash != "None") Load("Effects/" + flash + "_Prefab");
            }
        }
    }
    for (const std::string& key : Keys("PickUps")) {
        SCOPED_TRACE(key);
        const std::string t = content::StringField("PickUps", key, "template");
        if (!t.empty() && t != "None") {
            // A pick-up's template has to be named after its key, so a record cannot borrow the
            // model of another pick-up.
            EXPECT_EQ(t, "PickUp" + key);
            Load("PickUps/" + t + "_Prefab");
        }
        const std::string effect = content::StringField("PickUps", key, "effect");
        if (!effect.empty() && effect != "None") {
            // These effects end in "_PS" instead of "_Prefab" and are only loaded, not
            // instantiated.
            EXPECT_TRUE(platform::Resources::LoadTemplate("Prefabs/Effects/" + effect + "_PS")) << effect;
        }
    }
    // Paths the code names itself.
    for (const char* path :
         {"Effects/JumpSmoke_Prefab", "Effects/LandSmoke_Prefab", "Effects/Jetpack_Prefab",
          "Effects/CarDriftSmoke_Prefab", "Effects/BuildingDestructionEmitter_Prefab",
          "Effects/F22Trail_Prefab", "Effects/RocketTrail_Prefab", "Effects/MissileTrail_Prefab",
          "Effects/MammothTankGrenadeTrail_Prefab", "Effects/VehicleSmoke_prefab",
          "Effects/VehicleFire_prefab", "Effects/ExplosionSmall_Prefab", "Effects/ExplosionDefault_Prefab",
          "Effects/Ricochet_Prefab", "Effects/BloodSplatsLQ_Prefab", "Effects/VehicleCollision_Prefab",
          "Cameras/DefaultCameraLQ", "Tolvek/Rope_Prefab"})
        Load(path);
    // Loaded again because the loop above keeps no instances, and this one's children are needed.
    SceneObject* trail = Load("Effects/F22Trail_Prefab");
    ASSERT_TRUE(trail);
    EXPECT_TRUE(Child(trail, "MuzzleFlashRear"));
    EXPECT_TRUE(Child(trail, "Trail"));
    // Every prop kind of the destructible records has a model.
    for (const std::string& key : Keys("Destructibles"))
        if (key != "Default" && key != "Building") Load("Props/" + key + "_Prefab");
}

TEST_F(ModelTemplates, TheMaterialsAndTheCityPictureTheDocumentsNameLoad) {
    // Has to exist before the first load, so that the count at the end covers all loads of this
    // test.
    platform::LogCapture log;
    const auto map = platform::Resources::LoadMaterial("Materials/World/CityMap_Material");
    ASSERT_TRUE(map);
    // The texture path is taken from the material, so this checks the link between the two and not
    // just that both exist.
    const auto picture = platform::Resources::LoadTexture(map->mainTexture);
    ASSERT_TRUE(picture) << map->mainTexture;
    EXPECT_EQ(picture->format, "png");
    EXPECT_TRUE(platform::Resources::LoadMaterial("Materials/World/Skybox_Material"));
    EXPECT_TRUE(platform::Resources::LoadMaterial("Materials/Palette/VertexColour"));
    for (const char* colour : {"Red", "Asphalt", "ArmyGreen", "Skin"}) {
        const auto material = platform::Resources::LoadMaterial(std::string("Materials/Palette/") + colour);
        ASSERT_TRUE(material) << colour;
        EXPECT_EQ(material->kind, "Lit");
    }
    // A result that is not null is not enough: a load that succeeds but logs a warning fails here.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
}

TEST_F(ModelTemplates, TheHerosOutfitTakesTheSkinTextures) {
    // A skin pick-up "Skin<Name>" changes the outfit's main texture to Tolvek<Name>_Texture.
    const auto outfit = platform::Resources::LoadMaterial("Materials/Tolvek/TolvekOutfit_Material");
    ASSERT_TRUE(outfit);
    EXPECT_EQ(outfit->mainTexture, "Textures/Tolvek/Tolvek_Texture");
    EXPECT_TRUE(platform::Resources::LoadTexture(outfit->mainTexture));
    for (const std::string& key : Keys("PickUps")) {
        // rfind with position 0 tries only the start of the key, so this skips the keys that do
        // not begin with "Skin".
        if (key.rfind("Skin", 0) != 0) continue;
        // substr(4) cuts off "Skin". What is left goes between "Tolvek" and "_Texture" and has to
        // match the file name exactly.
        const auto skin =
            platform::Resources::LoadTexture("Textures/Tolvek/Tolvek" + key.substr(4) + "_Texture");
        ASSERT_TRUE(skin) << key;
        EXPECT_EQ(skin->format, "png");
    }
    SceneObject* hero = Load("Tolvek/Tolvek_Prefab");
    ASSERT_TRUE(hero);
    int outfitParts = 0;
    // Each comparison adds 1 or 0, so the sum counts the renderers that use the outfit material.
    // materialPath() has no leading "Materials/", unlike the path given to LoadMaterial above.
    for (const auto* renderer : hero->GetComponentsInChildren<platform::MeshRenderer>())
        outfitParts += renderer->materialPath() == "Tolvek/TolvekOutfit_Material";
    // A lower bound, so a model split into more outfit parts still passes.
    EXPECT_GE(outfitParts, 3);
}

TEST_F(ModelTemplates, TheStartUpAndLoadingScenesHoldWhatTheirScriptsFind) {
    LoadScene("StartUp");
    EXPECT_TRUE(platform::SceneObject::Find("StartUp"));
    LoadScene("Loading");
    // Root and Path do not look at the active state, so they find the hidden panel. If "Loader" is
    // missing, Path passes the null on and the next check fails.
    SceneObject* panel = Path(Root(world, "Loader"), "PreloaderPanel");  // hidden until it plays
    ASSERT_TRUE(panel);
    for (const char* path : {"LoadingBar/Fill", "LoadingBar/Text", "FadeIn", "FadeOut", "BrandingButton"})
        EXPECT_TRUE(Path(panel, path)) << path;
    // Ties "Game" to index 2 of the scene list, so a change in the order of the scenes shows up
    // here.
    EXPECT_EQ(platform::SceneManager::SceneNameAt(2), "Game");
}

}  // namespace
