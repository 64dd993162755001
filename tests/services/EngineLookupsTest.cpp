// Hierarchy operations over the particle, audio and camera components.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderKinds.h"
#include "platform/resources/Resources.h"
#include "pools/PoolManager.h"
#include "services/SceneObjectExtensions.h"
#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

// Builds small hierarchies by hand and checks what the scene object extensions and the pools do to
// the components on them. Effects are stopped, played and emitted through a parent, points and
// objects are tested against a camera, and a prefab written to a temporary folder is loaded
// through a pool so that a copy can be compared with its source. The calls act at once: no test
// here runs a frame. The pool test also changes process-wide state, which it puts back at its end.
struct EngineLookups : ::testing::Test {
    platform::World world;
};

TEST_F(EngineLookups, ParticleAndAudioOperationsReachEveryDescendantInactiveOnesToo) {
    SceneObject& effect = SceneObject::Create("Effect");
    auto& own = effect.AddComponent<platform::ParticleSystem>();
    SceneObject& child = SceneObject::Create("Sparks");
    child.SetParent(&effect);
    auto& sparks = child.AddComponent<platform::ParticleSystem>();
    // With the child inactive, a walk that passed over inactive objects would leave its particles
    // and sound untouched and fail the checks below.
    child.SetActive(false);
    auto& sound = child.AddComponent<platform::AudioSource>();
    auto& ownSound = effect.AddComponent<platform::AudioSource>();

    // Stopping first gives a known state, so the playing seen afterwards comes from the call and
    // not from how a new system begins.
    SceneObjectExtensions::StopInChildren(effect);
    EXPECT_FALSE(own.isPlaying());
    SceneObjectExtensions::PlayInChildren(effect);
    EXPECT_TRUE(own.isPlaying());
    EXPECT_TRUE(sparks.isPlaying());
    SceneObjectExtensions::SetEmissionInChildren(effect, false);
    EXPECT_FALSE(own.emissionEnabled());
    EXPECT_FALSE(sparks.emissionEnabled());
    // Emission is off and no frame runs, so the count is exactly the 5 asked for.
    SceneObjectExtensions::EmitInChildren(effect, 5);
    EXPECT_EQ(own.particleCount(), 5);
    SceneObjectExtensions::StopInChildren(effect);
    EXPECT_FALSE(sparks.isPlaying());

    SceneObjectExtensions::SetAudioSourcesInChildren(effect, false);
    EXPECT_FALSE(sound.enabled());
    EXPECT_FALSE(ownSound.enabled());
    SceneObjectExtensions::SetAudioSourcesInChildren(effect, true);
    // This is the component's own flag, so it reads true although its object is still inactive.
    EXPECT_TRUE(sound.enabled());
}

TEST_F(EngineLookups, IsInViewTakesPointsAndObjects) {
    // The camera is not rotated and looks along +z from z = -10, which puts the origin 10 units
    // ahead of it.
    auto& camera = SceneObject::Create("Camera", {0, 0, -10}).AddComponent<platform::Camera>();
    EXPECT_TRUE(SceneObjectExtensions::IsInView(camera, Vector3{0, 0, 0}));
    EXPECT_FALSE(SceneObjectExtensions::IsInView(camera, Vector3{0, 0, -20}));   // behind
    // 100 across at a depth of 10 is about 84 degrees off the camera's axis.
    EXPECT_FALSE(SceneObjectExtensions::IsInView(camera, Vector3{100, 0, 0}));   // off to the side
    EXPECT_FALSE(SceneObjectExtensions::IsInView(camera, Vector3{0, 0, 5000}));  // past the far plane
    SceneObject& marker = SceneObject::Create("Marker", {0, 1, 0});
    EXPECT_TRUE(SceneObjectExtensions::IsInView(camera, marker));
    // Now 20 units behind the camera; the object is judged by where it stands at the time of the
    // call.
    marker.transform().SetPosition({0, 1, -30});
    EXPECT_FALSE(SceneObjectExtensions::IsInView(camera, marker));
}

TEST_F(EngineLookups, PooledCopiesKeepTheirParticlesSoundsAndMaterials) {
    // The prefab below names its components by kind, so the kinds are registered before it is
    // loaded.
    platform::RegisterRenderKinds();
    platform::RegisterAudioComponents();
    test::TempDir folder;
    platform::Resources::SetRoot(folder.Path());
    std::filesystem::create_directories(folder.Path() / "Prefabs/Effects");
    // The stream is a temporary: it is closed at the end of the statement, so the file is complete
    // before the pool reads it.
    std::ofstream(folder.Path() / "Prefabs/Effects/ExplosionSmall_Prefab.json")
        << R"({"name": "ExplosionSmall_Prefab",
        "components": [{"kind": "ParticleSystem", "looping": false, "rateOverTime": 0, "shape": "Sphere",
                        "startColor": [1, 0.5, 0]},
                       {"kind": "AudioSource", "volume": 0.25, "spatialBlend": 1}]})";
    PoolManager::Initialize();
    const auto pool = PoolManager::CreatePool("Effects/", "ExplosionSmall", 3);
    SceneObject* source = pool->source.Get();
    ASSERT_TRUE(source);
    auto* sourceParticles = source->GetComponent<platform::ParticleSystem>();
    auto* sourceSound = source->GetComponent<platform::AudioSource>();
    ASSERT_TRUE(sourceParticles && sourceSound);
    // Neither the burst nor the clip is in the prefab file. Finding them on the copy shows that it
    // was cloned from the live source and not read from the file again.
    sourceParticles->bursts = {{0.0f, 30}};
    // 800 zero samples at 8000 a second: a tenth of a second of silence.
    const auto clip = platform::AudioClip::FromSamples("Boom", 1, 8000, std::vector<std::int16_t>(800));
    sourceSound->clip = clip;
    pool->CreateObject(*source);  // a copy made after the source was set up

    SceneObject* copy = pool->lastClone.Get();
    ASSERT_TRUE(copy);
    const auto* particles = copy->GetComponent<platform::ParticleSystem>();
    ASSERT_TRUE(particles);
    EXPECT_FALSE(particles->looping);
    EXPECT_EQ(particles->shape, platform::ParticleShape::Sphere);
    // The file gives three numbers; the alpha is filled in as 1.
    EXPECT_EQ(particles->startColor, platform::Color(1, 0.5f, 0, 1));
    ASSERT_EQ(particles->bursts.size(), 1u);
    EXPECT_EQ(particles->bursts[0].count, 30);
    const auto* sound = copy->GetComponent<platform::AudioSource>();
    ASSERT_TRUE(sound);
    EXPECT_FLOAT_EQ(sound->volume, 0.25f);
    EXPECT_EQ(sound->clip, clip);

    // Returning keeps the particle system (it is on the keep list) and strips the sound.
    SceneObject* out = pool->GetObject();
    ASSERT_TRUE(out);
    pool->ReturnObject(out);
    EXPECT_TRUE(out->GetComponent<platform::ParticleSystem>());
    EXPECT_FALSE(out->GetComponent<platform::AudioSource>());
    // The pool list and the resource root are static and outlive this test, while its world and
    // temporary folder do not.
    PoolManager::availablePools.clear();
    platform::Resources::SetRoot(std::filesystem::path());
}

}  // namespace
