/*
 * Checks the value type DicEntry and the ordered DataDictionary that holds such entries. An entry
 * has one kind at a time, and reading it as another kind throws instead of converting. Copies of
 * an entry share the nested list or dictionary, so a change through one copy shows in the other.
 * The dictionary tests compare the iteration order with the insertion order and repeat lookups
 * after removals, both for a few keys and for 40.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/DataDictionary.h"
#include "data/DataError.h"
#include "data/DicEntry.h"
#include "data/TextLoader.h"

namespace {

// Only DataError is caught, so any other exception still fails the test. An empty result means
// that the action threw nothing.
std::string ErrorOf(const std::function<void()>& aAction) {
    try {
        aAction();
    } catch (const DataError& error) {
        return error.what();
    }
    return "";
}

TEST(DicEntryTest, WrongAccessorNamesTheKindAndConvertsNothing) {
    const DicEntry number(std::int32_t{5});
    EXPECT_EQ(ErrorOf([&] { (void)number.f(); }), "Got uninitialized float");
    EXPECT_EQ(ErrorOf([&] { (void)number.b(); }), "Got uninitialized boolean");
    EXPECT_EQ(ErrorOf([&] { (void)number.s(); }), "Got uninitialized string");
    EXPECT_EQ(ErrorOf([&] { (void)number.d(); }), "Got uninitialized dictionary");
    EXPECT_EQ(ErrorOf([&] { (void)number.l(); }), "Got uninitialized list");
    // A float is not truncated to an int either: 1.5f raises the error instead of giving 1.
    EXPECT_EQ(ErrorOf([] { (void)DicEntry(1.5f).i(); }), "Got uninitialized int");
    EXPECT_EQ(number.i(), 5);
}

TEST(DicEntryTest, CopiesShareNestedDictionariesAndLists) {
    DicEntry original = DicEntry::NewDictionary();
    DicEntry copy(original);
    // The change goes through the copy and is read through the original, which works only if both
    // refer to the same dictionary.
    copy.d().Set("Speed", DicEntry(std::int32_t{3}));
    EXPECT_EQ(original.d().At("Speed").i(), 3);

    DicEntry list = DicEntry::NewList();
    DicEntry listCopy = list;
    listCopy.l().emplace_back("x");
    EXPECT_EQ(list.l().size(), 1u);
    EXPECT_TRUE(list.IsComplexProp());
    EXPECT_FALSE(DicEntry(true).IsComplexProp());
}

TEST(DataDictionaryTest, KeepsFirstInsertionOrderAndReplacesInPlace) {
    DataDictionary dictionary;
    dictionary.Set("b", DicEntry(std::int32_t{1}));
    dictionary.Set("a", DicEntry(std::int32_t{2}));
    // Replacing "b" changes its kind from int to string but keeps its place ahead of "a". Moving
    // it to the end would change the order in which keys are iterated.
    dictionary.Set("b", DicEntry("again"));
    std::vector<std::string> keys;
    for (const auto& [key, entry] : dictionary) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(dictionary.At("b").s(), "again");

    // "b" stands first, so removing it shifts "a". The lookups that follow show that "a" is still
    // found at its new place and that a later insertion works. Keys are also case-sensitive, so
    // "B" is unknown.
    EXPECT_TRUE(dictionary.Remove("b"));
    dictionary.Set("c", DicEntry(true));
    EXPECT_EQ(dictionary.At("a").i(), 2);
    EXPECT_TRUE(dictionary.At("c").b());
    EXPECT_EQ(ErrorOf([&] { (void)dictionary.At("B"); }),
              "The given key 'B' was not present in the dictionary.");
}

TEST(DataDictionaryTest, LargeDictionariesFindReplaceAndRemoveLikeSmallOnes) {
    DataDictionary dictionary;
    std::vector<std::string> keys;
    for (int index = 0; index < 40; ++index) {
        keys.push_back("Key" + std::to_string(index));
        dictionary.Set(keys.back(), DicEntry(std::int32_t{index}));
    }
    dictionary.Set("Key7", DicEntry("replaced"));
    EXPECT_TRUE(dictionary.Remove("Key3"));
    EXPECT_FALSE(dictionary.Remove("Key3"));
    // The expected order is kept by hand. Key3 still has index 3 here, because replacing Key7
    // moved nothing and Key3 was the first key to go.
    keys.erase(keys.begin() + 3);
    dictionary.Set("Late", DicEntry(true));
    keys.push_back("Late");

    std::vector<std::string> order;
    for (const auto& [key, entry] : dictionary) order.push_back(key);
    EXPECT_EQ(order, keys);
    for (const std::string& key : keys) EXPECT_TRUE(dictionary.Contains(key)) << key;
    EXPECT_FALSE(dictionary.Contains("Key3"));
    EXPECT_EQ(dictionary.At("Key7").s(), "replaced");
    EXPECT_EQ(dictionary.At("Key39").i(), 39);
    EXPECT_TRUE(dictionary.At("Late").b());

    // Shrinking back below the indexed size keeps every key reachable.
    for (int index = 0; index < 35; ++index) dictionary.Remove("Key" + std::to_string(index));
    // Before the loop there are 40 keys: the original 40 less Key3, plus Late. The loop removes 34
    // of them, as Key3 is already gone, which leaves Key35 to Key39 and Late.
    EXPECT_EQ(dictionary.size(), 6u);
    EXPECT_EQ(dictionary.At("Key36").i(), 36);
    EXPECT_EQ(dictionary.Find("Key20"), nullptr);
}

TEST(DicEntryTest, MovesAndAssignmentsChangeKindCleanly) {
    DicEntry entry("a long string that does not fit in place");
    DicEntry moved(std::move(entry));
    EXPECT_EQ(moved.s(), "a long string that does not fit in place");
    moved = DicEntry::NewList();
    moved.l().emplace_back(std::int32_t{1});
    // The copy shares the list, so when moved becomes a float it may give up only its own share.
    // The copy must still hold the one item.
    const DicEntry copy = moved;
    moved = DicEntry(2.5f);
    EXPECT_EQ(moved.f(), 2.5f);
    EXPECT_EQ(copy.l().size(), 1u);
    DicEntry text("x");
    // Assigning over a string has to drop the text before the entry can take on the list.
    text = copy;
    EXPECT_EQ(text.type(), EntryType::LIST);
    EXPECT_EQ(text, copy);
}

TEST(TextLoaderTest, MakingAnInstanceIsAnError) {
    EXPECT_EQ(ErrorOf([] { TextLoader loader; }),
              "There's no need to create an instance of this class. Use TextLoader.loadText instead.");
}

}  // namespace
