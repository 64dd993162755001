#include "data/DataDictionary.h"

#include "data/DataError.h"

bool DataDictionary::Contains(std::string_view aKey) const { return Find(aKey) != nullptr; }

DicEntry& DataDictionary::At(std::string_view aKey) {
    if (DicEntry* entry = Find(aKey)) return *entry;
    throw DataError("The given key '" + std::string(aKey) + "' was not present in the dictionary.");
}

const DicEntry& DataDictionary::At(std::string_view aKey) const {
    return const_cast<DataDictionary&>(*this).At(aKey);  // NOLINT: same lookup, const result
}

DicEntry* DataDictionary::Find(std::string_view aKey) {
    const auto found = pIndex.find(std::string(aKey));
    return found == pIndex.end() ? nullptr : &pItems[found->second].second;
}

const DicEntry* DataDictionary::Find(std::string_view aKey) const {
    return const_cast<DataDictionary&>(*this).Find(aKey);  // NOLINT: same lookup, const result
}

DicEntry& DataDictionary::Set(std::string_view aKey, DicEntry aEntry) {
    if (DicEntry* existing = Find(aKey)) {
        *existing = std::move(aEntry);
        return *existing;
    }
    pIndex.emplace(std::string(aKey), pItems.size());
    pItems.emplace_back(std::string(aKey), std::move(aEntry));
    return pItems.back().second;
}

bool DataDictionary::Remove(std::string_view aKey) {
    const auto found = pIndex.find(std::string(aKey));
    if (found == pIndex.end()) return false;
    const std::size_t position = found->second;
    pIndex.erase(found);
    pItems.erase(pItems.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [key, index] : pIndex) {
        if (index > position) --index;
    }
    return true;
}

void DataDictionary::Clear() {
    pItems.clear();
    pIndex.clear();
}

bool DataDictionary::operator==(const DataDictionary& aOther) const { return pItems == aOther.pItems; }
