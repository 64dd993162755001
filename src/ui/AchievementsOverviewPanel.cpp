/*
 * Builds the medal tiles in a timed sequence that is stopped and started afresh on each opening. A
 * first pass clones and fills the ten tiles, and a second finds them again by name to set the
 * icons. The name "Achievement" plus a number from 1 to 10 ties it together: it is the tile's
 * name, the stem of its text keys and the name of its sprite.
 */
#include "ui/AchievementsOverviewPanel.h"

#include "data/DataError.h"
#include "economy/MedalsManager.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ObjectTree.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Atlas.h"
#include "services/AtlasManager.h"
#include "ui/PanelParts.h"

using platform::Log;
using platform::SceneObject;

namespace {

// "3/10"; counts too long for the tile's corner in thousands ("12k/250k").
std::string Compact(const std::string& aProgress) {
    const std::size_t slash = aProgress.find('/');
    // Up to seven characters fit, as in "100/250"; text without a slash, such as "?", also passes
    // unchanged.
    if (aProgress.size() <= 7 || slash == std::string::npos) return aProgress;
    const auto thousands = [](const std::string& aNumber) {
        // Cuts the last three digits without rounding, so 12999 becomes "12k". Each side is judged
        // alone: "950/12000" gives "950/12k".
        return aNumber.size() > 3 ? aNumber.substr(0, aNumber.size() - 3) + "k" : aNumber;
    };
    return thousands(aProgress.substr(0, slash)) + "/" + thousands(aProgress.substr(slash + 1));
}

}  // namespace

void AchievementsOverviewPanel::OnCreate() {
    achievementTemplate = panel::Child(sceneObject(), "AchievementTemplate");
    achievementsOverview = panel::Child(sceneObject(), "AchievementsOverview");
    achievementsBackButton = panel::Child(sceneObject(), "AchievementsBackButton");
    // The template serves only as a source for copies and must not show as a tile itself.
    panel::Show(achievementTemplate.Get(), false);
}

void AchievementsOverviewPanel::OnEnable() { ReBuildAchievements(); }

void AchievementsOverviewPanel::ReBuildAchievements() {
    // The old sequence has to end first, or two of them would fill the same overview at once.
    StopSequence(pSequence);
    if (sceneObject().activeInHierarchy()) pSequence = StartSequence(AchievementsOverviewPanelSequence());
}

platform::Sequence AchievementsOverviewPanel::AchievementsOverviewPanelSequence() {
    Log::Info("AchievementsOverviewPanelSequence started!");
    SceneObject* overview = achievementsOverview.Get();
    if (!overview || !achievementTemplate) co_return;
    // Tiles of an earlier build have the same names as the new ones, and the second pass searches
    // by name.
    for (SceneObject* child : overview->children()) platform::Destroy(*child);
    MedalsBaseManager* medals = Scripts::medalsManager.get();
    for (int i = 0; i < 10; ++i) {
        const std::string medal = "Achievement" + std::to_string(i + 1);
        SceneObject& tile = platform::Clone(*achievementTemplate, overview);
        // The template was hidden in OnCreate, so its copy has to be switched on.
        tile.SetActive(true);
        tile.transform().SetLocalScale({1, 1, 1});
        // The first five go left, the rest right, each row 80 lower: index 7 is in row 2 of the
        // right column, at x 190 and y -10.
        tile.transform().SetLocalPosition(
            {i < 5 ? -190.0f : 190.0f, 150.0f - 80.0f * static_cast<float>(i % 5), 0.0f});
        tile.SetName(medal);
        panel::SetLocalized(tile, "Header", medal + "HeaderText");
        panel::SetLocalized(tile, "Description", medal + "DescriptionText");
        // Stays "?" when there is no manager or the lookup throws, so one bad medal does not stop
        // the other tiles.
        std::string progress = "?";
        try {
            if (medals) progress = medals->GetMedalProgression(i + 1);
        } catch (const DataError& error) {
            Log::Error(std::string("[AchievementsOverviewPanel] ") + error.what());
        }
        // The tile's corner holds the count only ("3/10"); the screen's header says what it counts.
        panel::SetText(tile, "Progress", Compact(progress));
        // A long count may run a little past the corner rather than break in two.
        if (platform::Text* text = panel::TextOf(tile, "Progress"))
            text->horizontalOverflow = platform::Text::Overflow::Overflow;
        panel::Sound("Interface/Toggle");
        // Real seconds keep the build moving while game time is paused; with the second pass there
        // are twenty such waits, about two seconds in all.
        co_await platform::WaitRealSeconds(0.1f);
    }
    for (int n = 1; n <= 10; ++n) {
        const std::string medal = "Achievement" + std::to_string(n);
        SceneObject* tile = panel::Child(*overview, medal);
        platform::Image* icon = tile ? panel::ImageOf(*tile, "Icon") : nullptr;
        if (icon)
            icon->SetSprite(AtlasManager::tolvek2AchievementsAtlas
                                ? AtlasManager::tolvek2AchievementsAtlas->Get(medal)
                                : nullptr);
        // Without a manager, or after a DataError, the medal counts as not obtained and its icon
        // is hidden.
        bool obtained = false;
        try {
            obtained = medals && medals->IsMedalObtained(n);
        } catch (const DataError&) {}
        if (obtained) {
            Log::Info("Achievement was obtained! Hurray! Number: " + std::to_string(n) +
                      " game object name: " + (tile ? tile->name() : std::string()));
            panel::Sound("Interface/Achievement");
        }
        // Set both ways, so a medal not yet obtained hides the icon whatever the template shows.
        if (icon) icon->SetEnabled(obtained);
        co_await platform::WaitRealSeconds(0.1f);
    }
    Log::Info("AchievementsOverviewPanelSequence done!");
}
