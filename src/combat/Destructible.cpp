/*
 * Turns a registered object into something that can lose health and be wrecked. Initialize copies
 * the record, settles layer, parent or body, and then calls InitializeSpecific, where a derived
 * kind finishes its own set-up. Damage lowers the copied health, and when it runs out Kill makes
 * the object a falling body, starts the explosion and blast, throws debris pieces and ends in
 * Report. The destroyed flag keeps the wrecking to one time, and pReported does the same for the
 * event.
 */
#include "combat/Destructible.h"

#include "combat/AreaDamageManager.h"
#include "combat/Debris.h"
#include "combat/DestructibleManager.h"
#include "combat/ExplosionManager.h"
#include "combat/HitData.h"
#include "combat/ProjectileData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "services/GenericFunctionsScript.h"
#include "services/Loader.h"

using platform::SceneObject;
using platform::Vector3;

void Destructible::Initialize(const DestructibleData& aDestructibleData) {
    destructibleData = aDestructibleData;
    destructible = destructibleData.type;
    SceneObject& object = sceneObject();
    if (DestructibleManager::destructibleLayer >= 0) object.SetLayer(DestructibleManager::destructibleLayer);
    if (!destructibleData.dynamic && destructibleData.reParent) {
        // What lies beneath (never the prop itself or what hangs below it), so that a prop on a
        // building goes down with it; a parent that would close a loop is refused.
        platform::Transform* below = GenericFunctionsScript::GetParentBelow(transform().position(), &object);
        if (below != nullptr && !below->sceneObject().IsDescendantOf(object) &&
            &below->sceneObject() != &object)
            object.SetParent(&below->sceneObject(), true);
    } else if (destructibleData.dynamic) {
        platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
        if (body == nullptr) body = &object.AddComponent<platform::Rigidbody>();
        if (destructibleData.mass > 0) {
            body->SetMass(static_cast<float>(destructibleData.mass));
        } else {
            platform::Log::Warning("[Destructible] " + object.name() +
                                   ": a dynamic prop needs a mass above 0 (" + destructible + ")");
        }
    }
    InitializeSpecific();
}

void Destructible::Damage(const ProjectileData& aProjectileData, const HitData& aHitData) {
    // With health 100 and shots of 40 the values run 60, 20, -20, so the third shot kills.
    destructibleData.health -= aProjectileData.damage;
    if (destructibleData.health <= 0.0f && !destructibleData.destroyed) Kill(aProjectileData, aHitData);
}

void Destructible::Kill() { Kill(ProjectileData(), HitData()); }

void Destructible::Kill(const ProjectileData&, const HitData&) {
    if (destructibleData.destroyed) return;  // once, however it is asked
    // Set before the blast below, so that damage coming back to this prop during the remaining
    // steps cannot start a second destruction.
    destructibleData.destroyed = true;
    SceneObject& object = sceneObject();
    // Physics engines generally need a convex shape for a mesh collider on a moving body, so this
    // comes before the body is made non-kinematic.
    if (auto* mesh = GetComponent<platform::MeshCollider>()) mesh->SetConvex(true);
    // Leaving its old parent keeps the wreck from being removed along with a collapsing building.
    object.SetParent(DestructibleManager::DebrisHolder(), true);

    platform::Rigidbody* body = GetComponent<platform::Rigidbody>();
    if (body == nullptr) body = &object.AddComponent<platform::Rigidbody>();
    body->SetKinematic(false);
    // The mass follows from the density, so it has to be set before mass() is read for the forces.
    body->SetDensity(1.0f);
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.05f);
    body->SetUseGravity(true);
    body->SetConstraints(platform::RigidbodyConstraints::None);
    body->SetVelocity({});
    const float mass = body->mass();
    // Forces for the next physics step: a spin about its own axes and a throw straight up.
    body->AddRelativeTorque(platform::Random::OnUnitSphere() *
                            static_cast<float>(platform::Random::Range(200, 400)) * mass);
    // Multiplying by the mass cancels it out of the acceleration: heavy and light props alike get
    // 800 to 1499 units upwards.
    body->AddForce(Vector3::Up() * static_cast<float>(platform::Random::Range(800, 1500)) * mass);
    // InitializePiece is not called here, because the wreck is no pooled piece; the timed Destroy
    // below removes it.
    if (GetComponent<Debris>() == nullptr) object.AddComponent<Debris>();

    const Vector3 position = transform().position();
    ExplosionManager::AddExplosion(destructibleData.explosion, position);
    AreaDamageManager::AddAreaDamage("Small", position);
    if (auto* renderer = GetComponent<platform::Renderer>()) {
        if (auto material = Loader::LoadMaterial("Effects/Debris_Material")) renderer->SetMaterial(material);
    }
    const platform::Collider* collider = GetComponent<platform::Collider>();
    // Without a collider a box of side 1 stands in: its extents are 0.5 each, which gives a
    // pick-up radius of about 0.87.
    const platform::Bounds bounds =
        collider != nullptr ? collider->bounds() : platform::Bounds(position, Vector3::One());
    DestructibleManager::AddDebrisPieces(bounds.center, bounds.extents, destructibleData.lifetime);
    // A negative lifetime leaves the wreck in place for good, and InitializePiece treats the
    // pieces the same way.
    if (destructibleData.lifetime >= 0.0f) {
        platform::Destroy(object, destructibleData.lifetime);
        body->SetVelocity({});
    }
    Report(position, bounds.extents.Magnitude());
}

void Destructible::Report(Vector3 aPosition, float aPickUpRadius, bool aBuilding) {
    if (pReported) return;
    pReported = true;
    DestructibleDestroyed report;
    report.object = sceneObject();
    report.type = destructibleData.type;
    report.score = destructibleData.score;
    report.position = aPosition;
    report.spawners = destructibleData.spawners;
    report.pickUps = destructibleData.pickUps;
    report.pickUpRadius = aPickUpRadius;
    report.building = aBuilding;
    DestructibleManager::onDestructibleDestroyed.Invoke(report);
}
