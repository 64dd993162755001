#pragma once
// The shop screen: the fifteen items in a grid of three rows of five (each marked bought, or new
// when the player can afford it), the information box of the chosen item with its price and the
// buy button (or the owned badge), and the player's cash. Buying goes through ShopItemManager; a
// purchase that fails plays the unavailable sound and shows the cash warning for a second.
// "ShopItem5" is never offered for sale.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class SceneObject;
}

class ShopPanel : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;
    static constexpr int itemCount = 15;

    ObjectRef header, shopItemTemplate, shopItems, shopBackButton, information, buyButton, owned,
        notEnoughCash, cash;
    std::string informationShopItem = "ShopItem1";

    void OnButton(std::string_view aButtonName);
    void BuildShopItems();
    void UpdateInformation(const std::string& aShopItem);
    void UpdateCash();
    void DeactivateCashWarning();

private:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    platform::Sequence ShopPanelSequence();

    platform::DelayedCall pCashWarning{};
};
