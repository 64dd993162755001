// The game camera made from the shipped template and camera sets in the generated Game scene: the
// menu screens frame their markers, every set switches cleanly, and the sky camera follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cameras/CameraManager.h"
#include "content/ContentDocuments.h"
#include "content/LevelContent.h"
#include "data/Data.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

class GameCamera : public content::LevelFixture {
protected:
    void SetUp() override {
        content::LevelFixture::SetUp();
        LoadScene("Game");
        ASSERT_NE(CameraManager::activeCamera(), nullptr) << "the level script makes the game camera";
        // The sets on their own: the interface (which moves the camera between its screens) is off.
        if (SceneObject* interface = SceneObject::Find("Interface")) interface->SetActive(false);
    }
    void TearDown() override {
        CameraManager::Reset();
        content::LevelFixture::TearDown();
    }
    void Seconds(float aSeconds) {
        for (float run = 0.0f; run < aSeconds; run += 1.0f / 60.0f) loop.RunFrame(1.0 / 60.0);
    }
    SceneObject& Camera() { return *CameraManager::activeCamera(); }
};

TEST_F(GameCamera, MenuScreensFrameTheirMarkers) {
    const struct {
        const char* set;
        const char* marker;
    } screens[] = {{"Instant", "StartMenuCamera_Dummy"},   {"Menu", "MenuCamera_Dummy"},
                   {"MenuNoShake", "ShopCamera_Dummy"},    {"MenuNoShake", "MissionSelectCamera_Dummy"},
                   {"MenuNoShake", "EndMenuCamera_Dummy"}, {"Instant", "SettingsCamera_Dummy"}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::string(screen.set) + " at " + screen.marker);
        SceneObject* marker = SceneObject::Find(screen.marker);
        ASSERT_NE(marker, nullptr);
        platform::LogCapture log;
        CameraManager::UpdateSettings(screen.set, *marker);
        Seconds(6.0f);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
        EXPECT_LT(Vector3::Distance(Camera().transform().position(), marker->transform().position()), 0.05f);
        EXPECT_GT(Vector3::Dot(Camera().transform().forward(), marker->transform().forward()), 0.999f);
    }
    // The sky camera of the scene looks the same way as the game camera.
    SceneObject* sky = SceneObject::Find("SkyboxCamera");
    ASSERT_NE(sky, nullptr);
    EXPECT_GT(Vector3::Dot(sky->transform().forward(), Camera().transform().forward()), 0.9999f);
    EXPECT_FLOAT_EQ(sky->GetComponent<platform::Camera>()->fieldOfView,
                    Camera().GetComponent<platform::Camera>()->fieldOfView);
    // The game camera leaves the sky sphere to the sky camera and the map under the ground to the
    // map camera (neither shows through the city, but both would be drawn).
    const platform::Camera* game = Camera().GetComponent<platform::Camera>();
    ASSERT_NE(game, nullptr);
    const std::uint32_t mask = game->cullingMask;
    EXPECT_EQ(mask & (1u << platform::Layer::Skybox), 0u);
    EXPECT_EQ(mask & (1u << platform::Layer::Map), 0u);
    EXPECT_NE(mask & (1u << platform::Layer::Default), 0u);
    // It is drawn behind the game camera, only where the city leaves the view open.
    const platform::Camera* skyCamera = sky->GetComponent<platform::Camera>();
    ASSERT_NE(skyCamera, nullptr);
    EXPECT_TRUE(platform::DrawsBehind(*skyCamera, *game));
}

TEST_F(GameCamera, EverySetSwitchesCleanly) {
    SceneObject& target = SceneObject::Create("Target", {0, 1, 0});
    const DicEntry* sets = Data::Shared->Find("Cameras");
    ASSERT_NE(sets, nullptr);
    // The names are copied first, so no iterator into the shared data is held while switches and
    // frames run.
    std::vector<std::string> names;
    for (const auto& [name, entry] : sets->d()) names.push_back(name);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        platform::LogCapture log;
        ASSERT_NO_THROW(CameraManager::UpdateSettings(name, target));
        Seconds(0.1f);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning) + log.Count(platform::LogLevel::Error), 0);
        EXPECT_EQ(CameraManager::activeCameraData()->settings, name);
        EXPECT_EQ(CameraManager::activeCameraData()->state, CameraStates::Follow);
    }
}

}  // namespace
