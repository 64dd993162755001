/*
 * Sets a weapon up from its data record, hangs its model and effects on the owner, fires it frame
 * by frame and finally drops it into the world. Initialize comes first: Update and Destroy return
 * at once while initialized is false. Update runs the countdown between shots and settles the
 * direction, then calls UpdateEffects and FireWeapon, which work from the members Initialize
 * filled. The owner is looked up anew through owner() at each use, so the code copes with its
 * being null. Destroy clears initialized, which stops further firing.
 */
#include "characters/Weapon.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "cameras/CameraData.h"
#include "cameras/CameraManager.h"
#include "characters/WeaponManager.h"
#include "characters/WeaponOwner.h"
#include "combat/HitData.h"
#include "combat/ProjectileManager.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "services/GenericFunctionsScript.h"
#include "services/Loader.h"
#include "services/TransformExtensions.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

// The shop's purchases as the game data holds them (the shop itself sits above the weapons).
bool Bought(std::string_view anItem) {
    return std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), anItem) !=
           GameData::boughtShopItems.end();
}

struct Grip {
    std::string_view templateName;
    Vector3 position;
    Vector3 rotation;
};

// PlaceInHand looks a grip up by the exact template name. The angles are degrees and may lie
// outside one turn: 364.145 turns the model just as 4.145 would.
constexpr Grip kGrips[] = {
    {"Rpg", {-0.099f, 0.059f, 0.056f}, {-0.462f, -6.199f, -4.631f}},
    {"DesertEagle", {-0.058f, 0.051f, 0.023f}, {-6.264f, 364.145f, 9.48f}},
    {"Magnum", {-0.058f, 0.051f, 0.023f}, {-6.264f, 364.145f, 9.48f}},
    {"AK47", {-0.205f, 0.048f, 0.014f}, {0.089f, 41.613f, -5.606f}},
    {"Remington", {-0.122f, 0.001f, -0.042f}, {-4.042f, -322.318f, -21.005f}},
};
// How long a shot's muzzle flash is seen (its particle systems' own duration).
constexpr float kFlashSeconds = 0.05f;
constexpr Grip kOtherGrip = {"", {0.075f, 0.019f, -0.038f}, {-24.212f, -25.287f, -175.248f}};

}  // namespace

// Null when no owner is held or when the component held is not a WeaponOwner, so callers check the
// result.
WeaponOwner* Weapon::owner() const { return dynamic_cast<WeaponOwner*>(pOwner.Get()); }

bool Weapon::IsPlayerOwned() const {
    const WeaponOwner* holder = owner();
    return holder != nullptr && !holder->isAI();
}

std::string Weapon::RecordKey(const WeaponOwner& anOwner) const {
    static_cast<void>(anOwner);
    return pClassName;
}

// The record is read first, since the template name, model, markers and effects all follow from
// it. InitializeSpecific runs near the end, when the model and effects are already in place.
void Weapon::Initialize(WeaponOwner& anOwner) {
    pOwner = anOwner.ownerComponent();
    type = RecordKey(anOwner);
    const bool unlimitedBought = Bought("ShopItem2");
    weaponData = WeaponData::FromRecord(type, unlimitedBought);
    templateName = weaponData.prefab;
    searchModel = false;
    // "ModelAvailable" means the character's own model already includes the weapon: for the owner
    // template "EnemyBigBoss" the child looked for is "EnemyBigBossWeapon".
    if (templateName == "ModelAvailable") {
        templateName = anOwner.ownerTemplate() + "Weapon";
        searchModel = true;
    }
    // rof and burst are counted down while firing; sourceRof and sourceBurst keep the values they
    // are restored to.
    rof = sourceRof = weaponData.rof;
    burstRof = weaponData.burstRof;
    projectile = weaponData.projectile;
    amount = weaponData.amount;
    burst = sourceBurst = weaponData.burst;
    accuracy = weaponData.accuracy;
    recoil = weaponData.recoil;
    shake = weaponData.shake;
    ammo = weaponData.ammo;
    unlimitedAmmo = unlimitedBought || weaponData.unlimitedAmmo;
    muzzleFlash = weaponData.muzzleFlash;
    shell = weaponData.shell;
    sound = weaponData.sound;
    // The Magnum shares the DesertEagle's animator flag. This has to follow the reading of the
    // record, which needs the original key, and precede SetWeaponActive, which passes type to the
    // animator.
    if (templateName == "Magnum") type = "DesertEagle";
    camera = CameraManager::activeCamera();

    SceneObject* hand = FindHand(anOwner);
    SceneObject* model = nullptr;
    if (searchModel) {
        model = GenericFunctionsScript::FindChild(hand ? hand : &anOwner.ownerComponent().sceneObject(),
                                                  templateName);
        if (model == nullptr)
            platform::Log::Warning("[Weapon] The character carries no model " + templateName + ".");
    } else {
        model = Loader::LoadSceneObject("Weapons/" + templateName + "_Prefab");
    }
    weaponModel = model;

    SceneObject* muzzle =
        model ? GenericFunctionsScript::FindChildSimple(model, templateName + "Fire1_Dummy") : nullptr;
    muzzleFlashAvailable = muzzle != nullptr;
    muzzleObject = muzzle;
    // AttachEffect appends to the list, so without clearing it a second Initialize would keep the
    // earlier systems as well.
    muzzleFlashEmitters.clear();
    muzzleFlashObject = nullptr;
    pFlashLeft = 0.0f;
    if (muzzle) {
        muzzleFlashObject =
            AttachEffect(*muzzle, "Effects/" + muzzleFlash + "MuzzleFlash_Prefab", muzzleFlashEmitters);
        // The flash's shapes are drawn whenever its object is active: it waits for the first shot.
        if (SceneObject* flash = muzzleFlashObject.Get()) flash->SetActive(false);
    }

    SceneObject* shellMarker =
        model ? GenericFunctionsScript::FindChildSimple(model, templateName + "Shell1_Dummy") : nullptr;
    shellAvailable = shellMarker != nullptr && shell != "None";
    shellObject = shellAvailable ? shellMarker : nullptr;
    shellEmitters.clear();
    if (shellAvailable) AttachEffect(*shellMarker, "Effects/" + shell + "Shell_Prefab", shellEmitters);

    // Only a loaded model is placed; one found on the character keeps the pose it has there.
    if (model && !searchModel) PlaceInHand(hand ? *hand : anOwner.ownerComponent().sceneObject());
    if (!anOwner.isAI()) SetWeaponActive(true);
    InitializeSpecific();
    initialized = true;
}

SceneObject* Weapon::FindHand(WeaponOwner& anOwner) const {
    const std::string ownerTemplate = anOwner.ownerTemplate();
    const bool leftHanded = ownerTemplate == "EnemyJuggernaut" || ownerTemplate == "EnemyBigBoss";
    const std::string handName = ownerTemplate + (leftHanded ? " L Hand" : " R Hand");
    SceneObject* hand = GenericFunctionsScript::FindChild(&anOwner.ownerComponent().sceneObject(), handName);
    if (hand == nullptr)
        platform::Log::Warning("[Weapon] No hand " + handName + ": the weapon is held at the body.");
    return hand;
}

SceneObject* Weapon::AttachEffect(SceneObject& aMarker, const std::string& aPath,
                                  std::vector<platform::Ref<platform::ParticleSystem>>& aSystems) {
    SceneObject* effect = Loader::LoadSceneObject(aPath);
    if (effect == nullptr) return nullptr;
    TransformExtensions::ResetToParent(effect->transform(), &aMarker.transform());
    for (platform::ParticleSystem* system : effect->GetComponentsInChildren<platform::ParticleSystem>(true))
        aSystems.emplace_back(system);
    return effect;
}

// Starts from kOtherGrip, which stays in force for a template that kGrips doesn't list.
void Weapon::PlaceInHand(SceneObject& aHand) {
    SceneObject* model = weaponModel.Get();
    if (model == nullptr) return;
    Grip grip = kOtherGrip;
    for (const Grip& candidate : kGrips) {
        if (candidate.templateName == templateName) grip = candidate;
    }
    model->SetParent(&aHand, false);
    model->transform().SetLocalPosition(grip.position);
    // The characters' hand bones run along their -y (the fingers' way); a weapon's forward is its z,
    // so the grip turns it down the hand first.
    model->transform().SetLocalRotation(platform::Quaternion::Euler(90.0f, 0.0f, 0.0f) *
                                        platform::Quaternion::Euler(grip.rotation));
}

void Weapon::SetWeaponActive(bool aState) {
    if (SceneObject* model = weaponModel.Get()) model->SetActive(aState);
    if (WeaponOwner* holder = owner()) holder->SetAnimatorFlag(type, aState);
}

// True sets the ammunition back to the record's amount, false adds that amount with no upper
// limit: with 12 left and 30 in the record, the results are 30 and 42.
void Weapon::ResetWeapon(bool aState) { ammo = aState ? weaponData.ammo : ammo + weaponData.ammo; }

Vector3 Weapon::bulletOrigin() const {
    if (const SceneObject* muzzle = muzzleObject.Get()) return muzzle->transform().position();
    const WeaponOwner* holder = owner();
    return holder ? holder->AimOrigin() : Vector3{};
}

Vector3 Weapon::bulletDirection() const {
    if (const SceneObject* muzzle = muzzleObject.Get()) return muzzle->transform().forward();
    const WeaponOwner* holder = owner();
    return holder ? holder->AimDirection() : Vector3::Forward();
}

// Returns true only in a frame that fires, and fires at most once a call.
bool Weapon::Update(bool aFire, const HitData* aHitData) {
    WeaponOwner* holder = owner();
    if (!initialized || holder == nullptr) return false;
    const bool player = !holder->isAI();
    // Counted down ahead of the early returns below, so the flash also goes out after the trigger
    // is released.
    if (pFlashLeft > 0.0f) {
        pFlashLeft -= platform::Time::deltaTime();
        if (pFlashLeft <= 0.0f)
            if (SceneObject* flash = muzzleFlashObject.Get()) flash->SetActive(false);
    }
    // burstFire lets a started burst go on without the trigger. Stopping clears the player's
    // countdown, so his next press fires at once; an AI's countdown stays where it stood.
    if ((!aFire && !burstFire) || aHitData == nullptr || ammo <= 0) {
        holder->SetAnimatorFlag("Fire1", false);
        if (player) rof = 0.0f;
        return false;
    }
    float step = platform::Time::deltaTime();
    // Time runs four times as fast for the countdown: a rof of 0.2 s is over in 0.05 s.
    if (player && WeaponManager::rapidFire) step *= 4.0f;
    rofTime = step;
    rof -= step;
    if (rof > 0.0f) return false;

    // Aims from the muzzle at the point hit, because the ray that found it need not start at the
    // muzzle. With no hit there is no point to aim at, and the owner's aim direction serves.
    if (aHitData->result) {
        direction = (aHitData->position - bulletOrigin()).Normalized();
    } else {
        direction = holder->AimDirection();
    }
    const CameraData* cameraData = CameraManager::activeCameraData();
    if (player && cameraData != nullptr && cameraData->settings == "TolvekReverse") {
        if (const SceneObject* muzzle = muzzleObject.Get()) direction = -muzzle->transform().right();
    }
    holder->SetAnimatorFlag("Fire1", true);
    holder->RestartFiringAnimation();
    UpdateEffects();
    FireWeapon(*aHitData);

    // With a burst of 3, the first two shots leave 2 and 1 and wait burstRof; the third reaches 0,
    // restores 3 and waits sourceRof. A burst of 1 ends with its own shot.
    burstFire = true;
    burst -= 1;
    if (burst <= 0) {
        burst = sourceBurst;
        burstFire = false;
        rof = sourceRof;
    } else {
        rof = burstRof;
    }
    return true;
}

void Weapon::FireWeapon(const HitData& aHitData) {
    // An accuracy of 0.9 leaves a spread of 0.1, so each projectile turns by up to a tenth of
    // accuracyAngle about its own random axis. An accuracy of 1 or more gives no spread.
    const float spread = std::max(0.0f, 1.0f - std::max(0.01f, accuracy));
    const int shots = ammo < amount && !unlimitedAmmo ? ammo : amount;
    SceneObject* shooter = pOwner ? &pOwner->sceneObject() : nullptr;
    const Vector3 origin = bulletOrigin();
    for (int i = 0; i < shots; ++i) {
        const float angle = platform::Random::Range(-accuracyAngle, accuracyAngle);
        const Vector3 axis = platform::Random::OnUnitSphere();
        const Vector3 shot = platform::Quaternion::AngleAxis(spread * angle, axis) * direction;
        ProjectileManager::AddProjectile(projectile, origin, shot, aHitData, aHitData.hitObject.Get(),
                                         shooter);
    }
    // A call costs one round, however many projectiles it sent out.
    if (!unlimitedAmmo) ammo -= 1;
    if (AudioManager* audio = Scripts::audioManager.get()) {
        SceneObject* at = muzzleObject ? muzzleObject.Get() : shooter;
        if (at) audio->PlaySFX3D("Weapons/" + sound, at, "Weapon");
    }
}

void Weapon::UpdateEffects() {
    if (muzzleFlashAvailable) {
        if (SceneObject* flash = muzzleFlashObject.Get()) {
            // Each shot restarts the flash time, so shots closer together than kFlashSeconds keep
            // it lit without a gap.
            flash->SetActive(true);
            pFlashLeft = kFlashSeconds;
        }
        for (const auto& system : muzzleFlashEmitters) {
            if (platform::ParticleSystem* live = system.Get()) live->Play();
        }
    }
    if (shellAvailable) {
        for (const auto& system : shellEmitters) {
            if (platform::ParticleSystem* live = system.Get()) live->Emit(1);
        }
    }
    // Only the player's shots shake the active camera.
    if (IsPlayerOwned()) {
        if (CameraData* cameraData = CameraManager::activeCameraData()) cameraData->shakeIntensity = shake;
    }
}

// Clearing initialized first makes a second call do nothing. The flags are lowered before the
// model is dropped, so the owner doesn't go on posing with the weapon.
void Weapon::Destroy() {
    if (!initialized) return;
    initialized = false;
    if (WeaponOwner* holder = owner()) {
        holder->SetAnimatorFlag("Fire1", false);
        if (!holder->isAI()) holder->SetAnimatorFlag(type, false);
    }
    SceneObject* model = weaponModel.Get();
    if (model == nullptr) return;
    model->SetParent(nullptr, true);
    // A weapon that was put away has an inactive model, which would otherwise fall unseen.
    model->SetActive(true);
    model->AddComponent<platform::BoxCollider>();
    auto& body = model->AddComponent<platform::Rigidbody>();
    // Thrown along its own forward axis and also to the camera's right, or to the world's right
    // when there is no camera.
    body.AddRelativeForce({0.0f, 0.0f, 500.0f});
    const SceneObject* view = camera.Get();
    body.AddForce((view ? view->transform().right() : Vector3::Right()) * 150.0f);
    platform::Destroy(*model, 3.0f);
    // The dropped model lives on for three seconds; letting go of it here keeps a later
    // SetWeaponActive from switching it.
    weaponModel.Reset();
}
