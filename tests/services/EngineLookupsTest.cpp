// Hierarchy operations over the particle, audio and camera components.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "services/SceneObjectExtensions.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

struct EngineLookups : ::testing::Test {
    platform::World world;
};

TEST_F(EngineLookups, ParticleAndAudioOperationsReachEveryDescendantInactiveOnesToo) {
    SceneObject& effect = SceneObject::Create("Effect");
    auto& own = effect.AddComponent<platform::ParticleSystem>();
    SceneObject& child = SceneObject::Create("Sparks");
    child.SetParent(&effect);
    auto& sparks = child.AddComponent<platform::ParticleSystem>();
    child.SetActive(false);
    auto& sound = child.AddComponent<platform::AudioSource>();
    auto& ownSound = effect.AddComponent<platform::AudioSource>();

    SceneObjectExtensions::StopInChildren(effect);
    EXPECT_FALSE(own.isPlaying());
    SceneObjectExtensions::PlayInChildren(effect);
    EXPECT_TRUE(own.isPlaying());
    EXPECT_TRUE(sparks.isPlaying());
    SceneObjectExtensions::SetEmissionInChildren(effect, false);
    EXPECT_FALSE(own.emissionEnabled());
    EXPECT_FALSE(sparks.emissionEnabled());
    SceneObjectExtensions::EmitInChildren(effect, 5);
    EXPECT_EQ(own.particleCount(), 5);
    SceneObjectExtensions::StopInChildren(effect);
    EXPECT_FALSE(sparks.isPlaying());

    SceneObjectExtensions::SetAudioSourcesInChildren(effect, false);
    EXPECT_FALSE(sound.enabled());
    EXPECT_FALSE(ownSound.enabled());
    SceneObjectExtensions::SetAudioSourcesInChildren(effect, true);
    EXPECT_TRUE(sound.enabled());
}

TEST_F(EngineLookups, IsInViewTakesPointsAndObjects) {
    auto& camera = SceneObject::Create("Camera", {0, 0, -10}).AddComponent<platform::Camera>();
    EXPECT_TRUE(SceneObjectExtensions::IsInView(camera, Vector3{0, 0, 0}));
    EXPECT_FALSE(SceneObjectExtensions::IsInView(camera, Vector3{0, 0, -20}));    // behind
    EXPECT_FALSE(SceneObjectExtensions::IsInView(camera, Vector3{100, 0, 0}));    // off to the side
    EXPECT_FALSE(SceneObjectExtensions::IsInView(camera, Vector3{0, 0, 5000}));   // past the far plane
    SceneObject& marker = SceneObject::Create("Marker", {0, 1, 0});
    EXPECT_TRUE(SceneObjectExtensions::IsInView(camera, marker));
    marker.transform().SetPosition({0, 1, -30});
    EXPECT_FALSE(SceneObjectExtensions::IsInView(camera, marker));
}

}  // namespace
