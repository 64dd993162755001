/*
 * Runs a small live game around each test: on top of the world and physics of CombatArena it
 * registers the kinds, loads a short set of text records, and starts the camera, weapon and
 * character managers. The frame loop joins input, physics and animation by plain pointers, so
 * those systems must be built before the loop and outlive it. A test queues device events through
 * input(), advances the game with Step, then looks at the objects. Managers and game settings are
 * static, so SetUp puts the settings that tests change back to a known value.
 */
#pragma once
// The combat arena with people in it: the animation phase and the player's named inputs (the
// game's own input document) in the frame loop, a camera, the characters' records, and the
// game's generated hero and enemy templates (skeletons, clips, weapons and effects).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cameras/CameraKinds.h"
#include "cameras/CameraManager.h"
#include "characters/CharacterKinds.h"
#include "characters/CharacterManager.h"
#include "characters/WeaponManager.h"
#include "combat/CombatArena.h"
#include "data/GameData.h"
#include "platform/animation/AnimationKinds.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/FrameLoop.h"
#include "platform/input/InputMap.h"
#include "platform/input/InputMapper.h"
#include "platform/resources/Resources.h"
#include "services/Loader.h"

namespace test {

// Some records are here to be refused: Broken has a health that is no number, and Civilian matches
// no character kind. Others supply numbers that tests check, such as Rifleman's radii of 50 and
// 10.
inline const char* kCharacterSharedText = R"(Characters_Begin
Tolvek [#template:Tolvek, #AIData:None, #weapon:DesertEagle, #explosive:Grenade, #power:None, #health:220.0, #maxHealth:220.0, #speed:11.0, #jumpHeight:3.5, #score:0, #spawners:[], #pickUps:[]]
EnemySoldier [#template:EnemySoldier, #AIData:Rifleman, #weapon:EnemyRifle, #health:90.0, #maxHealth:90.0, #speed:7.5, #jumpHeight:1.0, #score:150, #spawners:[Troop], #pickUps:[HealthSmall, None]]
EnemySuit [#template:EnemySuit, #AIData:Rifleman, #weapon:EnemyRifle, #health:50.0, #maxHealth:50.0, #speed:7.0, #jumpHeight:1.0, #score:100, #spawners:[], #pickUps:[]]
EnemyKatie [#template:EnemyKatie, #AIData:None, #weapon:EnemyRifle, #health:1500.0, #maxHealth:1500.0, #score:2500]
Civilian [#template:Nobody, #weapon:None, #health:1.0, #maxHealth:1.0, #score:0]
Broken [#template:Tolvek, #weapon:DesertEagle, #health:high, #maxHealth:1.0, #score:0]
Characters_End
Explosives_Begin
Grenade [#rof:1.5, #ammo:5, #unlimitedAmmo:false, #sound:GrenadeThrow]
Explosives_End
CharactersAIData_Begin
Rifleman [#homeRadius:50.0, #attackRadius:10.0]
CharactersAIData_End
Cameras_Begin
Default [#state:Free, #shake:true, #useUnscaledDeltaTime:false, #targetName:None, #fov:60.0, #mouseSettings:Default, #rayCasting:false]
Tolvek [#state:Free, #shake:true, #useUnscaledDeltaTime:false, #targetName:None, #fov:60.0, #mouseSettings:Default, #rayCasting:false]
TolvekBulletTime [#state:Free, #shake:true, #useUnscaledDeltaTime:false, #targetName:None, #fov:70.0, #mouseSettings:Default, #rayCasting:false]
Cameras_End
)";

class CharacterArena : public CombatArena {
protected:
    // Declared ahead of the loop that points at them, so that if the members are destroyed with
    // the loop still set, the loop goes first.
    platform::AnimationWorld animation;
    std::unique_ptr<platform::InputMapper> mapper;
    std::unique_ptr<platform::FrameLoop> people;
    platform::SceneObject* camera = nullptr;

    void SetUp() override {
        CombatArena::SetUp();
        platform::RegisterAnimationKinds();
        RegisterCameraKinds();
        RegisterCharacterKinds();
        Loader::InstallEngineLoaders();
        platform::Resources::SetGeneratedRoot(TOLVEK_TEST_GENERATED_ASSETS);
        // A failure here ends this SetUp with people still null; gtest skips the test body but
        // still runs TearDown, where resetting a null pointer does nothing.
        ASSERT_FALSE(platform::Resources::generatedRoot().empty()) << "the generated content is built";
        TextLoader::LoadText(kCharacterSharedText, *Data::Shared);
        mapper = std::make_unique<platform::InputMapper>(
            platform::InputMap::LoadFile(std::filesystem::path(TOLVEK_TEST_ASSETS) / "Input/InputMap.json"));
        platform::FrameSystems systems;
        systems.input = mapper.get();
        systems.physics = &physics;
        systems.animation = &animation;
        people = std::make_unique<platform::FrameLoop>(world, systems);
        GameData::boughtShopItems.clear();
        // Some tests leave this false when they end, and it is static, so without this line the
        // next test could create no enemies.
        GameData::buildAI = true;
        CameraManager::Initialize();
        camera = CameraManager::AddCamera();
        if (camera)
            camera->transform().SetPositionAndRotation({0.0f, 2.0f, -4.0f}, platform::Quaternion::Identity());
        WeaponManager::Initialize();
        CharacterManager::Initialize();
    }

    void TearDown() override {
        // The loop works on the world and must go before the base class takes that world down.
        people.reset();
        CombatArena::TearDown();
        // The fixed step is static and outlives the fixture, so it is put back for the next test.
        platform::Time::SetFixedDeltaTime(0.02f);
    }

    platform::InputQueue& input() { return world.inputQueue(); }
    // Input is queued between calls, not during one: a key pressed before Step(30) stays down for
    // all thirty frames, which is one second.
    void Step(int aFrames = 1) {
        for (int i = 0; i < aFrames; ++i) people->RunFrame(kFrame);
    }
};

}  // namespace test
