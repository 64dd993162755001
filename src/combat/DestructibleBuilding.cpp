/*
 * Runs a building as a state machine: Damage only chooses a state, and Update acts on it frame by
 * frame. A survivable hit passes through HIT_SHAKE, SHAKE and ACTIVE back to INACTIVE, while a
 * lethal one leads through HIT_DESTROY and DESTROY to DEAD. StartCollapse kills what hangs on the
 * building and prepares the dust and the body, Sink lowers it and counts off its floors, and Kill
 * removes and reports it. Shaking and sinking are both measured from sourcePosition, so
 * InitializeSpecific has to run first.
 */
#include "combat/DestructibleBuilding.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "combat/CombatPools.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/ProjectileData.h"
#include "data/Data.h"
#include "game/Damageable.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "services/Loader.h"
#include "services/SceneObjectExtensions.h"

using platform::SceneObject;
using platform::Vector3;

void DestructibleBuilding::InitializeSpecific() {
    SceneObject& object = sceneObject();
    // Replaces the destructibles layer that Initialize has just set.
    if (DestructibleManager::buildingLayer >= 0) object.SetLayer(DestructibleManager::buildingLayer);
    // Where it stands is kept with or without a mesh, so that a collapse never moves it elsewhere.
    sourcePosition = transform().position();
    if (const auto* filter = GetComponent<platform::MeshFilter>(); filter != nullptr && filter->mesh()) {
        bounds = filter->localBounds();
    } else if (const auto* collider = GetComponent<platform::Collider>()) {
        const platform::Bounds world = collider->bounds();
        bounds = platform::Bounds(transform().InverseTransformPoint(world.center), world.size());
    }
    height = bounds.size().y;
    const float floorHeight = destructibleData.floorHeight > 0.0f ? destructibleData.floorHeight : height;
    // Rounded to whole floors: a height of 12 with floors of 3.5 gives 3.43, so 3 floors, which
    // Sink then treats as 4 units each. A floorHeight of 0 or less makes the whole building one
    // floor.
    floors = floorHeight > 0.0f ? std::max(1, static_cast<int>(std::lround(height / floorHeight))) : 1;
}

void DestructibleBuilding::Damage(const ProjectileData& aProjectileData, const HitData&) {
    if (destructibleData.destroyed) return;
    destructibleData.health -= aProjectileData.damage;
    if (destructibleData.health <= 0.0f) {
        // Until StartCollapse sets the destroyed flag, further hits still lower the health but
        // cannot change this state.
        state = State::HIT_DESTROY;  // the collapse starts in the next frame
        return;
    }
    if (state == State::HIT_DESTROY) return;
    const std::string& shot = aProjectileData.templateName;
    // Matched by parts of the template name, so these shots cost health without shaking the
    // building.
    if (shot.find("Bullet") != std::string::npos || shot.find("Fifty") != std::string::npos) return;
    state = State::HIT_SHAKE;
}

Vector3 DestructibleBuilding::HorizontalDirection() {
    Vector3 direction = platform::Random::OnUnitSphere();
    direction.y = 0.0f;
    // A direction pointing almost straight up leaves nothing to normalize once flattened, so the x
    // axis is used instead.
    return direction.SqrMagnitude() > 1e-8f ? direction.Normalized() : Vector3{1.0f, 0.0f, 0.0f};
}

void DestructibleBuilding::Update() {
    if (Data::pause || state == State::INACTIVE) return;
    const float deltaTime = platform::Time::deltaTime();
    switch (state) {
        case State::ACTIVE:
            shakeIntensity = 0.0f;
            // Ends a shake by putting the building back exactly where it stood.
            transform().SetPosition(sourcePosition);
            state = State::INACTIVE;
            break;
        case State::HIT_SHAKE:
            // Gives a budget of 1.5, which at 13.33 a second lasts about 0.11 seconds, or 7 frames
            // at 60 a second.
            shakeIntensity = std::min(1.0f, 0.05f) * 30.0f;
            state = State::SHAKE;
            break;
        case State::SHAKE:
            shakeVector = HorizontalDirection();
            // Offset from the fixed source, not from the last position, so repeated shakes never
            // make the building drift.
            transform().SetPosition(sourcePosition + shakeVector);
            shakeIntensity = std::max(0.0f, shakeIntensity - kShakeFade * deltaTime);
            if (shakeIntensity <= 0.0f) state = State::ACTIVE;
            break;
        case State::HIT_DESTROY: StartCollapse(); break;
        case State::DESTROY: Sink(deltaTime); break;
        case State::INACTIVE:
        case State::DEAD: break;
    }
}

void DestructibleBuilding::StartCollapse() {
    // Runs while the building is still in place, so props and vehicles are wrecked where they
    // stand rather than carried down.
    KillChildren();
    shakeIntensity = 1.5f;
    state = State::DESTROY;
    destructibleData.destroyed = true;
    if (SceneObject* emitter = Loader::LoadSceneObject("Effects/BuildingDestructionEmitter_Prefab")) {
        emitter->transform().SetPositionAndRotation(transform().position(), transform().rotation());
        const Vector3 size = bounds.size();
        // The dust reaches 1.75 units beyond the bounds on each side, at an emitter scale of 1 per
        // unit.
        emitter->transform().SetLocalScale({size.x + 3.5f, 1.0f, size.z + 3.5f});
        destructionEmitter = *emitter;
    }
    platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
    if (body == nullptr) body = &sceneObject().AddComponent<platform::Rigidbody>();
    // The transform drives the sinking, so the body must not fall or be pushed by the simulation
    // as well.
    body->SetKinematic(true);
}

void DestructibleBuilding::Sink(float aDeltaTime) {
    const float y = transform().position().y;
    // The trembling fades with depth: at height 10 and 4 units sunk the offset has length 0.6, and
    // it reaches 0 when the building is fully under.
    const float f = height > 0.0f ? std::max(0.0f, 1.0f - (sourcePosition.y - y) / height) : 0.0f;
    shakeVector = HorizontalDirection();
    transform().SetPosition(Vector3{sourcePosition.x, y, sourcePosition.z} + shakeVector * f);
    if (platform::Time::frameCount() % kExplosionEveryFrames == 0) WallExplosion();
    // Fully sunk: the floors still outstanding, at least the last one, are counted off before the
    // removal.
    if (y <= sourcePosition.y - height) {
        while (floorsCollapsed < floors) FloorCollapsed();
        Kill();
        return;
    }
    transform().Translate(Vector3{0.0f, -kSinkSpeed * aDeltaTime, 0.0f}, platform::Space::World);
    const float sunk = sourcePosition.y - transform().position().y;
    const float floorHeight = height / static_cast<float>(floors);
    // The loop catches up when one long frame passes several floors. At height 14 with 4 floors it
    // fires at 3.5, 7 and 10.5; the last floor is left to the final step above.
    while (floorsCollapsed < floors - 1 && sunk >= floorHeight * static_cast<float>(floorsCollapsed + 1))
        FloorCollapsed();
}

void DestructibleBuilding::FloorCollapsed() {
    ++floorsCollapsed;
    if (SceneObject* emitter = destructionEmitter.Get())
        SceneObjectExtensions::EmitInChildren(*emitter, kDustPerFloor);
    // Without an emitter the sound comes from the building itself.
    SceneObject* at = destructionEmitter ? destructionEmitter.Get() : &sceneObject();
    CombatPools::PlayEffectSound(destructibleData.floorSound, *at);
}

void DestructibleBuilding::WallExplosion() {
    const float ex = bounds.extents.x + 2.5f;
    const float ez = bounds.extents.z + 2.5f;
    Vector3 local;
    // Picks a pair of opposite walls, then one of the two, and a random point along it, 2.5 units
    // outside the bounds.
    if (platform::Random::Range(0.0f, 1.0f) <= 0.5f) {
        local.x = platform::Random::Range(0.0f, 1.0f) > 0.5f ? ex : -ex;
        local.z = platform::Random::Range(-ez, ez);
    } else {
        local.x = platform::Random::Range(-ex, ex);
        local.z = platform::Random::Range(0.0f, 1.0f) > 0.5f ? ez : -ez;
    }
    // The height counts from how far it has sunk (the design measures it with |y|).
    const float y = transform().position().y;
    const int low = static_cast<int>(std::fabs(sourcePosition.y - std::fabs(y)));
    const int high = static_cast<int>(height);
    // For a building that stood at y 0, is 12 high and has sunk 4, this gives 4 to 11, the part
    // still above ground. When no range is left, low is used alone.
    local.y = static_cast<float>(high > low ? platform::Random::Range(low, high) : low);
    ExplosionManager::AddExplosion("DefaultSmall", transform().TransformPoint(local));
}

void DestructibleBuilding::KillChildren() {
    // Taken before anything is killed: the props leave the hierarchy for the debris holder.
    std::vector<platform::Ref<SceneObject>> below;
    for (SceneObject* object : sceneObject().Subtree())
        if (object != &sceneObject()) below.emplace_back(*object);
    for (const auto& entry : below) {
        // Vehicles go first, in a pass of their own. Each reference is checked again because an
        // earlier kill may have removed the object.
        if (SceneObject* object = entry.Get())
            if (Damageable* vehicle = FindDamageable(object, Damageable::Kind::Vehicle))
                vehicle->KillOutright();
    }
    for (const auto& entry : below) {
        SceneObject* object = entry.Get();
        if (object == nullptr || object->isDestroying()) continue;
        for (Destructible* other : object->GetComponents<Destructible>()) other->Kill();
    }
}

// Sink calls this at the end, but KillOutright or the collapse of a building above it in the
// hierarchy can call it directly; the building then goes without sinking.
void DestructibleBuilding::Kill() {
    if (state == State::DEAD) return;
    state = State::DEAD;
    destructibleData.destroyed = true;
    const Vector3 position = transform().position();
    // Report still reads this component afterwards, so DestroyImmediate could not stand here.
    platform::Destroy(sceneObject());
    if (SceneObject* emitter = destructionEmitter.Get()) {
        // New dust stops, and the particles already in the air get 1.2 seconds to fade.
        SceneObjectExtensions::SetEmissionInChildren(*emitter, false);
        platform::Destroy(*emitter, 1.2f);
    }
    Report(position, 0.0f, true);
}
