#pragma once
// The player's hero. Each frame it turns the player's flags (CharacterUserInput) into movement and
// animation, aims a ray along the camera, turns to the auto-aim enemy while firing, fires the
// weapon in hand at what the ray hits, switches weapons, runs bullet time, offers the nearest
// vehicle and handles being hit, dying, being saved by the pigeon and falling out of the world.
//
// Bullet time slows the world to a tenth (time scale 0.1, physics step 0.002 s) while its reserve
// lasts (4 s of real time for a full one; it refills in 10 s); the hero leaves it when he dies and
// before he gets into a vehicle, so neither the game-over screen nor the drive runs slowed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterData.h"
#include "characters/Explosive.h"
#include "characters/ExplosiveManager.h"
#include "characters/Gadget.h"
#include "characters/Power.h"
#include "characters/PowerManager.h"
#include "characters/Weapon.h"
#include "characters/WeaponManager.h"
#include "platform/core/Event.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"

class CameraScript;

class Tolvek : public Character {
public:
    using WEAPONS = WeaponManager::WEAPONS;

    CharacterVehicleData vehicleData;
    int amountOfWeapons = 1;
    std::vector<std::unique_ptr<Weapon>> weapons;  // one slot a weapon kind, empty slots hold a plain Weapon
    WEAPONS currentWeapon = WEAPONS::DesertEagle;
    std::vector<std::string> availableWeapons;
    using EXPLOSIVES = ExplosiveManager::EXPLOSIVES;
    using POWERS = PowerManager::POWERS;
    // The explosive thrown with the secondary fire (pick-ups add to its ammunition), the power
    // held with powerOn and the gadgets collected, one of each kind.
    std::unique_ptr<Explosive> explosive;
    std::unique_ptr<Power> power;
    std::vector<std::unique_ptr<Gadget>> gadgets;
    EXPLOSIVES currentExplosive = EXPLOSIVES::Grenade;
    EXPLOSIVES previousExplosive = EXPLOSIVES::Grenade;
    POWERS currentPower = POWERS::None;
    POWERS previousPower = POWERS::None;
    bool isInBulletTime = false;
    platform::Ref<platform::SceneObject> cameraObject;
    platform::Ref<CameraScript> cameraScript;
    platform::Ref<platform::SceneObject> spine;
    platform::Quaternion spineSourceRotation;
    platform::Ref<platform::SceneObject> jumpSmoke;
    platform::Ref<platform::SceneObject> landSmoke;

    // Published when the hero is moved somewhere at once (saved by the pigeon, or back to his
    // spawn point after falling out of the world): the interface flashes white.
    static inline platform::Event<> onTeleported;

    // The weapon in hand.
    Weapon& weapon() const { return *weapons[static_cast<std::size_t>(pSlot)]; }
    int SlotOf(std::string_view aWeapon) const;

    void InitializeSpecific() override;
    // A weapon picked up or bought: a new one is taken in hand; one already owned gets a magazine.
    void AddWeapon(WEAPONS aWeapon);
    void RemoveWeapon(WEAPONS aWeapon);
    void NextWeapon();
    void PreviousWeapon();
    void CountWeapons();
    void EnterBulletTime();
    void ExitBulletTime();
    // A gadget of that class: a new one is made; one already owned is reset and switched on again.
    void AddGadget(std::string_view aGadget);
    bool GadgetOwned(std::string_view aGadget) const;
    // The grenades a pick-up gives.
    void AddExplosiveAmmo(int anAmount);
    // What the HUD shows: the grenades left, whether they never run out, the gadgets owned.
    int ExplosiveAmmo() const { return explosive ? explosive->explosiveData.ammo : 0; }
    bool UnlimitedExplosives() const { return explosive && explosive->explosiveData.unlimitedAmmo; }
    std::vector<std::string> GadgetTypes() const;
    bool DamageCharacter(const ProjectileData& aProjectileData, const HitData& aHitData) override;
    void Relocate();
    void Respawn();
    void Kill(const ProjectileData& aProjectileData, const HitData& aHitData);
    void ChangeSkin(std::string_view aSkinName);
    void PlaySFX(std::string_view aSoundEffect) override;
    void UpdateVehicleData();
    platform::SceneObject* TargetObject() override;

    // The sound an animation event names: "base_N" picks base1 .. base(N-1) at random.
    static std::string SoundOfEvent(std::string_view aSoundEffect);

private:
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void UpdateBulletTime();
    void UpdateKit(const CharacterInputController& anInput);
    void MakeExplosive();
    void MakePower();
    void AutoAim();
    void Aim();
    void EnterVehicle();
    void Hold(int aSlot);
    std::unique_ptr<Weapon> MakeWeapon(std::string_view aName);
    void PlaySound(std::string_view aName) const;

    int pSlot = 0;
    platform::Quaternion pSpineWritten;
    platform::Quaternion pSpineBase;
    bool pSpineBent = false;
};
