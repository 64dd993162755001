#pragma once
// One typed setting copied between the globals dictionary and a field of Data or GameData.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "data/DataDictionary.h"

struct GlobalSetting {
    using Field = std::variant<std::string*, bool*, std::int32_t*, float*, std::vector<std::string>*>;

    std::string key;
    Field field;

    // globals -> field. A missing key or a value of the wrong kind is a DataError naming the key
    // (its key member set, for the caller to name the document and line). A string setting takes the text of
    // any base value ("1.1" reads as a float but is still the version "1.1").
    void CopyOut(const DataDictionary& aGlobals) const;
    // field -> the existing entry of the key, whose kind stays. A string setting held as a number
    // or boolean is left as it is: such values never change while the game runs.
    void CopyIn(DataDictionary& aGlobals) const;
    // Whether an entry read from a save can stand for this setting.
    bool Accepts(const DicEntry& aEntry) const;

private:
    void CopyOutEntry(const DicEntry& aEntry) const;
};
