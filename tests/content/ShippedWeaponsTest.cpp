// The shipped weapons in the hands of the shipped characters: every model sits in its holder's hand,
// finds its muzzle, flash and shells, and fires its shot from the shipped records and templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Weapon.h"
#include "characters/WeaponOwner.h"
#include "combat/AreaDamageManager.h"
#include "combat/ExplosionManager.h"
#include "combat/HitData.h"
#include "combat/ImpactManager.h"
#include "combat/ProjectileManager.h"
#include "content/ContentDocuments.h"
#include "content/LevelContent.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/resources/Resources.h"
#include "pools/PoolManager.h"

namespace {

using platform::SceneObject;

// Plays the character for a weapon under test: it is a component on the real character model, and
// it answers the weapon's questions from plain fields that a test can set.
class Holder : public platform::Component, public WeaponOwner {
public:
    std::string characterTemplate;
    std::string record = "None";
    bool ai = false;
    // The interface asks for a mutable component from a const method, hence the cast. It is valid
    // because the holders are created as non-const objects.
    platform::Component& ownerComponent() const override { return const_cast<Holder&>(*this); }
    std::string ownerTemplate() const override { return characterTemplate; }
    std::string weaponRecord() const override { return record; }
    bool isAI() const override { return ai; }
};

// Sets up the static managers that shots go through, and gathers every log message above Info
// level so that a test can end by requiring that there were none.
class ShippedWeapons : public content::LevelFixture {
protected:
    std::vector<std::string> warnings;
    int listener = -1;

    // The listener is added last, so messages logged while the level and the managers start up are
    // not counted as warnings.
    void SetUp() override {
        LevelFixture::SetUp();
        PoolManager::Initialize();
        ProjectileManager::Initialize();
        ExplosionManager::Initialize();
        ImpactManager::Initialize();
        AreaDamageManager::Initialize();
        // The callback captures this fixture, so it must be removed in TearDown, before the
        // fixture is destroyed.
        listener = platform::Log::AddListener([this](const platform::LogEntry& anEntry) {
            if (anEntry.level != platform::LogLevel::Info) warnings.push_back(anEntry.message);
        });
    }
    void TearDown() override {
        platform::Log::RemoveListener(listener);
        ProjectileManager::Reset();
        ExplosionManager::Reset();
        ImpactManager::Reset();
        AreaDamageManager::Reset();
        PoolManager::Reset();
        LevelFixture::TearDown();
    }

    // Puts a Holder on a fresh copy of a character model; "Tolvek" twice gives
    // "Prefabs/Tolvek/Tolvek_Prefab". A missing template is recorded as a failure and returns
    // null, because a fatal assertion cannot be used in a function that returns a value. Callers
    // must check for null.
    Holder* Character(const std::string& aPath, const std::string& aTemplate) {
        const auto found =
            platform::Resources::LoadTemplate("Prefabs/" + aPath + "/" + aTemplate + "_Prefab");
        EXPECT_TRUE(found) << aPath << "/" << aTemplate;
        if (!found) return nullptr;
        Holder& holder = platform::Instantiate(*found).AddComponent<Holder>();
        holder.characterTemplate = aTemplate;
        return &holder;
    }

    // Needs an initialised weapon that has not fired yet, since the flash must start hidden. Its
    // one fatal assertion leaves only this method, so the calling loop goes on to the next weapon.
    void ExpectFires(Weapon& aWeapon, const std::string& aWhat) {
        SCOPED_TRACE(aWhat);
        EXPECT_TRUE(aWeapon.initialized);
        EXPECT_TRUE(aWeapon.muzzleFlashAvailable) << "no muzzle marker";
        EXPECT_FALSE(aWeapon.muzzleFlashEmitters.empty()) << "no muzzle flash";
        EXPECT_EQ(aWeapon.shellAvailable, aWeapon.shell != "None");
        if (aWeapon.shellAvailable) {
            EXPECT_FALSE(aWeapon.shellEmitters.empty()) << "no shells";
        }
        const SceneObject* flash = aWeapon.muzzleFlashObject.Get();
        ASSERT_NE(flash, nullptr) << "no muzzle flash";
        EXPECT_FALSE(flash->activeSelf()) << "the flash's shapes are seen before the first shot";
        const HitData aim;
        // One update without the trigger comes first; then rof is cleared, and the very next
        // update must fire.
        aWeapon.Update(false, &aim);
        aWeapon.rof = 0.0f;
        // The counter is shared by all weapons and keeps its earlier shots, so only the difference
        // counts: with an amount of 5, a counter at 12 must reach 17.
        const int before = ProjectileManager::projectileCounter;
        EXPECT_TRUE(aWeapon.Update(true, &aim));
        EXPECT_EQ(ProjectileManager::projectileCounter - before, aWeapon.amount);
        EXPECT_TRUE(flash->activeSelf()) << "the shot shows its flash";
        // Sixty frames of 1/60 second make one second with the trigger released, by the end of
        // which the flash must be hidden again.
        for (int frame = 0; frame < 60; ++frame) {  // a burst goes on by itself
            loop.RunFrame(1.0 / 60.0);
            aWeapon.Update(false, &aim);
        }
        EXPECT_FALSE(flash->activeSelf()) << "the flash goes out a moment after the shot";
    }
};

TEST_F(ShippedWeapons, TheHeroHoldsAndFiresEachOfHisWeapons) {
    Holder* hero = Character("Tolvek", "Tolvek");
    ASSERT_NE(hero, nullptr);
    // These are registry names, so each weapon is created by type, while the holder's record stays
    // "None".
    for (const char* kind : {"DesertEagle", "Magnum", "Remington", "AK47", "Rpg"}) {
        std::unique_ptr<Weapon> weapon = platform::TypeRegistry::Create<Weapon>(kind);
        ASSERT_NE(weapon, nullptr) << kind;
        weapon->Initialize(*hero);
        const SceneObject* model = weapon->weaponModel.Get();
        ASSERT_NE(model, nullptr) << kind;
        const SceneObject* hand = model->parent();
        ASSERT_NE(hand, nullptr) << kind;
        EXPECT_EQ(hand->name(), "Tolvek R Hand") << kind;
        ExpectFires(*weapon, kind);
        // Ends this weapon before the next one is initialised on the same hero.
        weapon->Destroy();
    }
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ShippedWeapons, EveryEnemyHoldsAndFiresItsWeapon) {
    for (const auto& [name, record] : *content::Set("Characters")) {
        if (name == "Tolvek") continue;
        Holder* enemy = Character("Enemies", record.d().At("template").s());
        ASSERT_NE(enemy, nullptr) << name;
        // Both fields are set before Initialize receives the holder, so isAI() and weaponRecord()
        // already answer for this enemy. All enemies share the "EnemyWeapon" type and differ by
        // record.
        enemy->ai = true;
        enemy->record = record.d().At("weapon").s();
        std::unique_ptr<Weapon> weapon = platform::TypeRegistry::Create<Weapon>("EnemyWeapon");
        ASSERT_NE(weapon, nullptr);
        weapon->Initialize(*enemy);
        ExpectFires(*weapon, name);
    }
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

}  // namespace
