// A boss fight in the shipped game through the game window: mission 20 played from the menu, the
// hero in the Juggernaut's arena and the boss firing at him with the HUD over it. The picture is
// checked for being a picture of something and written to $TOLVEK_PICTURES (or the temporary
// folder) as boss-fight.png for a look.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "characters/Boss.h"
#include "characters/CharacterBossInput.h"
#include "characters/Tolvek.h"
#include "data/GameData.h"
#include "game/Scripts.h"
#include "missions/MissionManager.h"
#include "platform/animation/AnimationWorld.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Window.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/GlCanvasRenderer.h"
#include "platform/ui/InterfaceSystem.h"
#include "render/WindowedMenusFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::SceneObject;
using platform::Vector3;

class BossPictures : public test::WindowedMenusFixture {};

TEST_F(BossPictures, TheJuggernautFiresAtTheHero) {
    ASSERT_NO_FATAL_FAILURE(StartToMenu());
    GameData::unlockedMissions = 1;
    GameData::mission = 20;
    GameData::godMode = true;
    Click("PlayButton");
    DeclineAnyOffer();
    ThroughTheOpening();
    ASSERT_TRUE(MissionManager::missionInProgress);
    SceneObject* object = SceneObject::Find("EnemyJuggernaut_Prefab");
    ASSERT_NE(object, nullptr);
    Boss* boss = object->GetComponent<Boss>();
    ASSERT_NE(boss, nullptr);
    const SceneObject* arena = SceneObject::Find("BossMission20");
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(Scripts::tolvek);
    Tolvek& hero = *Scripts::tolvek;
    if (platform::CharacterMotor* walker = hero.motor.Get()) walker->grounded = false;
    hero.transform().SetPosition(arena->transform().position() + Vector3{0.0f, 0.5f, -12.0f});
    // Into the fight: run until the boss stands at its first attack marker, firing.
    auto* brain = dynamic_cast<CharacterBossInput*>(boss->controller.Get());
    ASSERT_NE(brain, nullptr);
    for (int frame = 0; frame < 30 * 20; ++frame) {
        Draw();
        if (brain->state == CharacterBossInput::States::ATTACK && boss->bossData->attackTimer > 1.0f) break;
    }
    ASSERT_EQ(brain->state, CharacterBossInput::States::ATTACK);
    // The hero six metres from the boss, towards the arena's centre and three aside, facing
    // it; the camera comes round behind him and the boss turns to fire at him.
    const Vector3 enemy = boss->transform().position();
    Vector3 inward = arena->transform().position() - enemy;
    inward.y = 0.0f;
    inward = inward.Normalized();
    const Vector3 side{inward.z, 0.0f, -inward.x};
    if (platform::CharacterMotor* walker = hero.motor.Get()) walker->grounded = false;
    hero.transform().SetPosition(enemy + inward * 6.0f + side * 3.0f + Vector3{0.0f, 0.3f, 0.0f});
    const Vector3 at = hero.transform().position();
    // Looking a little past it, so that the hero does not hide it.
    const Vector3 past = enemy + side * 2.5f;
    hero.transform().LookAt({past.x, at.y, past.z});
    for (int i = 0; i < 20; ++i) Draw();

    const fs::path file = out / "boss-fight.png";
    window->RequestScreenshot(file);
    Draw();
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << file;
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 97)
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u) << file << " shows too little";
}

}  // namespace
