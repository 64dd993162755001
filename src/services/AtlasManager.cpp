/*
 * Builds the eight interface atlases from fixed resource paths into the class's static pointers. A
 * second call replaces them with new atlases, while sprites already handed out stay alive through
 * their own shared pointers.
 */
#include "services/AtlasManager.h"

void AtlasManager::Initialize() {
    tolvek2IconsAtlas = std::make_shared<Atlas>("Sprites/Tolvek2Icons");
    tolvek2InterfaceAtlas = std::make_shared<Atlas>("Sprites/Tolvek2Interface");
    tolvek2OptionsAtlas = std::make_shared<Atlas>("Sprites/Tolvek2Options");
    tolvek2TargetsAtlas = std::make_shared<Atlas>("Sprites/Tolvek2Targets");
    tolvek2CrosshairsAtlas = std::make_shared<Atlas>("Sprites/Tolvek2Crosshairs");
    tolvek2AchievementsAtlas = std::make_shared<Atlas>("Sprites/Tolvek2Achievements");
    tolvek2ShopItemsAtlas = std::make_shared<Atlas>("Sprites/Tolvek2ShopItems");
    tolvek2MinimapIconsAtlas = std::make_shared<Atlas>("Sprites/Tolvek2MinimapIcons");
}
