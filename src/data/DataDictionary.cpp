/*
 * Keeps the entries in one vector in insertion order and adds a hash index from key to position
 * once there are more than 16 of them. Lookups go through pPosition, which scans the vector while
 * the index is empty and asks the index otherwise. Whatever adds or removes entries must therefore
 * leave the index either empty or in step with the vector.
 */
#include "data/DataDictionary.h"

#include "data/DataError.h"

namespace {
constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
}

std::size_t DataDictionary::pPosition(std::string_view aKey) const {
    if (pIndex.empty()) {
        for (std::size_t position = 0; position < pItems.size(); ++position) {
            if (pItems[position].first == aKey) return position;
        }
        return kMissing;
    }
    const auto found = pIndex.find(aKey);
    return found == pIndex.end() ? kMissing : found->second;
}

void DataDictionary::pBuildIndex() {
    pIndex.clear();
    // With 16 entries or fewer the index stays empty, which is what tells pPosition to scan.
    if (pItems.size() <= pIndexFrom) return;
    pIndex.reserve(pItems.size() * 2);
    for (std::size_t position = 0; position < pItems.size(); ++position) {
        pIndex.emplace(pItems[position].first, position);
    }
}

bool DataDictionary::Contains(std::string_view aKey) const { return pPosition(aKey) != kMissing; }

DicEntry& DataDictionary::At(std::string_view aKey) {
    if (DicEntry* entry = Find(aKey)) return *entry;
    throw DataError("The given key '" + std::string(aKey) + "' was not present in the dictionary.");
}

const DicEntry& DataDictionary::At(std::string_view aKey) const {
    return const_cast<DataDictionary&>(*this).At(aKey);  // NOLINT: same lookup, const result
}

DicEntry* DataDictionary::Find(std::string_view aKey) {
    const std::size_t position = pPosition(aKey);
    return position == kMissing ? nullptr : &pItems[position].second;
}

const DicEntry* DataDictionary::Find(std::string_view aKey) const {
    return const_cast<DataDictionary&>(*this).Find(aKey);  // NOLINT: same lookup, const result
}

DicEntry& DataDictionary::Set(std::string_view aKey, DicEntry aEntry) {
    if (DicEntry* existing = Find(aKey)) {
        *existing = std::move(aEntry);
        return *existing;
    }
    if (pItems.capacity() == 0) pItems.reserve(4);  // a typical record, without regrowing
    pItems.emplace_back(std::string(aKey), std::move(aEntry));
    // At the 17th key there is no index yet, so all 17 are indexed at once; after that just the
    // new position is added.
    if (!pIndex.empty()) {
        pIndex.emplace(pItems.back().first, pItems.size() - 1);
    } else if (pItems.size() > pIndexFrom) {
        pBuildIndex();
    }
    return pItems.back().second;
}

bool DataDictionary::Remove(std::string_view aKey) {
    const std::size_t position = pPosition(aKey);
    if (position == kMissing) return false;
    pItems.erase(pItems.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing moves each later entry down by one, which makes its stored position wrong. Falling
    // from 17 to 16 entries drops the index.
    pBuildIndex();
    return true;
}

void DataDictionary::Clear() {
    pItems.clear();
    pIndex.clear();
}

// Order counts: the same keys and values added in another sequence compare unequal.
bool DataDictionary::operator==(const DataDictionary& aOther) const { return pItems == aOther.pItems; }
