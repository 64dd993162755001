/*
 * Runs the hero from set-up to death. InitializeSpecific builds his weapon slots, explosive and
 * power and then publishes him as Scripts::tolvek. Update carries the frame's input to motor,
 * animator, weapon, bullet time and kit, then casts the aim ray, whose result in hitData serves
 * vehicle building in the same frame and the weapon in the next. LateUpdate bends the neck on top
 * of the animation. A lethal hit ends in Respawn or Kill. pSlot and currentWeapon must name the
 * same weapon, so later changes go through Hold.
 */
#include "characters/Tolvek.h"

#include <algorithm>
#include <charconv>

#include "audio/AudioManager.h"
#include "cameras/CameraData.h"
#include "cameras/CameraManager.h"
#include "cameras/CameraScript.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterUserInput.h"
#include "characters/GadgetManager.h"
#include "data/Data.h"
#include "data/GameData.h"
#include "game/Saturating.h"
#include "game/Scripts.h"
#include "game/VehicleAccess.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "services/GenericFunctionsScript.h"
#include "services/Loader.h"
#include "services/SceneObjectExtensions.h"

using platform::SceneObject;
using platform::Vector3;

namespace {

constexpr float kNormalStep = 0.02f;
constexpr float kBulletTimeStep = 0.002f;

void PlayParticles(SceneObject* anObject) {
    if (anObject == nullptr) return;
    for (platform::ParticleSystem* system : anObject->GetComponentsInChildren<platform::ParticleSystem>(true))
        system->Play();
}

}  // namespace

void Tolvek::PlaySound(std::string_view aName) const {
    if (AudioManager* audio = Scripts::audioManager.get()) audio->PlaySFX(aName);
}

// The slot is the position in availableWeapons, and -1 means the hero cannot hold that weapon.
// Callers must test for it before they index.
int Tolvek::SlotOf(std::string_view aWeapon) const {
    for (std::size_t i = 0; i < availableWeapons.size(); ++i) {
        if (availableWeapons[i] == aWeapon) return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<Weapon> Tolvek::MakeWeapon(std::string_view aName) {
    std::unique_ptr<Weapon> made = platform::TypeRegistry::Create<Weapon>(aName);
    if (!made) {
        platform::Log::Error("[Tolvek] There is no weapon " + std::string(aName) + ".");
        // Never null: an unknown name gives the same plain Weapon that fills the empty slots, and
        // it is not initialised.
        return std::make_unique<Weapon>();
    }
    made->Initialize(*this);
    return made;
}

void Tolvek::InitializeSpecific() {
    vehicleData = CharacterVehicleData{};
    cameraObject = CameraManager::activeCamera();
    cameraScript = CameraManager::activeCameraScript();
    SceneObjectExtensions::SetLayerRecursively(sceneObject(), platform::Layer::Tolvek);

    auto* input = dynamic_cast<CharacterUserInput*>(
        platform::TypeRegistry::AddComponent(sceneObject(), "CharacterUserInput"));
    if (input) {
        input->Initialize();
        // Off until Update switches it by allowInput.
        input->SetEnabled(false);
        controller = *input;
    }

    availableWeapons = WeaponManager::availableWeapons;
    weapons.clear();
    // One placeholder per slot keeps weapons and availableWeapons in step, so that one index
    // serves both. Slots are never null, and code tells an empty one by its type "None".
    for (std::size_t i = 0; i < availableWeapons.size(); ++i) weapons.push_back(std::make_unique<Weapon>());
    // Even with an empty list of available weapons there is a slot 0 to stand on.
    if (weapons.empty()) weapons.push_back(std::make_unique<Weapon>());
    int slot = SlotOf(characterData.weapon);
    if (slot < 0) {
        platform::Log::Error("[Tolvek] The weapon " + characterData.weapon +
                             " is not one the hero can hold; he starts with the first.");
        slot = 0;
    }
    if (slot < static_cast<int>(availableWeapons.size())) {
        // The enum value is taken from the name's position in kWeaponNames, so the enum and that
        // table must keep the same order.
        currentWeapon = static_cast<WEAPONS>(std::find(std::begin(WeaponManager::kWeaponNames),
                                                       std::end(WeaponManager::kWeaponNames),
                                                       availableWeapons[static_cast<std::size_t>(slot)]) -
                                             std::begin(WeaponManager::kWeaponNames));
        weapons[static_cast<std::size_t>(slot)] =
            MakeWeapon(availableWeapons[static_cast<std::size_t>(slot)]);
    }
    pSlot = slot;
    CountWeapons();

    if (!ExplosiveManager::FromName(characterData.explosive, currentExplosive)) {
        platform::Log::Error("[Tolvek] There is no explosive " + characterData.explosive +
                             "; the hero carries grenades.");
        currentExplosive = EXPLOSIVES::Grenade;
    }
    MakeExplosive();
    gadgets.clear();
    if (!PowerManager::FromName(characterData.power, currentPower)) {
        platform::Log::Error("[Tolvek] There is no power " + characterData.power + "; the hero has none.");
        currentPower = POWERS::None;
    }
    MakePower();

    spine = GenericFunctionsScript::FindChild(&sceneObject(), "Bip001 Neck");
    // Kept for Kill, which puts the neck back to this pose.
    if (SceneObject* neck = spine.Get()) spineSourceRotation = neck->transform().localRotation();
    // The same quarter turn that Relocate adds to the spawn rotation; the two must stay alike or
    // he would face another way after a fall.
    transform().Rotate(Vector3::Up(), -90.0f, platform::Space::World);

    if (SceneObject* smoke = Loader::LoadSceneObject("Effects/JumpSmoke_Prefab")) {
        // The jump smoke hangs under the hero and moves with him. The landing smoke stays in the
        // scene and is moved to the spot where he lands.
        smoke->SetParent(&sceneObject(), false);
        smoke->transform().SetLocalPosition({});
        jumpSmoke = *smoke;
    }
    if (SceneObject* smoke = Loader::LoadSceneObject("Effects/LandSmoke_Prefab")) {
        if (SceneObject* effects = SceneObject::Find("Effects")) smoke->SetParent(effects, true);
        landSmoke = *smoke;
    }
    // Comes last, so that whoever reaches the hero through Scripts finds his weapons, explosive
    // and power in place.
    Scripts::tolvek = platform::Ref<Tolvek>(this);
}

void Tolvek::Update() {
    platform::CharacterMotor* walker = motor.Get();
    CharacterInputController* input = controller.Get();
    // Motor and input are switched before the early return, since a paused frame has to turn them
    // off as well.
    if (walker) walker->SetEnabled(!Data::pause);
    if (input) input->SetEnabled(!Data::pause);
    if (Data::pause || walker == nullptr || input == nullptr) return;
    // Overrides the line above the return: out of pause, allowInput alone decides.
    input->SetEnabled(allowInput);
    platform::Animator* anim = animator.Get();

    // A super jump may still set this flag later in the frame, when UpdateKit steps the power.
    walker->inputJump = input->jump;
    if (anim) anim->SetApplyRootMotion(!walker->grounded);
    if (walker->grounded && input->jump) {
        PlaySound("Characters/Tolvek/TolvekJump");
        PlayParticles(jumpSmoke.Get());
    }
    if (anim) {
        anim->SetFloat("Horizontal", input->horAxis);
        anim->SetFloat("Vertical", input->verAxis);
        // The animator's "Jump" flag still holds the previous frame's state here. Set while the
        // motor is grounded, it means he has landed in this frame, so it must be read before it is
        // written below.
        if (anim->GetBool("Jump") && walker->grounded) {
            PlaySound("Characters/Tolvek/TolvekLand");
            if (SceneObject* smoke = landSmoke.Get()) {
                smoke->transform().SetPosition(transform().position());
                PlayParticles(smoke);
            }
        }
        anim->SetBool("Jump", !walker->grounded);
        anim->SetBool("Fire3", input->dive);
    }

    if (input->previousPrimary) PreviousWeapon();
    if (input->nextPrimary) NextWeapon();

    if (characterData.autoAim && input->primaryFire && !vehicleData.isInVehicle) AutoAim();

    // hitData still comes from the aim ray of the previous frame, because Aim runs further down.
    const bool fired = weapon().Update(input->primaryFire, &hitData);
    // An empty weapon goes only in a frame in which Update reports no shot. Placeholders are not
    // initialised and so are never removed.
    if (!fired && weapon().initialized && weapon().ammo == 0) RemoveWeapon(currentWeapon);

    UpdateBulletTime();
    UpdateKit(*input);

    Aim();
    // The point aimed at must be at least 4 units away, and the chosen index must lie within the
    // generator's list.
    if (input->buildVehicle && hitData.result && hitData.distance >= 4.0f) {
        if (VehicleAccess* vehicles = Scripts::vehicleAccess.get();
            vehicles && input->selectedVehicle >= 0 &&
            input->selectedVehicle < vehicles->generatorVehicleCount()) {
            SpawnData spawn;
            spawn.position = hitData.position;
            spawn.rotation = transform().rotation();
            vehicles->BuildVehicle(input->selectedVehicle, spawn);
        }
    }
    GameData::currentObjectUnderMouse = hitData.hitObject;

    // Whoever has dropped to a height of -25 or lower is put back at his spawn point.
    if (transform().position().y <= -25.0f) Relocate();
    // Has to come before the "use" test: canEnterVehicle is worked out afresh each frame.
    UpdateVehicleData();
    if (input->use && vehicleData.canEnterVehicle) EnterVehicle();
}

void Tolvek::MakeExplosive() {
    explosive = ExplosiveManager::Create(currentExplosive);
    explosive->Initialize(sceneObject());
    // Remembering the kind made is what lets UpdateKit notice a change of currentExplosive.
    previousExplosive = currentExplosive;
}

void Tolvek::MakePower() {
    power = PowerManager::Create(currentPower);
    power->Initialize(sceneObject());
    previousPower = currentPower;
}

// Others may change the hero's explosive or power by setting currentExplosive or currentPower; the
// object itself is swapped here, on the next step. The clamps keep a value outside the enum from
// reaching the name tables.
void Tolvek::UpdateKit(const CharacterInputController& anInput) {
    currentExplosive = static_cast<EXPLOSIVES>(
        std::clamp(static_cast<int>(currentExplosive), 0, ExplosiveManager::kCount - 1));
    if (currentExplosive != previousExplosive || !explosive) MakeExplosive();
    explosive->Update(anInput.secondaryFire, hitData);

    currentPower =
        static_cast<POWERS>(std::clamp(static_cast<int>(currentPower), 0, PowerManager::kCount - 1));
    if (currentPower != previousPower || !power) {
        // The old power is dropped before the new one is made, so that a time power resets the
        // scale first and the new one starts from 1.
        if (power) power->Destroy();
        MakePower();
    }
    power->Update(anInput.powerOn);

    // A gadget may add another while it steps: walk by index.
    for (std::size_t i = 0; i < gadgets.size(); ++i) gadgets[i]->Update();
}

void Tolvek::AutoAim() {
    SceneObject* view = cameraObject.Get();
    if (view == nullptr) return;
    Character* enemy = CharacterManager::AutoAimEnemy(*view, 150.0f, 20.0f);
    if (enemy == nullptr) return;
    const Vector3 toEnemy = enemy->transform().position() - view->transform().position();
    // The angle has no sign, so the side comes from the enemy's x in the view's own space. An
    // enemy level with the view and 10 degrees to the left has a negative x and turns the hero by
    // -10.
    const float angle = Vector3::Angle(toEnemy, view->transform().forward().Normalized());
    const float side =
        view->transform().InverseTransformPoint(enemy->transform().position()).x < 0.0f ? -1.0f : 1.0f;
    if (angle != 0.0f) transform().Rotate(Vector3::Up(), angle * side, platform::Space::World);
}

void Tolvek::Aim() {
    const CameraData* cameraData = CameraManager::activeCameraData();
    const Vector3 muzzle = weapon().bulletOrigin();
    // Under these camera settings the ray follows the weapon's barrel. Otherwise it follows the
    // camera's view, and without a camera the hero's own facing; the muzzle is passed along in
    // each case.
    if (cameraData != nullptr && cameraData->settings == "TolvekReverse") {
        CastAimRay(muzzle, weapon().bulletDirection(), muzzle);
    } else if (SceneObject* view = cameraObject.Get()) {
        CastAimRay(view->transform().position(), view->transform().forward(), muzzle);
    } else {
        CastAimRay(AimOrigin(), transform().forward(), muzzle);
    }
}

void Tolvek::UpdateBulletTime() {
    // A reference into the record: what is drained and refilled here is the stored reserve itself.
    float& reserve = characterData.bulletTimeAsPercentage;
    const bool held = controller && controller->bulletTime;
    // Play held still (the first game's tutorial) starts no bullet time: it would set the world going.
    if (reserve > 0.1f && held && !isInBulletTime && !vehicleData.isInVehicle &&
        platform::Time::timeScale() > 0.0f)
        EnterBulletTime();
    // Starting takes more than 0.1 but stopping waits for less than 0.01, so a nearly empty
    // reserve does not switch on and off from frame to frame.
    if (isInBulletTime && (!held || reserve < 0.01f)) ExitBulletTime();
    // Real time, because at a time scale of 0.1 the game's own clock would drain the reserve ten
    // times too slowly. A full reserve lasts just under 4 real seconds and takes 10 to refill from
    // zero.
    const float realStep = platform::Time::unscaledDeltaTime();
    if (!isInBulletTime) {
        reserve = std::min(1.0f, reserve + 0.1f * realStep);
    } else {
        reserve = std::max(0.0f, reserve - 0.25f * realStep);
        if (CameraData* cameraData = CameraManager::activeCameraData()) cameraData->shakeIntensity = 0.0f;
    }
}

void Tolvek::EnterBulletTime() {
    isInBulletTime = true;
    PlaySound("Interface/GadgetBulletTime");
    CameraManager::UpdateSettings("TolvekBulletTime");
    platform::Time::SetTimeScale(0.1f);
    platform::Time::SetFixedDeltaTime(kBulletTimeStep);
}

// Sets the scale to 1 outright, so callers first check isInBulletTime; otherwise they would undo a
// scale set by something else.
void Tolvek::ExitBulletTime() {
    isInBulletTime = false;
    CameraManager::UpdateSettings("Tolvek");
    platform::Time::SetTimeScale(1.0f);
    platform::Time::SetFixedDeltaTime(kNormalStep);
}

void Tolvek::LateUpdate() {
    if (Data::pause) return;
    SceneObject* neck = spine.Get();
    const CameraScript* view = cameraScript.Get();
    if (neck == nullptr || view == nullptr) return;
    // The animation writes the neck afresh each frame when a clip moves it; when none does, the
    // bend starts again from the neck's own pose, so it never adds up.
    const platform::Quaternion now = neck->transform().localRotation();
    // Worked through with no clip moving the neck: from a base of 0, a mouse angle of 10 writes
    // 10. In the next frame the neck still equals what was written, the base stays 0, and an angle
    // of 12 gives 12 and not 22.
    if (!pSpineBent || !(now == pSpineWritten)) pSpineBase = now;
    pSpineWritten = pSpineBase * platform::Quaternion::AngleAxis(view->mouseSettings.y, Vector3::Forward());
    neck->transform().SetLocalRotation(pSpineWritten);
    pSpineBent = true;
}

void Tolvek::OnEnable() {
    if (!allowInput) return;
    vehicleData.isInVehicle = false;
    // He may be enabled before his weapons exist, so the list is checked first.
    if (!weapons.empty()) SetAnimatorFlag(weapon().type, true);
}

void Tolvek::UpdateVehicleData() {
    // Everything is cleared first, so each early return below means that there is no vehicle to
    // enter.
    vehicleData.canEnterVehicle = false;
    vehicleData.vehicle.Reset();
    vehicleData.name.clear();
    vehicleData.type = "Vehicle";
    VehicleAccess* vehicles = Scripts::vehicleAccess.get();
    if (vehicles == nullptr) return;
    SceneObject* closest = vehicles->GetClosestVehicle(transform().position());
    if (closest == nullptr) return;
    // The ray starts 1 unit above the hero's position and has to meet the closest vehicle itself;
    // a wall in between leaves him outside.
    const Vector3 from = transform().position() + Vector3{0.0f, 1.0f, 0.0f};
    const Vector3 direction = (closest->transform().position() - from).Normalized();
    platform::RaycastHit hit;
    if (!platform::Physics::Raycast(from, direction, hit, 50.0f, vehicleData.layerMask, &sceneObject()))
        return;
    // The ray may meet a door or a wheel, so the topmost parent in that layer is compared with the
    // vehicle.
    SceneObject* top =
        GenericFunctionsScript::FindTopParentInCurrentLayer(hit.sceneObject, hit.sceneObject->layer());
    if (top != closest || hit.distance > vehicleData.canEnterRange) return;
    vehicleData.canEnterVehicle = true;
    vehicleData.vehicle = *closest;
    const std::string& name = closest->name();
    // Drops the last seven characters: a name of twelve keeps its first five, and one of seven or
    // fewer becomes empty.
    vehicleData.name = name.size() > 7 ? name.substr(0, name.size() - 7) : std::string();
    vehicleData.type = vehicles->VehicleType(*closest);
}

void Tolvek::EnterVehicle() {
    VehicleAccess* vehicles = Scripts::vehicleAccess.get();
    SceneObject* vehicle = vehicleData.vehicle.Get();
    if (vehicles == nullptr || vehicle == nullptr) return;
    if (controller) controller->Reset();
    // Bullet time ends before he gets in, so the ride starts at normal speed and with the normal
    // physics step.
    if (isInBulletTime) ExitBulletTime();
    // The answer decides: if the vehicle does not take him, he stays on foot and no sound is
    // played.
    vehicleData.isInVehicle = vehicles->EnterVehicle(*vehicle, sceneObject());
    if (vehicleData.isInVehicle) {
        PlaySound("Interface/VehicleExit");
        vehicleData.canEnterVehicle = false;
    }
}

// What others should aim at or follow: the vehicle while he rides in one, else the hero, or null
// when his object is inactive. A vehicle that no longer exists falls through to the hero.
SceneObject* Tolvek::TargetObject() {
    if (vehicleData.isInVehicle) {
        if (SceneObject* vehicle = vehicleData.vehicle.Get()) return vehicle;
    }
    return sceneObject().activeInHierarchy() ? &sceneObject() : nullptr;
}

// Moves pSlot and currentWeapon together. aSlot must be a valid index into availableWeapons. It
// neither hides the old weapon nor shows the new one; callers do that around it, the hiding first,
// because weapon() follows pSlot.
void Tolvek::Hold(int aSlot) {
    pSlot = aSlot;
    const std::string& name = availableWeapons[static_cast<std::size_t>(aSlot)];
    const auto* found =
        std::find(std::begin(WeaponManager::kWeaponNames), std::end(WeaponManager::kWeaponNames), name);
    if (found != std::end(WeaponManager::kWeaponNames))
        currentWeapon = static_cast<WEAPONS>(found - std::begin(WeaponManager::kWeaponNames));
}

void Tolvek::AddWeapon(WEAPONS aWeapon) {
    const int slot = SlotOf(WeaponManager::Name(aWeapon));
    if (slot < 0) {
        platform::Log::Warning("[Tolvek] The hero has no slot for " +
                               std::string(WeaponManager::Name(aWeapon)) + ".");
        return;
    }
    Weapon& held = *weapons[static_cast<std::size_t>(slot)];
    if (held.initialized) {
        // A weapon he already owns is only reset; the one in his hand stays there.
        held.ResetWeapon(false);
        return;
    }
    weapon().SetWeaponActive(false);
    weapons[static_cast<std::size_t>(slot)] = MakeWeapon(WeaponManager::Name(aWeapon));
    Hold(slot);
    CountWeapons();
    PlaySound("Characters/Tolvek/TolvekSwitchWeapon");
}

void Tolvek::RemoveWeapon(WEAPONS aWeapon) {
    const int slot = SlotOf(WeaponManager::Name(aWeapon));
    if (slot < 0) return;
    weapon().Destroy();
    weapons[static_cast<std::size_t>(slot)] = std::make_unique<Weapon>();
    int next = slot;
    // Looks downwards from the slot just emptied. With slots 0 and 1 owned and slot 3 removed, 3
    // and 2 are empty and he takes slot 1. If nothing is owned below, he keeps the emptied slot
    // and its placeholder.
    for (int k = slot; k >= 0; --k) {
        if (weapons[static_cast<std::size_t>(k)]->type != "None") {
            next = k;
            break;
        }
    }
    Hold(next);
    weapon().SetWeaponActive(true);
    CountWeapons();
    PlaySound("Characters/Tolvek/TolvekSwitchWeapon");
}

void Tolvek::NextWeapon() {
    const int count = static_cast<int>(weapons.size());
    // Wraps round at the end. With five slots, 0 and 3 owned and 3 in hand, slot 4 is empty and
    // the search goes on to 0.
    int k = (pSlot + 1) % count;
    // One full round at most: with nothing else owned it comes back to the weapon in hand.
    for (int tries = 0; tries < count && weapons[static_cast<std::size_t>(k)]->type == "None"; ++tries)
        k = (k + 1) % count;
    if (k == pSlot || weapons[static_cast<std::size_t>(k)]->type == "None") return;
    weapon().SetWeaponActive(false);
    Hold(k);
    weapon().SetWeaponActive(true);
    PlaySound("Characters/Tolvek/TolvekSwitchWeapon");
}

void Tolvek::PreviousWeapon() {
    // Unlike NextWeapon this does not wrap: from the lowest owned slot he stays where he is.
    if (pSlot == 0) return;
    int k = pSlot;
    for (int candidate = pSlot - 1; candidate >= 0; --candidate) {
        if (weapons[static_cast<std::size_t>(candidate)]->type != "None") {
            k = candidate;
            break;
        }
    }
    if (k == pSlot) return;
    weapon().SetWeaponActive(false);
    Hold(k);
    weapon().SetWeaponActive(true);
    PlaySound("Characters/Tolvek/TolvekSwitchWeapon");
}

// Counts afresh instead of adding or subtracting one, so it must be called after each change to
// the slots.
void Tolvek::CountWeapons() {
    amountOfWeapons = static_cast<int>(std::count_if(
        weapons.begin(), weapons.end(), [](const std::unique_ptr<Weapon>& w) { return w->type != "None"; }));
}

void Tolvek::AddGadget(std::string_view aGadget) {
    // One gadget of each type at most: a second pick-up renews the one he owns.
    for (const std::unique_ptr<Gadget>& owned : gadgets) {
        if (owned->type == aGadget) {
            owned->ResetGadget();
            owned->SetGadgetActive(true);
            return;
        }
    }
    std::unique_ptr<Gadget> made = GadgetManager::Create(aGadget);
    if (!made) return;
    // Initialised before it joins the list, so GadgetOwned does not yet report it while Initialize
    // runs.
    made->Initialize(*this);
    gadgets.push_back(std::move(made));
}

bool Tolvek::GadgetOwned(std::string_view aGadget) const {
    return std::any_of(gadgets.begin(), gadgets.end(),
                       [aGadget](const std::unique_ptr<Gadget>& owned) { return owned->type == aGadget; });
}

std::vector<std::string> Tolvek::GadgetTypes() const {
    std::vector<std::string> types;
    for (const std::unique_ptr<Gadget>& owned : gadgets) types.push_back(owned->type);
    return types;
}

void Tolvek::AddExplosiveAmmo(int anAmount) {
    if (!explosive) return;
    // The ammo sits in the explosive carried at this moment, an object MakeExplosive replaces when
    // the kind changes.
    explosive->explosiveData.ammo = SaturatingAdd(explosive->explosiveData.ammo, anAmount);
}

// Returns true only for the hit that kills him; a hero already dead, or one saved by the Pigeon,
// gives false.
bool Tolvek::DamageCharacter(const ProjectileData& aProjectileData, const HitData& aHitData) {
    if (characterData.playerDead) return false;
    // In god mode he loses no health but still plays the hit animation and sound.
    if (!characterData.godMode) characterData.health -= aProjectileData.damage;
    characterData.healthAsPercentage =
        characterData.maxHealth > 0.0f ? characterData.health / characterData.maxHealth : 0.0f;
    const int n = platform::Random::Range(1, 5);
    if (characterData.health <= 0.0f) {
        if (GadgetOwned("Pigeon")) {
            Respawn();
            return false;
        }
        Kill(aProjectileData, aHitData);
        return true;
    }
    if (platform::Animator* anim = animator.Get()) anim->Play("Hit" + std::to_string(n), 0);
    PlaySound("Characters/Tolvek/TolvekHit" + std::to_string(n));
    return false;
}

void Tolvek::Respawn() {
    characterData.health = characterData.maxHealth;
    characterData.healthAsPercentage = 1.0f;
    const Vector3 at = transform().position();
    // He rises 100 units, or to 2 below whatever is overhead: a ceiling 30 units above his
    // position puts him at 28. The ray also starts 2 units up, so that its end and the free rise
    // agree.
    Vector3 destination = at + Vector3{0.0f, 100.0f, 0.0f};
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(at + Vector3{0.0f, 2.0f, 0.0f}, Vector3::Up(), hit, 100.0f, layerMask,
                                   &sceneObject()))
        destination = hit.point - Vector3{0.0f, 2.0f, 0.0f};
    // Off the ground, or the motor would carry him back to the spot he stood on.
    if (platform::CharacterMotor* walker = motor.Get()) walker->grounded = false;
    transform().SetPosition(destination);
    // Sent after the move, so that listeners read the new position.
    onTeleported.Invoke();
    PlaySound("Interface/GadgetHolyPigeon");
}

void Tolvek::Relocate() {
    if (platform::CharacterMotor* walker = motor.Get()) walker->grounded = false;
    transform().SetPositionAndRotation(spawnData.position, spawnData.rotation);
    transform().Rotate(Vector3::Up(), -90.0f, platform::Space::World);
    // Clears the speed of the fall, which he would otherwise carry on with at the spawn point.
    if (platform::CharacterMotor* walker = motor.Get()) walker->velocity = Vector3{};
    onTeleported.Invoke();
}

void Tolvek::Kill(const ProjectileData& aProjectileData, const HitData& aHitData) {
    static_cast<void>(aProjectileData);
    static_cast<void>(aHitData);
    if (isInBulletTime) ExitBulletTime();
    // A time power leaves the world at its own speed for the game-over screen.
    if (power) power->Destroy();
    characterData.playerDead = true;
    for (const std::unique_ptr<Weapon>& held : weapons) held->Destroy();
    const int n = platform::Random::Range(1, 5);
    platform::Animator* anim = animator.Get();
    if (anim) {
        // Takes the weight off animator layer 1, so that it no longer blends over the death pose
        // on layer 0.
        anim->SetLayerWeight(1, 0.0f);
        anim->SetBool("Death" + std::to_string(n), true);
        anim->Play("TolvekDeath" + std::to_string(n), 0);
        anim->SetApplyRootMotion(false);
    }
    PlaySound("Characters/Tolvek/TolvekDeath" + std::to_string(n));
    // Takes out the bend that LateUpdate wrote last.
    if (SceneObject* neck = spine.Get()) neck->transform().SetLocalRotation(spineSourceRotation);
    // Taken before Die, because the steps after it work on the object and not on this component.
    SceneObject& self = sceneObject();
    Die();
    auto& body = self.AddComponent<platform::Rigidbody>();
    body.SetInterpolate(true);
    // The body falls under physics but cannot tip over, which leaves the pose to the animation.
    body.SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
    self.AddComponent<platform::BoxCollider>().SetCenter({0.0f, 0.5f, 0.0f});
}

void Tolvek::ChangeSkin(std::string_view aSkinName) {
    auto texture = Loader::LoadTexture("Textures/Tolvek/Tolvek" + std::string(aSkinName) + "_Texture");
    // The skin is the first textured material of the hero's model (the outfit).
    platform::MeshRenderer* skin = nullptr;
    for (platform::MeshRenderer* renderer :
         sceneObject().GetComponentsInChildren<platform::MeshRenderer>(true)) {
        if (renderer->material() && renderer->material()->mainTexture) {
            skin = renderer;
            break;
        }
    }
    // Without a texture or a textured material the hero keeps his present look.
    if (!texture || skin == nullptr || !skin->material()) {
        platform::Log::Info("[Tolvek] Could not load the new skin! Check the path and the file.");
        return;
    }
    // Materials are shared by everything that uses them: the hero gets his own copy.
    const std::shared_ptr<platform::Material> old = skin->material();
    auto own = std::make_shared<platform::Material>(*old);
    own->mainTexture = texture;
    for (platform::MeshRenderer* renderer :
         sceneObject().GetComponentsInChildren<platform::MeshRenderer>(true)) {
        // Every part that shared the old material gets the same copy, so the outfit stays in one
        // piece; parts with another material are left alone.
        if (renderer->material() == old) renderer->SetMaterial(own);
    }
}

// An ending of "_" and a number asks for a random variant: "Step_4" becomes "Step" and a number
// drawn with Range(1, 4). The name is returned unchanged when there is no underscore, when
// anything but digits follows it, when the number does not fit an int, or when it is below 2.
std::string Tolvek::SoundOfEvent(std::string_view aSoundEffect) {
    const std::size_t cut = aSoundEffect.rfind('_');
    if (cut == std::string_view::npos) return std::string(aSoundEffect);
    int count = 0;
    const std::string_view digits = aSoundEffect.substr(cut + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size() || count < 2)
        return std::string(aSoundEffect);
    return std::string(aSoundEffect.substr(0, cut)) + std::to_string(platform::Random::Range(1, count));
}

// Takes the bare name from an animation event and adds the hero's sound folder in front.
void Tolvek::PlaySFX(std::string_view aSoundEffect) {
    PlaySound("Characters/Tolvek/" + SoundOfEvent(aSoundEffect));
}
