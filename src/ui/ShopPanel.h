#pragma once
// The shop screen as far as it is built: the fifteen items in a grid of three rows of five (each
// marked bought, or new when the player can afford it), the information box of the chosen item
// with its price, and the player's cash. Buying comes with the shop items' service; until then the
// buy button refuses with the unavailable sound.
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
    // The item's price from the shared data's "ShopItems" set (0, logged, when it has none).
    static int Price(const std::string& aShopItem);
    static bool IsBought(const std::string& aShopItem);

private:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    platform::Sequence ShopPanelSequence();
};
