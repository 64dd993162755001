// The HUD's minimap in the shipped game, headless from the menu's play button: it is wired to the
// game scene's map, the map camera follows the hero and draws into the minimap's view, and what
// that camera draws holds the map's plane (the city's picture) and the icons at every quality
// level, the software renderer's first-start "Simple" included.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "characters/Tolvek.h"
#include "content/MenusFixture.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Screen.h"
#include "platform/render/StaticBatching.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/GamePanel.h"
#include "ui/Map.h"
#include "ui/Minimap.h"

namespace content {
namespace {

using platform::SceneObject;

struct MinimapInPlay : PlayFixture {
    void SetUp() override {
        PlayFixture::SetUp();
        pQuality = platform::QualitySettings::GetQualityLevel();
    }
    void TearDown() override {
        platform::QualitySettings::SetQualityLevel(pQuality);
        PlayFixture::TearDown();
    }
    void PlayThroughTheOpening() {
        GameData::unlockedMissions = 1;
        GameData::godMode = true;
        Click("PlayButton");
        DeclineAnyOffer();
        ThroughTheOpening();
        Frames(2);
    }
    // The name of the map icon aPart belongs to, else its own.
    static std::string IconOf(const SceneObject& aPart) {
        for (const SceneObject* at = &aPart; at; at = at->parent())
            if (at->name().ends_with("MapIcon")) return at->name();
        return aPart.name();
    }
    // What aCamera draws at the current quality level: the names of the renderers' objects (of
    // their icons for the parts of map icons), a static batch as "batch" + its layer.
    static std::multiset<std::string> Drawn(const platform::Camera& aCamera) {
        platform::StaticBatching::Refresh();
        const platform::RenderQueue queue =
            platform::RenderQueue::Build(aCamera, platform::QualitySettings::current().drawDistance);
        std::multiset<std::string> names;
        for (const auto* list : {&queue.opaque, &queue.blended})
            for (const platform::DrawItem& item : *list) {
                if (item.renderer) names.insert(IconOf(item.renderer->sceneObject()));
                if (item.batch) names.insert("batch" + std::to_string(item.batch->layer));
            }
        for (const platform::MeshRenderer* part : queue.parts) names.insert(IconOf(part->sceneObject()));
        return names;
    }

    int pQuality = 0;
};

TEST_F(MinimapInPlay, TheMinimapShowsTheMapCamerasViewOfTheHeroAtEveryQuality) {
    StartToMenu();
    PlayThroughTheOpening();
    ASSERT_TRUE(Shown("GamePanel/Minimap"));
    GamePanel* hud = GamePanel::Current();
    ASSERT_NE(hud, nullptr);
    Minimap* minimap = hud->minimapScript.Get();
    ASSERT_NE(minimap, nullptr);
    Map* map = Scripts::map.Get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Minimap::current.Get(), minimap);
    EXPECT_EQ(minimap->map.Get(), map);
    EXPECT_EQ(map->minimap.Get(), minimap);

    // The map camera is live, over the hero, drawing the map layer alone into the view's rectangle,
    // where the panel's placeholder pictures gave way to it.
    platform::Camera* camera = map->mapCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->isActiveAndEnabled());
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->cullingMask, 1u << platform::Layer::Map);
    const Tolvek& hero = *Scripts::tolvek;
    EXPECT_EQ(map->mapTargetTransform.Get(), &hero.sceneObject());
    const platform::Vector3 eye = camera->transform().position();
    EXPECT_NEAR(eye.x, hero.transform().position().x, 0.5f);
    EXPECT_NEAR(eye.z, hero.transform().position().z, 0.5f);
    SceneObject* view = &minimap->transform().Find("MapView")->sceneObject();
    const platform::Rect screen = view->GetComponent<platform::RectTransform>()->screenRect();
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    EXPECT_NEAR(camera->rect.x * width, screen.x, 1.0f);
    EXPECT_NEAR(camera->rect.y * height, screen.y, 1.0f);
    EXPECT_NEAR(camera->rect.width * width, screen.width, 1.0f);
    EXPECT_NEAR(camera->rect.height * height, screen.height, 1.0f);
    EXPECT_GT(camera->pixelRect().width, 100.0f);
    for (SceneObject* placeholder : {&minimap->sceneObject(), view}) {
        const auto* image = placeholder->GetComponent<platform::Image>();
        EXPECT_TRUE(image && !image->enabled()) << placeholder->name();
    }

    // Whatever the quality, the camera sees the city's picture under it and the icons of the mission's
    // enemies.
    for (std::size_t level = 0; level < platform::QualitySettings::levels().size(); ++level) {
        platform::QualitySettings::SetQualityLevel(static_cast<int>(level));
        const std::string name = platform::QualitySettings::levels()[level].name;
        const std::multiset<std::string> drawn = Drawn(*camera);
        const std::string batch = "batch" + std::to_string(platform::Layer::Map);
        EXPECT_TRUE(drawn.count("MapPlane") + drawn.count(batch) > 0) << "the map's plane at " << name;
        int icons = 0;
        for (const std::string& item : drawn) icons += item.ends_with("MapIcon") ? 1 : 0;
        EXPECT_GT(icons, 0) << "icons at " << name;
    }
}

TEST_F(MinimapInPlay, TheMapCameraDrawsOnlyWhileTheMinimapIsShown) {
    StartToMenu();
    GameData::unlockedMissions = 1;
    GameData::godMode = true;
    Click("PlayButton");
    DeclineAnyOffer();
    Seconds(1.0);
    const GamePanel* hud = GamePanel::Current();
    ASSERT_TRUE(hud && !hud->openingDone());
    Map* map = Scripts::map.Get();
    ASSERT_NE(map, nullptr);
    const platform::Camera* camera = map->mapCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->isActiveAndEnabled()) << "no map floating over the opening";
    ThroughTheOpening();
    Frames(2);
    EXPECT_TRUE(camera->isActiveAndEnabled());
    MissionManager::CompleteMission();
    Seconds(2.5);
    ASSERT_TRUE(Shown("ResultsPanel"));
    EXPECT_FALSE(camera->isActiveAndEnabled()) << "no map over the results";
}

}  // namespace
}  // namespace content
