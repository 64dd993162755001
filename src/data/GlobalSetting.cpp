/*
 * Moves one setting between the globals dictionary and the variable its field pointer addresses.
 * The pointer's type, held in a variant, selects the lambda and so the entry kind that is
 * expected. CopyOut and CopyIn throw on a mismatch, while Accepts answers the same question
 * without throwing.
 */
#include "data/GlobalSetting.h"

#include "data/DataError.h"
#include "data/TextValues.h"

namespace {

bool IsBaseValue(const DicEntry& aEntry) { return !aEntry.IsComplexProp(); }

// Gathers the call operators of several lambdas into one object, so std::visit picks one by
// pointer type. A new alternative in Field then needs a lambda in each visit, or the code does not
// compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

void GlobalSetting::CopyOut(const DataDictionary& aGlobals) const {
    if (!aGlobals.Contains(key))
        throw DataError("the key \"" + key + "\" is missing (no line holds it)", 0, key);
    try {
        CopyOutEntry(aGlobals.At(key));
    } catch (const DataError& error) {
        // Thrown again to add the key, which the accessors do not know; the line of the first
        // error is kept.
        throw DataError("the key \"" + key + "\": " + error.what(), error.line, key);
    }
}

void GlobalSetting::CopyOutEntry(const DicEntry& entry) const {
    std::visit(Overloaded{
                   [&](std::string* aField) { *aField = TextValues::BaseValueText(entry); },
                   [&](bool* aField) { *aField = entry.b(); },
                   [&](std::int32_t* aField) { *aField = entry.i(); },
                   [&](float* aField) { *aField = entry.f(); },
                   [&](std::vector<std::string>* aField) {
                       // Filled separately, so an item that is not a string throws before the
                       // field is changed.
                       std::vector<std::string> strings;
                       for (const DicEntry& item : entry.l()) strings.push_back(item.s());
                       *aField = std::move(strings);
                   },
               },
               field);
}

void GlobalSetting::CopyIn(DataDictionary& aGlobals) const {
    // The key must already exist, as At throws for a missing one and nothing is added here.
    DicEntry& entry = aGlobals.At(key);
    std::visit(Overloaded{
                   [&](std::string* aField) {
                       // A FLOAT 1.1 fails both tests and stays as it is. A dictionary or list
                       // passes the second one, so that s() throws.
                       if (entry.type() == EntryType::STRING || !IsBaseValue(entry)) entry.s() = *aField;
                   },
                   [&](bool* aField) { entry.b() = *aField; },
                   [&](std::int32_t* aField) { entry.i() = *aField; },
                   [&](float* aField) { entry.f() = *aField; },
                   [&](std::vector<std::string>* aField) {
                       // The list is refilled in place, so entries that share it see the new items
                       // too.
                       DataList& list = entry.l();
                       list.clear();
                       for (const std::string& item : *aField) list.emplace_back(item);
                   },
               },
               field);
}

bool GlobalSetting::Accepts(const DicEntry& aEntry) const {
    return std::visit(Overloaded{
                          [&](std::string*) { return IsBaseValue(aEntry); },
                          [&](bool*) { return aEntry.type() == EntryType::BOOL; },
                          [&](std::int32_t*) { return aEntry.type() == EntryType::INT; },
                          [&](float*) { return aEntry.type() == EntryType::FLOAT; },
                          [&](std::vector<std::string>*) {
                              // Checked first because l() throws on other kinds. An empty list is
                              // accepted.
                              if (aEntry.type() != EntryType::LIST) return false;
                              for (const DicEntry& item : aEntry.l()) {
                                  if (item.type() != EntryType::STRING) return false;
                              }
                              return true;
                          },
                      },
                      field);
}
