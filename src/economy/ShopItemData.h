#pragma once
// The record of a shop item (the shared data's "ShopItems" set, keyed by the item's name
// "ShopItem1".."ShopItem15").
#include <cstdint>
#include <string_view>

#include "data/RecordFields.h"

class ShopItemData {
public:
    std::int32_t cashPrice = 0;  // key "CashPrice": the price in cash; 0 makes the item free

    static const RecordFields<ShopItemData>& Fields();
    // The record anItem of "ShopItems"; a missing record, a value of the wrong kind or a negative
    // price is a DataError naming the document, the record and the field.
    static ShopItemData FromRecord(std::string_view anItem);
};
