#include <gtest/gtest.h>

#include <functional>

#include "data/DataDictionary.h"
#include "data/DataError.h"
#include "data/DicEntry.h"
#include "data/TextLoader.h"

namespace {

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
    EXPECT_EQ(ErrorOf([] { (void)DicEntry(1.5f).i(); }), "Got uninitialized int");
    EXPECT_EQ(number.i(), 5);
}

TEST(DicEntryTest, CopiesShareNestedDictionariesAndLists) {
    DicEntry original = DicEntry::NewDictionary();
    DicEntry copy(original);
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
    dictionary.Set("b", DicEntry("again"));
    std::vector<std::string> keys;
    for (const auto& [key, entry] : dictionary) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(dictionary.At("b").s(), "again");

    EXPECT_TRUE(dictionary.Remove("b"));
    dictionary.Set("c", DicEntry(true));
    EXPECT_EQ(dictionary.At("a").i(), 2);
    EXPECT_TRUE(dictionary.At("c").b());
    EXPECT_EQ(ErrorOf([&] { (void)dictionary.At("B"); }),
              "The given key 'B' was not present in the dictionary.");
}

TEST(TextLoaderTest, MakingAnInstanceIsAnError) {
    EXPECT_EQ(ErrorOf([] { TextLoader loader; }),
              "There's no need to create an instance of this class. Use TextLoader.loadText instead.");
}

}  // namespace
