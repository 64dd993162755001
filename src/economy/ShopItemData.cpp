/*
 * Reads a shop item's price from the shared data and throws on a negative one, so
 * ShopItemManager's affordability check and cash deduction work with zero or more.
 */
#include "economy/ShopItemData.h"

#include <string>

#include "data/DataError.h"
#include "data/DataFunctions.h"

const RecordFields<ShopItemData>& ShopItemData::Fields() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid for callers.
    static const auto fields =
        RecordFields<ShopItemData>().Add("CashPrice", &ShopItemData::cashPrice).Required();
    return fields;
}

ShopItemData ShopItemData::FromRecord(std::string_view anItem) {
    ShopItemData record = GenericFunctionsScript::ReadSharedRecord<ShopItemData>("ShopItems", anItem);
    // A negative price would pay the player for buying.
    if (record.cashPrice < 0)
        throw DataError(GenericFunctionsScript::SharedRecordPlace("ShopItems", anItem) +
                        ": \"CashPrice\" is negative (" + std::to_string(record.cashPrice) + ")");
    return record;
}
