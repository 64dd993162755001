/*
 * Runs the shop from item names of the form "ShopItem7". The same name identifies the grid tile,
 * its picture in the atlas, its localization keys and the item in ShopItemManager, so these must
 * agree. Enabling the panel starts a timed reveal that builds the grid and describes the first
 * item. A click on a tile then moves informationShopItem, and the buy button acts on that item,
 * whatever the selectors show.
 */
#include "ui/ShopPanel.h"

#include "data/Data.h"
#include "data/GameData.h"
#include "economy/ShopItemManager.h"
#include "localization/VLocalization.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ObjectTree.h"
#include "platform/ui/Image.h"
#include "services/Atlas.h"
#include "services/AtlasManager.h"
#include "ui/PanelParts.h"

using platform::Log;
using platform::SceneObject;

void ShopPanel::OnCreate() {
    SceneObject& self = sceneObject();
    header = panel::Child(self, "Header");
    shopItemTemplate = panel::Child(self, "ShopItemTemplate");
    shopItems = panel::Child(self, "ShopItems");
    shopBackButton = panel::Child(self, "ShopBackButton");
    information = panel::Child(self, "Information");
    buyButton = panel::Child(self, "Information/BuyButton");
    owned = panel::Child(self, "Information/Owned");
    notEnoughCash = panel::Child(self, "Information/NotEnoughCash");
    cash = panel::Child(self, "Cash");
    // The template stays hidden and serves only as the source of the clones.
    panel::Show(shopItemTemplate.Get(), false);
}

void ShopPanel::OnEnable() {
    // These parts are hidden before the sequence starts, so a reopened panel does not flash its
    // old contents before the reveal reaches them.
    for (const ObjectRef* part : {&shopItems, &information, &cash, &shopBackButton})
        panel::Show(part->Get(), false);
    StartSequence(ShopPanelSequence());
}

// The waits count real seconds, so the reveal also runs while the game's time scale is 0. The back
// button comes last, about 0.4 seconds after the start.
platform::Sequence ShopPanel::ShopPanelSequence() {
    Log::Info("ShopPanelSequence started!");
    panel::Show(header.Get(), true);
    co_await platform::WaitRealSeconds(0.1f);
    panel::Show(shopItems.Get(), true);
    BuildShopItems();
    co_await platform::WaitRealSeconds(0.1f);
    panel::Show(information.Get(), true);
    UpdateInformation("ShopItem1");
    co_await platform::WaitRealSeconds(0.1f);
    panel::Show(cash.Get(), true);
    UpdateCash();
    co_await platform::WaitRealSeconds(0.1f);
    panel::Show(shopBackButton.Get(), true);
    Log::Info("ShopPanelSequence done!");
}

// Replaces all tiles instead of updating them, so badges always follow the present cash and
// purchases. It also clears the selection mark, since new tiles start with the selector hidden.
void ShopPanel::BuildShopItems() {
    SceneObject* grid = shopItems.Get();
    if (!grid || !shopItemTemplate) return;
    for (SceneObject* child : grid->children()) platform::Destroy(*child);
    for (int i = 1; i <= itemCount; ++i) {
        const std::string name = "ShopItem" + std::to_string(i);
        SceneObject& tile = platform::Clone(*shopItemTemplate, grid);
        // The template was hidden in OnCreate, so its copy has to be switched on.
        tile.SetActive(true);
        tile.transform().SetLocalScale({1, 1, 1});
        const float y = i <= 5 ? 146.0f : i <= 10 ? 42.0f : -58.0f;
        // Columns lie 128 apart from -256 to 256. Item 8, for instance, has column (8 - 1) % 5 =
        // 2, so x is 0, and it falls in the second row at y 42.
        tile.transform().SetLocalPosition({-256.0f + 128.0f * static_cast<float>((i - 1) % 5), y, 0.0f});
        tile.SetName(name);
        // Without a loaded atlas the tile is still built, only with no sprite.
        if (platform::Image* picture = panel::ImageOf(tile, "Picture"))
            picture->SetSprite(AtlasManager::tolvek2ShopItemsAtlas
                                   ? AtlasManager::tolvek2ShopItemsAtlas->Get(name)
                                   : nullptr);
        const bool bought = ShopItemManager::IsBought(name);
        panel::Show(tile, "Check", bought);
        panel::Show(tile, "New", !bought && ShopItemManager::CanAfford(name) && name != "ShopItem5");
        panel::Show(tile, "Selector", false);
    }
}

void ShopPanel::UpdateInformation(const std::string& aShopItem) {
    // This is the item a later click on the buy button pays for. After a purchase OnButton passes
    // this very string in, and assigning it to itself leaves it unchanged.
    informationShopItem = aShopItem;
    if (SceneObject* box = information.Get()) {
        panel::SetLocalized(*box, "InformationHeader", aShopItem + "HeaderText");
        panel::SetLocalized(*box, "InformationDescription", aShopItem + "DescriptionText");
        panel::SetText(*box, "BuyButton/BuyText",
                       VLocalization::Get("BuyText") + " " + ShopItemManager::PriceAsString(aShopItem));
    }
    const bool bought = ShopItemManager::IsBought(aShopItem);
    // An unbought "ShopItem5" shows neither the buy button nor the owned badge.
    panel::Show(buyButton.Get(), !bought && aShopItem != "ShopItem5");
    panel::Show(owned.Get(), bought);
    panel::Show(notEnoughCash.Get(), false);
}

void ShopPanel::UpdateCash() {
    if (SceneObject* box = cash.Get()) panel::SetText(*box, "CashValue", panel::Money(GameData::cash));
}

void ShopPanel::DeactivateCashWarning() { panel::Show(notEnoughCash.Get(), false); }

void ShopPanel::Update() { UpdateCash(); }

void ShopPanel::OnButton(std::string_view aButtonName) {
    if (aButtonName == "BuyButton") {
        // "ShopItem5" has no buy button; it is not for sale however the button is reached.
        if (informationShopItem != "ShopItem5" && ShopItemManager::Buy(informationShopItem)) {
            panel::Sound("Interface/Buy");
            // The tiles are rebuilt as well as the information box, because the purchase can leave
            // too little cash for other items that were marked new.
            BuildShopItems();
            UpdateInformation(informationShopItem);
            return;
        }
        panel::Sound("Interface/Unavailable");
        panel::Show(notEnoughCash.Get(), true);
        // Drops the timer of an earlier failed click. Otherwise, with clicks at 0 and 0.6 seconds,
        // the first timer would hide the warning at 1.0 instead of 1.6.
        CancelCall(pCashWarning);
        pCashWarning = CallLater(1.0f, [this] { DeactivateCashWarning(); });
        return;
    }
    SceneObject* grid = shopItems.Get();
    if (!grid) return;
    // Any other name is taken for a tile. If the grid has no such tile, the selectors are cleared
    // and the information box stays as it was.
    for (SceneObject* child : grid->children()) panel::Show(*child, "Selector", false);
    SceneObject* tile = panel::Child(*grid, aButtonName);
    if (!tile) return;
    panel::Show(*tile, "Selector", true);
    // Hidden only on this tile object; the next rebuild shows the badge again if the item is still
    // affordable and unbought.
    panel::Show(*tile, "New", false);
    UpdateInformation(std::string(aButtonName));
    panel::Sound("Interface/Equip");
}
