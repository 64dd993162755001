/*
 * Runs the offer panel from opening to the way on. SetPanelActive records the mode in three flags,
 * picks an unbought item through Offer and shows the panel, or calls GoOn at once when there is
 * nothing to offer. The two button handlers read those flags and currentItemName later, so both
 * must stay unchanged while the panel is open. A completed video lends the item before moving on;
 * declining or a failure goes through GoOn without it.
 */
#include "ads/RewardedVideosMain.h"

#include <algorithm>

#include "ads/AdsParts.h"
#include "data/GameData.h"
#include "game/InterfaceController.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Advertising.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Text.h"

using platform::Log;
using platform::SceneObject;

namespace {

bool Bought(const std::string& aItem) {
    return std::find(GameData::boughtShopItems.begin(), GameData::boughtShopItems.end(), aItem) !=
           GameData::boughtShopItems.end();
}

}  // namespace

void RewardedVideosMain::Start() {
    FindParts();
    // Only hidden here: the way on is taken when the player asks for it.
    if (AllOwned()) ads::Show(videoUpgradePanel.Get(), false);
}

// Runs from Start and again from SetPanelActive. While there is no interface it returns without
// setting pFound, so a later call tries again; after that the buttons are wired just once.
void RewardedVideosMain::FindParts() {
    if (pFound || !ads::Interface()) return;
    pFound = true;
    SceneObject* panel = ads::Part("RewardedVideoPanel");
    videoUpgradePanel = panel;
    titleText = ads::TextOf(ads::Child(panel, "Window/TitleText"));
    SceneObject* images = ads::Child(panel, "Window/ItemImage");
    itemImage = images;
    // A list filled beforehand is kept; otherwise each child of the image holder becomes one item.
    if (itemSprite.empty() && images) {
        platform::Transform& holder = images->transform();
        for (int i = 0; i < holder.childCount(); ++i) {
            SceneObject& item = holder.GetChild(i)->sceneObject();
            itemSprite.emplace_back(&item);
            // A child named "Shield" looks up "ShieldHeaderText"; if that is empty, the object's
            // own name is shown. One name is pushed per sprite, so both lists share their indexes.
            const std::string shown = VLocalization::Get(item.name() + "HeaderText");
            itemName.push_back(shown.empty() ? item.name() : shown);
        }
    }
    for (const std::string& name : toDisableNames)
        if (SceneObject* screen = ads::Part(name)) toDisable.emplace_back(screen);
    // The handlers hold a Ref and test it on each click, so they do nothing once the component is
    // gone.
    platform::Ref<RewardedVideosMain> self(this);
    ads::Wire(ads::Child(panel, "Window/WatchVideoButton"), "RewardedVideosMain", [self] {
        if (self) self->OnWatchVideoClicked();
    });
    ads::Wire(ads::Child(panel, "Window/NotWatchVideoButton"), "RewardedVideosMain", [self] {
        if (self) self->OnNotWatchVideoClicked();
    });
}

bool RewardedVideosMain::AllOwned() const {
    // An empty list counts as all owned, and so does an empty reference. When this returns false
    // there is therefore at least one existing item still to buy, which SetPanelActive and
    // PickRandom rely on.
    return std::all_of(itemSprite.begin(), itemSprite.end(),
                       [](const ObjectRef& aItem) { return !aItem || Bought(aItem->name()); });
}

bool RewardedVideosMain::panelShown() const { return videoUpgradePanel && videoUpgradePanel->activeSelf(); }

// aIndex must be below itemSprite.size(); it is used without a check. Only that picture stays
// visible.
void RewardedVideosMain::Offer(std::size_t aIndex) {
    for (std::size_t i = 0; i < itemSprite.size(); ++i) ads::Show(itemSprite[i].Get(), i == aIndex);
    // The object's name doubles as the shop item's name, which OnWatchVideoClicked passes to
    // LendItem.
    currentItemName = itemSprite[aIndex] ? itemSprite[aIndex]->name() : std::string();
    const std::string shown = aIndex < itemName.size() ? itemName[aIndex] : currentItemName;
    if (platform::Text* title = titleText.Get())
        title->SetText("complete level with " + shown + "\n by wathing video");
}

// A uniform choice among the items not yet bought (there is one: the owned check came first).
void RewardedVideosMain::PickRandom() {
    // Collects indexes rather than items, so the draw maps back to itemSprite: with three items
    // and the second bought, open is {0, 2} and a draw of 1 offers item 2.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < itemSprite.size(); ++i)
        if (itemSprite[i] && !Bought(itemSprite[i]->name())) open.push_back(i);
    if (open.empty()) return;
    Offer(open[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(open.size())))]);
}

void RewardedVideosMain::SetPanelActive(std::string_view aMode) {
    // Must come before AllOwned, which would see an empty list and skip the offer if the parts had
    // not been collected yet.
    FindParts();
    boolStartLevel = aMode.empty();
    boolContinue = aMode == "Continue";
    boolRetry = aMode == "Retry";
    if (AllOwned() || !videoUpgradePanel) {
        GoOn(true);
        return;
    }
    // The key counts as 1 until it is first stored, so the first offer on the way into a mission
    // is item 0 if still unbought, and later ones are random. The other modes leave the key alone.
    if (boolStartLevel && platform::KeyValueStore::GetInt("FirstPlay", 1) == 1) {
        platform::KeyValueStore::SetInt("FirstPlay", 0);
        // Index 0 exists here, because AllOwned would have returned true for an empty list.
        if (itemSprite[0] && !Bought(itemSprite[0]->name())) Offer(0);
        else PickRandom();
    } else {
        PickRandom();
    }
    videoUpgradePanel->SetActive(true);
    for (const ObjectRef& screen : toDisable) ads::Show(screen.Get(), false);
}

void RewardedVideosMain::OnWatchVideoClicked() {
    platform::AdvertisingService& service = platform::Advertising::Service();
    const platform::Ref<RewardedVideosMain> self(this);
    // Shared by a placement that is not ready and a failed showing: the player moves on without
    // the item and the panel is hidden in each mode.
    const auto failed = [self] {
        Log::Error("The ad failed to be shown.");
        if (self) self->GoOn(true);
    };
    if (!service.IsReady(platform::LocalAdvertising::rewardedPlacement)) {
        failed();
        return;
    }
    service.Show(platform::LocalAdvertising::rewardedPlacement, [self, failed](platform::ShowResult aResult) {
        RewardedVideosMain* offer = self.Get();
        if (!offer) return;
        // A skipped video changes nothing: the panel stays open, and the player can watch again or
        // decline.
        if (aResult == platform::ShowResult::Skipped) {
            Log::Info("The ad was skipped before reaching the end.");
            return;
        }
        // Without an item name there is nothing to lend, so even a finished video is handled as a
        // failure.
        if (aResult == platform::ShowResult::Failed || offer->currentItemName.empty()) {
            failed();
            return;
        }
        Log::Info("The ad was successfully shown.");
        ads::Show(offer->videoUpgradePanel.Get(), false);
        // Lent before the controller is told to move on, so the loan is made before the game
        // proceeds; the result only decides the purchase sound.
        const bool lent = ads::LendItem(offer->currentItemName);
        InterfaceController* controller = Scripts::interfaceController();
        if (offer->boolContinue) {
            if (controller) controller->ContinueGame();
            ads::PlaySound("Interface/Select");
            ads::PlaySound("Interface/StartGame");
        } else if (offer->boolRetry) {
            if (controller) controller->RetryGame();
        } else if (controller) {
            controller->EndMenu();
        }
        if (lent) ads::PlaySound("Interface/Buy");
        if (offer->boolRetry) ads::PlaySound("Interface/Retry");
    });
}

// Declining in continue mode leaves the panel's visibility alone; the other modes hide it.
void RewardedVideosMain::OnNotWatchVideoClicked() { GoOn(!boolContinue); }

// Hiding comes before the controller check, so it happens even if there is nowhere to go on to. A
// mode that is neither continue nor retry ends the menu.
void RewardedVideosMain::GoOn(bool aHidePanel) {
    if (aHidePanel) ads::Show(videoUpgradePanel.Get(), false);
    InterfaceController* controller = Scripts::interfaceController();
    if (!controller) {
        Log::Warning("[RewardedVideosMain] No interface controller to go on with.");
        return;
    }
    if (boolContinue) {
        controller->ContinueGame();
        ads::PlaySound("Interface/Select");
        ads::PlaySound("Interface/StartGame");
    } else if (boolRetry) {
        controller->RetryGame();
        ads::PlaySound("Interface/Retry");
    } else {
        controller->EndMenu();
    }
}
