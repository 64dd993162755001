// The hero's kit in the shipped game, headless from the start-up: with the jetpack and the
// explosive belt bought, a mission from the play button gives him both; he flies up from the street
// and lands, throws grenades that never run out, and his rope (the HUD's button) takes him to one of
// the city's buildings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/InterfaceScript.h"
#include "characters/Jetpack.h"
#include "characters/RopeRaycast.h"
#include "characters/Tolvek.h"
#include "combat/ProjectileManager.h"
#include "content/MenusFixture.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SceneObject.h"
#include "platform/input/KeyCodes.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/SceneManager.h"

namespace content {
namespace {

using platform::SceneObject;
using platform::Vector3;

struct KitInPlay : PlayFixture {
    void Play() {
        GameData::unlockedMissions = 1;
        GameData::godMode = true;  // the squads fire back; this is about the kit
        Click("PlayButton");
        DeclineAnyOffer();
        ThroughTheOpening();
        ASSERT_TRUE(MissionManager::missionInProgress);
    }
    // The city's buildings (tagged for the rope), nearest first.
    std::vector<SceneObject*> Buildings(Vector3 aFrom) const {
        std::vector<SceneObject*> found;
        for (SceneObject* root : world.RootObjects())
            if (root->name() == "Buildings")
                for (SceneObject* part : root->Subtree())
                    if (part->CompareTag("Building")) found.push_back(part);
        std::sort(found.begin(), found.end(), [aFrom](SceneObject* a, SceneObject* b) {
            return Vector3::Distance(a->transform().position(), aFrom) <
                   Vector3::Distance(b->transform().position(), aFrom);
        });
        return found;
    }
};

TEST_F(KitInPlay, TheBoughtJetpackAndBeltWorkInTheCityAndTheRopeReachesABuilding) {
    StartToMenu();
    GameData::boughtShopItems = {"ShopItem1", "ShopItem3"};
    Play();
    Tolvek* hero = Scripts::tolvek.Get();
    ASSERT_NE(hero, nullptr);
    platform::CharacterMotor* walker = hero->motor.Get();
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(hero->GetComponent<Jetpack>(), nullptr) << "the bought jetpack";
    EXPECT_TRUE(hero->UnlimitedExplosives()) << "the bought belt";

    // Up from the street on the jetpack, and down again.
    Seconds(1.0);
    const float ground = hero->transform().position().y;
    world.inputQueue().PressKey(platform::Key::Space);
    Frames(30);
    world.inputQueue().ReleaseKey(platform::Key::Space);
    EXPECT_GT(hero->transform().position().y - ground, 6.0f);
    Seconds(4.0);
    EXPECT_TRUE(walker->grounded);
    EXPECT_NEAR(hero->transform().position().y, ground, 0.5f);

    // Grenades, more than the record's five.
    const int grenades = hero->ExplosiveAmmo();
    const int thrown = ProjectileManager::projectileCounter;
    world.inputQueue().PressKey(platform::Key::LeftAlt);
    Seconds(8.0);
    world.inputQueue().ReleaseKey(platform::Key::LeftAlt);
    EXPECT_GE(ProjectileManager::projectileCounter - thrown, 6);
    EXPECT_EQ(hero->ExplosiveAmmo(), grenades);

    // Turned to the nearest buildings one by one until the crosshair rests on one.
    RopeRaycast* rope = RopeRaycast::instance.Get();
    ASSERT_NE(rope, nullptr);
    const Vector3 from = hero->transform().position();
    const std::vector<SceneObject*> buildings = Buildings(from);
    ASSERT_GT(buildings.size(), 10u) << "the city's buildings carry the tag";
    for (std::size_t i = 0; i < 12 && i < buildings.size() && !rope->canUseRope; ++i) {
        const Vector3 to = buildings[i]->transform().position() - from;
        const float yaw = std::atan2(to.x, to.z) * 57.29578f;
        hero->transform().SetRotation(platform::Quaternion::Euler(0.0f, yaw, 0.0f));
        Frames(3);
    }
    ASSERT_TRUE(rope->canUseRope) << "one of the nearest buildings is in the crosshair";
    const float distance = Vector3::Distance(rope->hitPoint, hero->transform().position());
    Controller().OnButton("RopeFireButton");  // what the HUD's rope button sends
    ASSERT_TRUE(rope->busy()) << "the rope is out";
    Seconds(0.6 + distance / 60.0 + 0.5);
    EXPECT_FALSE(rope->busy()) << "the pull has ended";
    EXPECT_LT(Vector3::Distance(hero->transform().position(), rope->targetPosition), 2.5f)
        << "at the building, " << distance << " units from where he stood";
    Seconds(3.0);
    EXPECT_TRUE(walker->grounded) << "he drops to the ground, or onto something on the way";
}

// A quick click on a slow frame: pressed and released before the frame reads the input.
TEST_F(KitInPlay, AClickWithinOneFrameFiresAndThrowsOneGrenade) {
    StartToMenu();
    Play();
    Tolvek* hero = Scripts::tolvek.Get();
    ASSERT_NE(hero, nullptr);
    Seconds(1.0);
    const int grenades = hero->ExplosiveAmmo();
    ASSERT_GT(grenades, 0);
    world.inputQueue().PressKey(platform::Key::LeftAlt);
    world.inputQueue().ReleaseKey(platform::Key::LeftAlt);
    Seconds(1.0);
    EXPECT_EQ(hero->ExplosiveAmmo(), grenades - 1) << "one grenade thrown";
    const int shots = ProjectileManager::projectileCounter;
    world.inputQueue().PressKey(platform::Key::LeftControl);
    world.inputQueue().ReleaseKey(platform::Key::LeftControl);
    Seconds(1.0);
    EXPECT_GE(ProjectileManager::projectileCounter - shots, 1) << "the shot (a burst may follow by itself)";
}

}  // namespace
}  // namespace content
