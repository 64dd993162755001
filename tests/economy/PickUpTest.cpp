// Pick-ups with the hero in the arena: each kind's reward granted once and the object back in its
// pool, the magnet's pull, lifetimes, the drops of a list and of a death, and the bad data that
// create nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/CharacterArena.h"
#include "characters/Enemy.h"
#include "characters/Tolvek.h"
#include "combat/DestructibleManager.h"
#include "data/GameData.h"
#include "data/TextLoader.h"
#include "economy/EconomyKinds.h"
#include "economy/PickUp.h"
#include "economy/PickUpManager.h"
#include "game/Scripts.h"
#include "platform/core/Layers.h"
#include "pools/PoolManager.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// Records for the tests, with amounts the expectations below are computed from. A #lifeTime of
// -1.0 means the pick-up stays. The records from Magnum on have no template, so they create no
// object themselves; they supply the values for what a Weapon or Gadget pick-up turns into, such
// as 1000 for GadgetBonus. Short has a template name that does not load.
const char* kPickUpText = R"(PickUps_Begin
HealthSmall [#template:PickUpHealthSmall, #value:0, #lifeTime:45.0, #sound:None, #effect:PickUpHealth]
HealthBig [#template:PickUpHealthBig, #value:0, #lifeTime:-1.0, #sound:None, #effect:PickUpHealth]
CashBig [#template:PickUpCashBig, #value:500, #lifeTime:10.0, #sound:None, #effect:PickUpSparkle]
CashSmall [#template:PickUpCashSmall, #value:100, #lifeTime:-1.0, #sound:None, #effect:PickUpSparkle]
Weapon [#template:PickUpWeapon, #value:0, #lifeTime:-1.0, #sound:None, #effect:PickUpSparkle]
Explosive [#template:PickUpExplosive, #value:100, #lifeTime:-1.0, #sound:None, #effect:PickUpSparkle]
Gadget [#template:PickUpGadget, #value:250, #lifeTime:-1.0, #sound:None, #effect:PickUpSparkle]
HiddenPackage [#template:PickUpHiddenPackage, #value:0, #lifeTime:-1.0, #sound:None, #effect:None]
ColdOne [#template:PickUpColdOne, #value:0, #lifeTime:-1.0, #sound:None, #effect:None]
SkinBrizo [#template:PickUpSkinBrizo, #value:0, #lifeTime:-1.0, #sound:None, #effect:None]
Short [#template:Pick, #value:0, #sound:None, #effect:None]
Magnum [#value:150, #sound:None, #effect:None]
Remington [#value:200, #sound:None, #effect:None]
AK47 [#value:300, #sound:None, #effect:None]
Rpg [#value:500, #sound:None, #effect:None]
Magnet [#value:250, #sound:None, #effect:None]
GadgetBonus [#value:1000, #sound:None, #effect:None]
Score [#value:0, #sound:None, #effect:None]
PickUps_End
Explosives_Begin
Grenade [#type:Grenade, #rof:0.5, #ammo:3, #unlimitedAmmo:false, #sound:None]
Explosives_End
)";

// Puts one user-controlled hero into the arena and keeps a copy of every collection event, so that
// a test can move time on with Step and then look at what was granted.
struct PickUps : test::CharacterArena {
    Tolvek* hero = nullptr;
    std::vector<PickUpManager::PickUpCollected> collected;
    platform::Event<const PickUpManager::PickUpCollected&>::ListenerId listener = 0;

    void SetUp() override {
        CharacterArena::SetUp();
        RegisterEconomyKinds();
        TextLoader::LoadText(kPickUpText, *Data::Shared);
        // The cash is static and would carry over from an earlier test, while the tests here
        // expect absolute amounts such as 500.
        GameData::cash = 0;
        PickUpManager::Initialize();
        // The event passes a reference, so push_back keeps a copy that is still valid when a test
        // reads it after the frame.
        listener = PickUpManager::onPickUpCollected.AddListener(
            [this](const PickUpManager::PickUpCollected& aCollected) { collected.push_back(aCollected); });
        SceneObject& spawn = SceneObject::Create("TolvekSpawn");
        CharacterManager::AddCharacter("Tolvek", CharacterManager::CONTROLLER::User, spawn);
        hero = Scripts::tolvek.Get();
        ASSERT_NE(hero, nullptr);
        Step();
    }
    void TearDown() override {
        // The event is static and its listener captures this, so it has to go before the fixture
        // does; otherwise the next collection would write into a destroyed vector.
        PickUpManager::onPickUpCollected.RemoveListener(listener);
        CharacterArena::TearDown();
    }

    // A pick-up of aKind dropped at the hero's feet, collected in the next frame.
    std::string Collect(const std::string& aKind) {
        // Starting from an empty list makes the size of 1 below count this pick-up alone, and lets
        // the caller read its event with collected.back().
        collected.clear();
        SceneObject* object = PickUpManager::AddPickUp(aKind, hero->transform().position());
        EXPECT_NE(object, nullptr) << aKind;
        Step();
        EXPECT_EQ(collected.size(), 1u) << aKind;
        // A failed EXPECT does not end the function, so the empty case is handled here before
        // back() is called on the vector.
        return collected.empty() ? std::string() : collected.back().shown;
    }
    // aKind far from the hero, where nothing collects it.
    SceneObject* Far(const std::string& aKind, float aDistance) {
        // The offset runs along x only; a negative distance puts the pick-up on the hero's other
        // side.
        return PickUpManager::AddPickUp(aKind, hero->transform().position() + Vector3(aDistance, 0.0f, 0.0f));
    }
};

TEST_F(PickUps, HealthFillsUpToTheMaximum) {
    CharacterData& data = hero->characterData;
    data.maxHealth = 100.0f;
    struct Case {
        const char* kind;
        float before, after;
    };
    // HealthSmall gives 25 of 100: 50 becomes 75, while 90 would become 115 and stops at 100.
    // HealthBig fills up from 10 in one go.
    for (const Case& c : {Case{"HealthSmall", 90.0f, 100.0f}, Case{"HealthSmall", 50.0f, 75.0f},
                          Case{"HealthBig", 10.0f, 100.0f}}) {
        data.health = c.before;
        EXPECT_EQ(Collect(c.kind), c.kind);
        EXPECT_FLOAT_EQ(data.health, c.after) << c.kind << " at " << c.before;
        // The percentage is kept as a fraction and must follow the health: 75 of 100 is 0.75.
        EXPECT_FLOAT_EQ(data.healthAsPercentage, c.after / 100.0f);
    }
}

TEST_F(PickUps, CashAndValuablesPayTheirValueDoubledByTheShopItem) {
    Collect("CashBig");
    EXPECT_EQ(GameData::cash, 500);
    EXPECT_EQ(collected.back().cash, 500);
    GameData::boughtShopItems.push_back("ShopItem9");
    Collect("CashBig");
    // The first pick-up paid 500 and the second, with ShopItem9 owned, 2 * 500, which makes 1500
    // in all.
    EXPECT_EQ(GameData::cash, 1500);
    // The cash never wraps past the largest amount.
    GameData::cash = 2147483000;
    // ShopItem9 is still owned, so 1000 is due: 2147483000 + 1000 is 353 above the largest 32-bit
    // amount and has to stop there. The plain 500 would still have fitted and would not have
    // tested the limit.
    Collect("CashBig");
    EXPECT_EQ(GameData::cash, 2147483647);
}

TEST_F(PickUps, AWeaponIsNeverTheStartingPistolAndShowsItsOwnName) {
    const std::string first = hero->availableWeapons.front();
    // Repeated so that the rule is checked over several choices of weapon and not just one.
    for (int i = 0; i < 12; ++i) {
        const std::string shown = Collect("Weapon");
        EXPECT_NE(shown, first);
        // A slot of at least 1 rules out both -1, which stands for a weapon he has no slot for,
        // and the first slot.
        EXPECT_GE(hero->SlotOf(shown), 1) << shown;
        EXPECT_EQ(collected.back().score, collected.back().value);
        // The Weapon record itself has the value 0, so a positive score can only come from the
        // record of the weapon given, for example 150 for the Magnum.
        EXPECT_GT(collected.back().value, 0) << "the weapon's own record gives the score";
    }
}

TEST_F(PickUps, ExplosivesAddTheGrenadesAmmunitionAndScore) {
    Collect("Explosive");
    Collect("Explosive");
    ASSERT_NE(hero->explosive, nullptr);
    // The Grenade record has 3 rounds of ammunition, so two pick-ups add 2 * 3 to the starting 3
    // and give 9.
    EXPECT_EQ(hero->explosive->explosiveData.ammo, 3 + 6) << "the three he starts with, and three a pick-up";
    EXPECT_EQ(collected.back().score, 100);
}

TEST_F(PickUps, AGadgetIsOneNotOwnedAndABonusOnceAllAreOwned) {
    std::vector<std::string> given;
    for (std::size_t i = 0; i < PickUpManager::kGadgetNames.size(); ++i) given.push_back(Collect("Gadget"));
    // Both lists are sorted because the order in which the gadgets come is not part of the rule. A
    // gadget given twice would push another one out and make the lists differ.
    std::sort(given.begin(), given.end());
    std::vector<std::string> all = PickUpManager::kGadgetNames;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(given, all) << "each one once";
    EXPECT_EQ(Collect("Gadget"), "GadgetBonus");
    // The score comes from the GadgetBonus record, not from the 250 of the Gadget that was picked
    // up.
    EXPECT_EQ(collected.back().score, 1000);
    // The bonus is points only: the number of gadgets stays at five.
    EXPECT_EQ(hero->gadgets.size(), 5u);
}

TEST_F(PickUps, TheHiddenPackageAndTheSkinAreReported) {
    Collect("HiddenPackage");
    EXPECT_TRUE(collected.back().hiddenPackage);
    // The hidden package is reported by a flag of the event, the skin and ColdOne by the name
    // shown.
    EXPECT_EQ(Collect("SkinBrizo"), "SkinBrizo");
    EXPECT_EQ(Collect("ColdOne"), "ColdOne");
}

TEST_F(PickUps, ACollectedPickUpGoesBackToItsPoolAndIsUsedAgain) {
    SceneObject* first = PickUpManager::AddPickUp("CashSmall", hero->transform().position());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->layer(), platform::Layer::PickUps);
    EXPECT_EQ(first->parent(), PickUpManager::pickupHolder.Get());
    Step();
    ASSERT_EQ(collected.size(), 1u);
    ASSERT_TRUE(PoolManager::DoesPoolExist("PickUpCashSmall"));
    // at() throws for a name without a pool, which is why the assertion comes first. The reference
    // is used to the end of the test, so it also sees the later drops.
    const auto& pool = *PoolManager::availablePools.at("PickUpCashSmall");
    EXPECT_TRUE(std::find(pool.freeObjects.begin(), pool.freeObjects.end(), first) != pool.freeObjects.end());
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(PickUpManager::PickUps().empty());
    // One more frame passes before the component is looked for, so that a removal completed after
    // the collecting frame counts too.
    Step();
    // A pooled object must come back without its old PickUp; a left-over one would sit beside the
    // new one at the next use and could grant the reward twice.
    EXPECT_EQ(first->GetComponent<PickUp>(), nullptr);
    EXPECT_NE(SceneObject::Find("PickUpSparkle_PS"), nullptr) << "the collection effect";

    // Three more come from the same pool, which grows by one copy; each is granted once.
    const std::size_t copies = pool.freeObjects.size() + pool.inUseObjects.size();
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(PickUpManager::AddPickUp("CashSmall", hero->transform().position()), nullptr);
    // With two copies in the pool the third drop forces a new one and the total is 3; with three
    // or more the total stays as it was.
    EXPECT_EQ(pool.freeObjects.size() + pool.inUseObjects.size(), std::max<std::size_t>(copies, 3u));
    for (SceneObject* object : PickUpManager::PickUps())
        EXPECT_EQ(object->GetComponents<PickUp>().size(), 1u);
    Step(3);
    EXPECT_EQ(collected.size(), 4u);
    // One pick-up from the first part and three from this one, at 100 each.
    EXPECT_EQ(GameData::cash, 400);
    EXPECT_EQ(pool.inUseObjects.size(), 0u);
}

TEST_F(PickUps, PickUpsRestOnTheGroundFaceTheCameraAndWaitForThePlayer) {
    SceneObject* object = Far("CashSmall", 20.0f);
    ASSERT_NE(object, nullptr);
    PickUp* pickUp = object->GetComponent<PickUp>();
    ASSERT_NE(pickUp, nullptr);
    // The component knows its kind, which is how the tests tell pick-ups apart whatever pool
    // object they use.
    EXPECT_EQ(pickUp->pickUp, "CashSmall");
    EXPECT_GE(pickUp->radius, 1.25f);
    EXPECT_GT(object->transform().position().y, 0.5f) << "lifted by its own size above the ground";
    // Enough frames for the pick-up to turn, and for it to be collected if 20 units were within
    // reach.
    Step(30);
    EXPECT_TRUE(collected.empty());
    const Vector3 toCamera = camera->transform().position() - object->transform().position();
    // The dot product of two unit vectors is the cosine of their angle, so 0.99 allows about 8
    // degrees between the forward axis and the camera.
    EXPECT_GT(Vector3::Dot(object->transform().forward(), toCamera.Normalized()), 0.99f);

    // A falling one starts where it is dropped and lands on the ground.
    SceneObject* falling = PickUpManager::AddPickUp("CashSmall", {20.0f, 30.0f, 20.0f}, true);
    ASSERT_NE(falling, nullptr);
    // Unlike the one above, it is not put on the ground when it is created; its height is still
    // the 30 it was given.
    EXPECT_FLOAT_EQ(falling->transform().position().y, 30.0f);
    Step(120);
    // Both are CashSmall, so the resting one gives the height at which the falling one has to
    // stop.
    EXPECT_NEAR(falling->transform().position().y, object->transform().position().y, 0.01f);
    EXPECT_FALSE(falling->GetComponent<PickUp>()->fallingPickup);
}

TEST_F(PickUps, TheMagnetGadgetPullsInWhatIsWithin50UnitsInASecond) {
    // One on each side of the limit of 50: the nearer has to arrive and the farther must not move
    // at all.
    SceneObject* near = Far("CashSmall", 40.0f);
    SceneObject* far = Far("HealthBig", 60.0f);
    ASSERT_TRUE(near && far);
    const Vector3 farAt = far->transform().position();
    // Another gadget comes first, to show that the pull belongs to the Magnet and not to owning
    // gadgets.
    hero->AddGadget("CashForKills");
    Step(10);
    EXPECT_TRUE(collected.empty()) << "no pull without the magnet";
    hero->AddGadget("Magnet");
    EXPECT_TRUE(PickUpManager::pickUpMagnetActive);
    // The frame counts of these tests fit 30 steps a second, so 31 steps are just over the one
    // second the pull may take.
    Step(31);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].kind, "CashSmall");
    EXPECT_EQ(far->transform().position(), farAt);
    // The next mission starts without it.
    PickUpManager::Initialize();
    EXPECT_FALSE(PickUpManager::pickUpMagnetActive);
}

TEST_F(PickUps, ALifetimeRunsOutWithoutAnEffectWhileAStayingOneStays) {
    SceneObject* brief = Far("CashBig", 30.0f);
    SceneObject* staying = Far("CashSmall", -30.0f);
    ASSERT_TRUE(brief && staying);
    // At 30 steps a second this is about 9.7 seconds, just inside the 10 of CashBig. The 15 steps
    // that follow bring it to about 10.2 seconds, and it is gone.
    Step(290);
    EXPECT_EQ(PickUpManager::PickUps().size(), 2u) << "not before its ten seconds";
    Step(15);
    const auto left = PickUpManager::PickUps();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], staying);
    // The effect belongs to collecting, so an expired pick-up must leave no effect object and
    // raise no event.
    EXPECT_EQ(SceneObject::Find("PickUpSparkle_PS"), nullptr);
    EXPECT_TRUE(collected.empty());
    // Paused, nothing counts down.
    Data::pause = true;
    Step(400);
    EXPECT_EQ(PickUpManager::PickUps().size(), 1u);
    // The pause flag is static and would stop the tests that run afterwards.
    Data::pause = false;
}

TEST_F(PickUps, AListDropsOneAtThePlaceSeveralAroundItAndRandomExactlyOne) {
    const Vector3 at{30.0f, 0.0f, 30.0f};
    PickUpManager::AddPickUps(at, {"CashSmall"});
    ASSERT_EQ(PickUpManager::PickUps().size(), 1u);
    const Vector3 one = PickUpManager::PickUps()[0]->transform().position();
    // Only x and z are compared, because the height is set by the ground and the pick-up's own
    // size.
    EXPECT_FLOAT_EQ(one.x, at.x);
    EXPECT_FLOAT_EQ(one.z, at.z);

    PickUpManager::AddPickUps(at, {"CashSmall", "CashBig"}, 3.0f);
    const auto all = PickUpManager::PickUps();
    ASSERT_EQ(all.size(), 3u);
    for (SceneObject* object : all) {
        const Vector3 offset = object->transform().position() - at;
        // Compares squared lengths on the ground plane: a radius of 3 gives 9, and the small extra
        // absorbs float rounding. The single drop from before lies at the centre and passes as
        // well.
        EXPECT_LE(offset.x * offset.x + offset.z * offset.z, 9.0f + 1e-3f);
    }

    for (int i = 0; i < 10; ++i) {
        const std::size_t before = PickUpManager::PickUps().size();
        PickUpManager::AddPickUps(at, {"Random", "HealthSmall", "CashBig"});
        // The list has three entries and the count grows by one: "Random" is an instruction to
        // choose among the others, not a pick-up.
        EXPECT_EQ(PickUpManager::PickUps().size(), before + 1);
    }
    std::vector<std::string> list{"Random", "CashBig"};
    // With "Random" taken out only one entry is left, so the choice has a certain result.
    EXPECT_EQ(PickUpManager::GetRandomPickupFromList(list), "CashBig");
    EXPECT_EQ(list, std::vector<std::string>{"CashBig"}) << "the list itself loses its Random";
}

TEST_F(PickUps, NamesThatCreateNothing) {
    const int before = PickUpManager::pickUpCounter;
    EXPECT_EQ(PickUpManager::AddPickUp("None", {}), nullptr);
    EXPECT_EQ(PickUpManager::AddPickUp("Score", {}), nullptr) << "a record without a template";
    EXPECT_EQ(PickUpManager::AddPickUp("Short", {}), nullptr) << "a template that does not load";
    // The three names so far fail quietly. Only a name without any record, tried next, is reported
    // as an error.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(PickUpManager::AddPickUp("NoSuchKind", {}), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchKind"), std::string::npos) << errors[0];
    // The counter goes up with each call and not with each object: four calls, no pick-up, plus 4.
    EXPECT_EQ(PickUpManager::pickUpCounter, before + 4);
    // A list of nothing but "Random" drops nothing.
    PickUpManager::AddPickUps({}, {"Random"});
    PickUpManager::AddPickUps({}, {});
    EXPECT_TRUE(PickUpManager::PickUps().empty());
    EXPECT_EQ(PickUpData::KindOfTemplate("PickUp"), "");
    EXPECT_EQ(PickUpData::KindOfTemplate("PickUpCashBig"), "CashBig");
}

TEST_F(PickUps, AKilledEnemyDropsItsListAroundItsBody) {
    // The arena's soldier leaves ["HealthSmall", "None"]: the "None" drops nothing, and the kill
    // goes on to the end.
    SpawnData spawn;
    spawn.position = {40.0f, 0.0f, 40.0f};
    ASSERT_TRUE(CharacterManager::AddCharacter("EnemySoldier", CharacterManager::CONTROLLER::AI, spawn));
    SceneObject* holder = CharacterManager::characterHolder.Get();
    ASSERT_NE(holder, nullptr);
    // A new character is added as the last child of the holder, so the last one is the soldier
    // just created.
    Enemy* enemy = holder->GetChild(holder->childCount() - 1)->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    Step();
    // Taken before the kill, so that nothing that happens to the body afterwards can shift the
    // reference point.
    const Vector3 at = enemy->transform().position();
    int kills = 0;
    const auto id = CharacterManager::onCharacterKilled.AddListener(
        [&kills](const CharacterManager::CharacterKilled&) { ++kills; });
    enemy->Kill(ProjectileData{}, HitData{});
    // The listener holds a reference to the local kills, so it is removed before the first
    // assertion that could leave the test early.
    CharacterManager::onCharacterKilled.RemoveListener(id);
    EXPECT_EQ(kills, 1);
    const auto dropped = PickUpManager::PickUps();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->GetComponent<PickUp>()->pickUp, "HealthSmall");
    const Vector3 offset = dropped[0]->transform().position() - at;
    EXPECT_LE(offset.x * offset.x + offset.z * offset.z, 1.0f + 1e-3f) << "within the radius of 1";
    EXPECT_TRUE(errors.empty());
}

TEST_F(PickUps, ADestroyedPropDropsItsListWithinItsRadius) {
    DestructibleDestroyed destroyed;
    destroyed.type = "SafeBox";
    destroyed.position = {30.0f, 0.0f, 30.0f};
    destroyed.pickUps = {"CashSmall", "CashBig", "HealthBig"};
    destroyed.pickUpRadius = 2.0f;
    // Raising the event by hand stands in for a real prop; the manager listens to it and reads the
    // list, the place and the radius from its argument.
    DestructibleManager::onDestructibleDestroyed.Invoke(destroyed);
    const auto dropped = PickUpManager::PickUps();
    ASSERT_EQ(dropped.size(), 3u);
    for (SceneObject* pickUp : dropped) {
        const Vector3 offset = pickUp->transform().position() - destroyed.position;
        EXPECT_LE(offset.x * offset.x + offset.z * offset.z, 2.0f * 2.0f + 1e-3f);
    }
    // After the mission's reset, wrecks drop nothing.
    PickUpManager::Reset();
    // The same event again. An empty result shows both that the reset took away the three earlier
    // pick-ups and that the manager no longer listens.
    DestructibleManager::onDestructibleDestroyed.Invoke(destroyed);
    EXPECT_TRUE(PickUpManager::PickUps().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PickUps, ADeadCharacterLeavesItsPickUps) {
    // A list of one entry is dropped exactly where the character stood, without the scatter that a
    // longer list gets.
    hero->characterData.pickUps = {"CashSmall"};
    const Vector3 at = hero->transform().position();
    hero->Kill(ProjectileData{}, HitData{});
    const auto dropped = PickUpManager::PickUps();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_FLOAT_EQ(dropped[0]->transform().position().x, at.x);
    EXPECT_FLOAT_EQ(dropped[0]->transform().position().z, at.z);
    // After the mission's reset, deaths drop nothing.
    PickUpManager::Reset();
    CharacterManager::CharacterKilled kill;
    kill.pickUps = {"CashSmall"};
    // The event is raised without a character, since its list is all that would be needed for a
    // drop if the manager still listened.
    CharacterManager::onCharacterKilled.Invoke(kill);
    EXPECT_TRUE(PickUpManager::PickUps().empty());
}

}  // namespace
