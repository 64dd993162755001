#pragma once
// One day's prize of the daily rewards, on a child object of the rewards (their order is the day
// order): an amount of cash, or the shop item its sprite is named after ("ShopItem5").
#include <string>

#include "platform/core/Component.h"

class Reward : public platform::Component {
public:
    std::string unit;    // the name shown after the amount
    int reward = 0;      // the amount; the cash of a cash day
    std::string sprite;  // the prize's picture by sprite key ("Sprites/Tolvek2ShopItems#ShopItem5")
    std::string shopItem;

    // The sprite's own name ("ShopItem5"), the shop item a shop-item day grants.
    std::string SpriteName() const;
};
