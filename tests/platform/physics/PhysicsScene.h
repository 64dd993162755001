#pragma once
// A world with physics and a frame loop around it, and builders for the usual test bodies.
#include <cmath>

#include "platform/core/FrameLoop.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace test {

struct PhysicsScene {
    platform::World world;
    platform::PhysicsWorld physics{world};
    platform::FrameLoop loop{world, MakeSystems(physics)};

    static platform::FrameSystems MakeSystems(platform::PhysicsWorld& aPhysics) {
        platform::FrameSystems systems;
        systems.physics = &aPhysics;
        return systems;
    }

    // Runs frames of aFrame seconds for aSeconds.
    void Simulate(double aSeconds, double aFrame = 0.02) {
        const int frames = static_cast<int>(std::lround(aSeconds / aFrame));
        for (int i = 0; i < frames; ++i) loop.RunFrame(aFrame);
    }

    // A static box whose top face is at aTop.
    platform::SceneObject& Ground(float aTop = 0.0f, float aSize = 100.0f) {
        platform::SceneObject& ground = platform::SceneObject::Create("Ground", {0, aTop - 0.5f, 0});
        ground.AddComponent<platform::BoxCollider>().SetSize({aSize, 1, aSize});
        return ground;
    }

    platform::SceneObject& StaticBox(const char* aName, platform::Vector3 aCenter, platform::Vector3 aSize) {
        platform::SceneObject& box = platform::SceneObject::Create(aName, aCenter);
        box.AddComponent<platform::BoxCollider>().SetSize(aSize);
        return box;
    }

    platform::Rigidbody& DynamicBox(const char* aName, platform::Vector3 aCenter,
                                    platform::Vector3 aSize = {1, 1, 1}) {
        platform::SceneObject& box = platform::SceneObject::Create(aName, aCenter);
        box.AddComponent<platform::BoxCollider>().SetSize(aSize);
        return box.AddComponent<platform::Rigidbody>();
    }

    // A capsule character of radius 0.25 and height 2 standing with its feet at aFeet.
    platform::CharacterController& Character(const char* aName, platform::Vector3 aFeet,
                                             float aSlopeLimit = 45.0f) {
        platform::SceneObject& body = platform::SceneObject::Create(aName, aFeet);
        auto& controller = body.AddComponent<platform::CharacterController>();
        controller.SetRadius(0.25f);
        controller.SetHeight(2.0f);
        controller.SetCenter({0, 1.0f + controller.skinWidth(), 0});
        controller.SetSlopeLimit(aSlopeLimit);
        return controller;
    }
};

}  // namespace test
