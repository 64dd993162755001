/*
 * Enters the interface panels in the type registry under text names, so that they can be created
 * by name. RegisterUiKinds is the single entry point and has to run before anything asks for one
 * of these kinds.
 */
#include "ui/UiKinds.h"

#include "platform/core/TypeRegistry.h"
#include "ui/AchievementsOverviewPanel.h"
#include "ui/EndGamePanel.h"
#include "ui/GameOverPanel.h"
#include "ui/GamePanel.h"
#include "ui/MapKinds.h"
#include "ui/MenuPanel.h"
#include "ui/MissionSelectPanel.h"
#include "ui/OptionsPanel.h"
#include "ui/OverlayPanel.h"
#include "ui/ResultsPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/ShopPanel.h"
#include "ui/Tutorial.h"

// The panels find their parts below their own object by the layout's names; the map's kinds are
// entered with them.
void RegisterUiKinds() {
    RegisterMapKinds();
    using platform::TypeRegistry;
    // Each name is written out by hand and equals the class name, so renaming a class does not
    // change the name it is registered under. A new panel needs both its include above and a line
    // here.
    TypeRegistry::RegisterComponent<MenuPanel>("MenuPanel");
    TypeRegistry::RegisterComponent<MissionSelectPanel>("MissionSelectPanel");
    TypeRegistry::RegisterComponent<SettingsPanel>("SettingsPanel");
    TypeRegistry::RegisterComponent<ShopPanel>("ShopPanel");
    TypeRegistry::RegisterComponent<OptionsPanel>("OptionsPanel");
    TypeRegistry::RegisterComponent<OverlayPanel>("OverlayPanel");
    TypeRegistry::RegisterComponent<Tutorial>("Tutorial");
    TypeRegistry::RegisterComponent<AchievementsOverviewPanel>("AchievementsOverviewPanel");
    TypeRegistry::RegisterComponent<GamePanel>("GamePanel");
    TypeRegistry::RegisterComponent<ResultsPanel>("ResultsPanel");
    TypeRegistry::RegisterComponent<GameOverPanel>("GameOverPanel");
    TypeRegistry::RegisterComponent<EndGamePanel>("EndGamePanel");
}
