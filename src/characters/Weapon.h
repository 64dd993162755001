#pragma once
// A firearm a character holds: it places its model in the holder's hand, counts down its rate of
// fire, fires bursts, spreads its shots by its accuracy, spends ammunition, plays its muzzle flash,
// shell ejection, sound and camera shake, and hands each shot to the projectile manager. The
// kinds (one file each) add nothing but their name, which picks their record and animator flag.
// A plain Weapon that was never initialised is an empty inventory slot: it fires nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/WeaponData.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"
#include "platform/render/ParticleSystem.h"

class HitData;
class WeaponOwner;

class Weapon {
public:
    Weapon() = default;
    explicit Weapon(std::string aClassName) : pClassName(std::move(aClassName)) {}
    virtual ~Weapon() = default;
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    WeaponData weaponData;  // the record, kept for ammunition refills
    platform::Ref<platform::SceneObject> camera;
    platform::Ref<platform::SceneObject> weaponModel;
    platform::Ref<platform::SceneObject> muzzleObject;  // shots start here
    std::vector<platform::Ref<platform::ParticleSystem>> muzzleFlashEmitters;
    // The flash's own object: its shapes are seen only for a moment at each shot.
    platform::Ref<platform::SceneObject> muzzleFlashObject;
    bool muzzleFlashAvailable = true;
    platform::Ref<platform::SceneObject> shellObject;
    std::vector<platform::Ref<platform::ParticleSystem>> shellEmitters;
    bool shellAvailable = true;
    platform::Vector3 direction;  // of the current shot, before spread
    float accuracyAngle = 35.0f;  // the widest spread in degrees, at the worst accuracy
    bool initialized = false;
    std::string type = "None";          // class name (an enemy weapon's record key); also the animator flag
    std::string templateName = "None";  // the model's template
    bool searchModel = false;           // the model is part of the character's template
    float rof = 0.1f;                   // countdown to the next shot
    float sourceRof = 0.1f;
    float rofTime = 0.0f;  // the countdown step of the last frame
    std::string projectile = "DefaultBullet";
    int amount = 1;
    int burst = 1;  // shots left in the current burst
    int sourceBurst = 1;
    float burstRof = 0.1f;
    bool burstFire = false;  // a burst is under way (it goes on without the trigger)
    float accuracy = 1.0f;
    float recoil = 0.0f;  // read from the record; nothing uses it
    float shake = 1.0f;
    int ammo = 30;
    bool unlimitedAmmo = false;
    std::string muzzleFlash;
    std::string shell;
    std::string sound = "Default";

    // Reads the record, finds the hand, loads or finds the model with its muzzle flash and shell
    // ejection and shows it (player weapons). A missing record or key throws a DataError.
    void Initialize(WeaponOwner& anOwner);
    // Shows or hides the model and sets the holder's animator flag of this weapon.
    void SetWeaponActive(bool aState);
    // true: a full magazine; false: a magazine more.
    void ResetWeapon(bool aState);
    platform::Vector3 bulletOrigin() const;
    platform::Vector3 bulletDirection() const;
    // Once a frame by the holder with its trigger and its aim hit (nullptr: no aim this frame);
    // true when a shot was fired.
    bool Update(bool aFire, const HitData* aHitData);
    // Throws the weapon away (empty, or its holder died): the model drops and goes after 3 s.
    void Destroy();

    const std::string& className() const { return pClassName; }
    WeaponOwner* owner() const;

protected:
    virtual void InitializeSpecific() {}
    virtual void UpdateEffects();
    virtual void FireWeapon(const HitData& aHitData);
    // The record this weapon reads: its class name, or for an enemy weapon the holder's record.
    virtual std::string RecordKey(const WeaponOwner& anOwner) const;

private:
    bool IsPlayerOwned() const;
    platform::SceneObject* FindHand(WeaponOwner& anOwner) const;
    platform::SceneObject* AttachEffect(platform::SceneObject& aMarker, const std::string& aPath,
                                        std::vector<platform::Ref<platform::ParticleSystem>>& aSystems);
    void PlaceInHand(platform::SceneObject& aHand);

    std::string pClassName = "Weapon";
    float pFlashLeft = 0.0f;  // seconds the muzzle flash is still seen
    platform::Ref<platform::Component> pOwner;
};
