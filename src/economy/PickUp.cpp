/*
 * Runs a single pick-up from placement to removal. Initialize comes first: it resets what a pooled
 * copy carries over, finds the ground with a ray and derives the collection radius from the
 * model's size. Update then faces the camera, falls, looks for the target and collects, pulls or
 * ages the pick-up. Both endings, collection and a spent lifetime, go through DestroyPickup, which
 * hands the object to PickUpManager::Remove.
 */
#include "economy/PickUp.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterManager.h"
#include "data/Data.h"
#include "economy/PickUpManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "services/Loader.h"

using platform::SceneObject;
using platform::Vector3;

void PickUp::Initialize(const PickUpData& aPickUpData, Vector3 aPosition, bool aFallingPickup) {
    pickUpData = aPickUpData;
    pickUp = PickUpData::KindOfTemplate(pickUpData.templateName);
    if (pickUp.empty())
        platform::Log::Warning("[PickUp] The template " + pickUpData.templateName + " names no kind.");
    pickUpActive = true;
    gravity = 0.0f;
    magnetProgression = 0.0f;
    targetPosition = Vector3();

    // The model's half-diagonal squared, measured from the object (a pooled copy may stand anywhere).
    SceneObject& object = sceneObject();
    float r0 = 0.0f;
    if (const auto* renderer = object.GetComponentInChildren<platform::Renderer>(true))
        r0 = (renderer->bounds().min() - object.transform().position()).SqrMagnitude();
    // The floor keeps tiny models, and those without a renderer, within reach: at 0.5 the lift is
    // about 0.73 and the radius 1.25.
    r0 = std::max(r0, 0.5f);
    object.SetLayer(PickUpManager::pickupLayer);
    fallingPickup = aFallingPickup;

    // The ray starts above the position, so a surface right at that height still lies below its
    // origin. A falling pick-up looks from 100 units up and so finds ground up to 100 units below
    // the position.
    const Vector3 origin = aPosition + Vector3(0.0f, aFallingPickup ? 100.0f : 0.5f, 0.0f);
    const float lift = std::sqrt(r0) + 0.02f;
    platform::RaycastHit hit;
    const bool grounded = platform::Physics::Raycast(origin, Vector3(0.0f, -1.0f, 0.0f), hit, 200.0f,
                                                     PickUpManager::kGroundMask, &object);
    if (grounded && aFallingPickup) {
        object.transform().SetPosition(aPosition);
        targetPosition = hit.point + Vector3(0.0f, lift, 0.0f);
    } else if (grounded) {
        object.transform().SetPosition(hit.point + Vector3(0.0f, lift, 0.0f));
    } else {
        // Nothing to land on: a falling pick-up has nowhere to fall to.
        fallingPickup = false;
        object.transform().SetPosition(aPosition + Vector3(0.0f, lift, 0.0f));
    }
    radius = 2.5f * r0;
}

void PickUp::Update() {
    if (Data::pause || !pickUpActive) return;
    deltaTime = platform::Time::deltaTime();
    platform::Transform& transform = sceneObject().transform();
    if (platform::Camera* camera = platform::Camera::main())
        transform.LookAt(camera->sceneObject().transform().position());

    if (fallingPickup) {
        // Straight down, faster each frame up to 20 units a second, until it reaches the ground.
        gravity = std::min(20.0f, gravity * 1.1f + 1.0f);
        transform.Translate(Vector3(0.0f, -gravity * deltaTime, 0.0f), platform::Space::World);
        // A step can overshoot the ground, so the object is set exactly on the landing point.
        if (targetPosition.y >= transform.position().y) {
            transform.SetPosition(targetPosition);
            fallingPickup = false;
        }
    }

    targetData = CharacterManager::GetTargetData(sceneObject());
    if (targetData.target) {
        if (radius >= targetData.distance) {
            Collect();
            // Without this return the lifetime step below could remove the same object a second
            // time.
            return;
        }
        if (PickUpManager::pickUpMagnetActive && targetData.distance < kMagnetRange) {
            magnetProgression += deltaTime;
            // Squaring makes the pull start gently: after half a second t is 0.25. The progress is
            // kept when the target leaves the range, so a later pull resumes where it stopped.
            const float t = std::min(1.0f, magnetProgression * magnetProgression);
            transform.SetPosition(Vector3::Lerp(transform.position(), targetData.position, t));
            if (magnetProgression >= 1.0f) {
                Collect();
                return;
            }
        }
    }

    if (pickUpData.lifeTime > 0.0f) {
        pickUpData.lifeTime -= deltaTime;
        if (pickUpData.lifeTime <= 0.0f) DestroyPickup(false);
    }
}

void PickUp::Collect() {
    // Cleared before the reward is granted, so the listeners called by PickUpReward already find
    // the pick-up inactive.
    pickUpActive = false;
    PickUpManager::PickUpReward(&sceneObject(), pickUp, pickUpData);
    DestroyPickup(true);
}

void PickUp::DestroyPickup(bool anEffect) {
    pickUpActive = false;
    SceneObject& object = sceneObject();
    if (anEffect && !pickUpData.effect.empty() && pickUpData.effect != "None") {
        // The effect is an object of its own, so it plays on after the pick-up has left the level.
        if (SceneObject* effect = Loader::LoadSceneObject("Effects/" + pickUpData.effect + "_PS")) {
            effect->transform().SetPosition(object.transform().position());
            platform::Destroy(effect, 1.2f);
        }
    }
    // This must stay last, because the component goes when its object returns to the pool.
    PickUpManager::Remove(object);
}
