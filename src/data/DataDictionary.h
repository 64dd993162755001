#pragma once
// A map from string keys to DicEntry values that keeps the order in which keys were first
// added. Key comparison is exact. Assigning to an existing key replaces its entry in place.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/DicEntry.h"

class DataDictionary {
public:
    using Item = std::pair<std::string, DicEntry>;

    bool Contains(std::string_view aKey) const;
    // The entry of a key; a missing key throws DataError naming it.
    DicEntry& At(std::string_view aKey);
    const DicEntry& At(std::string_view aKey) const;
    // The entry of a key, or nullptr.
    DicEntry* Find(std::string_view aKey);
    const DicEntry* Find(std::string_view aKey) const;
    // Adds the key at the end, or replaces the entry of an existing key where it stands.
    DicEntry& Set(std::string_view aKey, DicEntry aEntry);
    // Removes a key; later keys keep their order. Returns whether it was there.
    bool Remove(std::string_view aKey);
    void Clear();
    // Makes room for this many keys in all, so that adding them does not regrow the storage.
    void Reserve(std::size_t aCount) { pItems.reserve(aCount); }

    std::size_t size() const { return pItems.size(); }
    bool empty() const { return pItems.empty(); }
    std::vector<Item>::const_iterator begin() const { return pItems.begin(); }
    std::vector<Item>::const_iterator end() const { return pItems.end(); }
    std::vector<Item>::iterator begin() { return pItems.begin(); }
    std::vector<Item>::iterator end() { return pItems.end(); }

    bool operator==(const DataDictionary& aOther) const;

private:
    // Small dictionaries (most records) are searched in order; larger ones keep a hash index.
    static constexpr std::size_t pIndexFrom = 16;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view aKey) const { return std::hash<std::string_view>{}(aKey); }
    };
    std::size_t pPosition(std::string_view aKey) const;
    void pBuildIndex();

    std::vector<Item> pItems;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> pIndex;  // empty while small
};
