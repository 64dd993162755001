/*
 * Checks the JSON reader, the compact writer and the JsonValue between them, mostly by sending
 * text or values one way and back. Reading keeps what a plain map would lose: member order,
 * repeated names, and the difference between integers and floats. Bad text, values with no JSON
 * form and access by the wrong kind all end in a JsonError, whose wording is part of what is
 * tested.
 */
#include "platform/net/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using platform::JsonError;
using platform::JsonKind;
using platform::JsonValue;
using platform::ParseJson;
using platform::ToCompactJson;

namespace {

// Text that is wrongly accepted gives "(no error)", so the caller's search for a message fails and
// shows why. Exceptions of other types pass through and fail the test.
std::string ErrorOf(std::string_view aText) {
    try {
        (void)ParseJson(aText);
    } catch (const JsonError& error) {
        return error.what();
    }
    return "(no error)";
}

// The depth counts the arrays themselves, so Nested(2) is "[[]]".
std::string Nested(int aDepth) {
    return std::string(static_cast<std::size_t>(aDepth), '[') +
           std::string(static_cast<std::size_t>(aDepth), ']');
}

}  // namespace

TEST(Json, ReadsEveryKindKeepingMemberOrderAndDuplicateNames) {
    const JsonValue value =
        ParseJson(R"( {"b":1, "a":[true,false,null,-5,2.5,"x\u00e9\n"], "b":{"c":1e2}} )");
    ASSERT_TRUE(value.IsObject());
    // Both members named b count, so the size is 3 and not 2.
    ASSERT_EQ(value.Size(), 3u);
    const auto& members = value.AsObject();
    EXPECT_EQ(members[0].name, "b");
    EXPECT_EQ(members[1].name, "a");
    EXPECT_EQ(members[2].name, "b");
    EXPECT_EQ(value.At("b").AsInt(), 1);  // the first of two members of one name
    // 1e2 is a whole number, but its exponent makes it a float.
    EXPECT_EQ(members[2].value.At("c").Kind(), JsonKind::Float);
    EXPECT_EQ(members[2].value.At("c").AsFloat(), 100.0);

    const JsonValue& array = value.At("a");
    ASSERT_EQ(array.Size(), 6u);
    EXPECT_TRUE(array.At(0).AsBool());
    EXPECT_FALSE(array.At(1).AsBool());
    EXPECT_TRUE(array.At(2).IsNull());
    EXPECT_EQ(array.At(3).AsInt(), -5);
    EXPECT_EQ(array.At(4).AsFloat(), 2.5);
    EXPECT_EQ(array.At(5).AsString(), "x\xc3\xa9\n");
}

TEST(Json, IntegersKeepTheir64BitRangeAndBeyondItReadAsFloats) {
    EXPECT_EQ(ParseJson("9223372036854775807").AsInt(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseJson("-9223372036854775808").AsInt(), std::numeric_limits<std::int64_t>::min());
    // This is the largest unsigned 64-bit number, yet there is no unsigned kind, so anything above
    // the signed maximum turns into a float and may lose digits.
    EXPECT_EQ(ParseJson("18446744073709551615").Kind(), JsonKind::Float);
    EXPECT_EQ(ParseJson("-9223372036854775809").Kind(), JsonKind::Float);
    // Without a fraction or exponent it is an integer, and the sign of the zero is lost. The float
    // -0.0 keeps its sign.
    EXPECT_EQ(ParseJson("-0").Kind(), JsonKind::Integer);
}

TEST(Json, MissionProgressTextReadsAndWritesBackExactly) {
    const std::string text =
        R"({"Mission1":{"completed":true,"totalTime":95000,"totalScore":1200,"hiddenPackage":false},)"
        R"("Mission3":{"completed":false,"totalTime":0,"totalScore":0,"hiddenPackage":false}})";
    const JsonValue progress = ParseJson(text);
    EXPECT_EQ(progress.AsObject()[1].name, "Mission3");
    EXPECT_EQ(progress.At("Mission1").At("totalTime").AsInt(), 95000);
    // Comparing whole texts also fixes the member order and the absence of spaces.
    EXPECT_EQ(ToCompactJson(progress), text);

    JsonValue built = JsonValue::MakeObject();
    // Add returns a reference to the member inside built, so filling mission changes built
    // directly. That is finished before built takes its next member.
    JsonValue& mission = built.Add("Mission1", JsonValue::MakeObject());
    mission.Add("completed", true);
    mission.Add("totalTime", 95000);
    mission.Add("totalScore", 1200);
    mission.Add("hiddenPackage", false);
    built.Add("Mission3",
              ParseJson(R"({"completed":false,"totalTime":0,"totalScore":0,"hiddenPackage":false})"));
    EXPECT_EQ(ToCompactJson(built), text);
    EXPECT_EQ(built, progress);
    EXPECT_EQ(ToCompactJson(JsonValue::MakeObject()), "{}");
}

TEST(Json, CompactWriterOutput) {
    // Whole floats keep ".0" or an exponent so that they read back as floats. The largest unsigned
    // value, 2^64 - 1, does not fit a signed integer and becomes a float, which rounds it up to
    // 2^64. Control characters are escaped, while the slash and UTF-8 letters are left as they
    // are.
    const struct {
        JsonValue value;
        const char* text;
    } cases[] = {
        {JsonValue(), "null"},
        {JsonValue::MakeArray({1, 2.5, -0.0, 2.0, 1e20, "a\"b\\c\x01/\n", nullptr}),
         R"([1,2.5,-0.0,2.0,1e+20,"a\"b\\c\u0001/\n",null])"},
        {JsonValue::MakeObject({{"x", JsonValue::MakeArray()}, {"x", JsonValue::MakeObject()}}),
         R"({"x":[],"x":{}})"},
        {JsonValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {JsonValue(std::numeric_limits<std::uint64_t>::max()), "18446744073709551616.0"},
        {JsonValue("\xc3\xa9\xe2\x82\xac"), "\"\xc3\xa9\xe2\x82\xac\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ToCompactJson(c.value), c.text);
}

TEST(Json, FloatsReadBackAsTheSameFloat) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        // Random bits reach tiny, huge and negative values alike, which evenly drawn numbers would
        // hardly do. The fixed seed repeats the same values on each run. Patterns for infinity and
        // NaN are skipped, as they have no JSON form.
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value)) continue;
        const JsonValue back = ParseJson(ToCompactJson(JsonValue(value)));
        ASSERT_EQ(back.Kind(), JsonKind::Float) << value;
        // Bits are compared because == holds 0.0 and -0.0 to be equal.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back.AsFloat()), std::bit_cast<std::uint64_t>(value));
    }
}

TEST(Json, BadTextIsRefusedWithItsPosition) {
    // The expected text may stand anywhere in the message. Lines and columns count from 1, and
    // text that ends too early is reported one past its last character, so three spaces give
    // column 4. In the last case the object is level 1 and its first bracket stands in column 9;
    // the 256th bracket, in column 264, would open level 257.
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"", "line 1, column 1"},
        {"   ", "line 1, column 4: syntax error while parsing value - unexpected end of input"},
        {"{\"a\":1,}", "line 1, column 8"},
        {"[1,\n  x]", "line 2, column 3"},
        {"{\"a\" 1}", "line 1, column 6"},
        {"[1] 2", "line 1, column 5"},
        {"[1,2", "line 1, column 5"},
        {"01", "line 1, column 2"},
        {"NaN", "line 1, column 1"},
        {"[\"a\x01\"]", "control character"},
        {"\"\xff\"", "line 1, column 2"},
        {"\"\\ud800\"", "surrogate"},
        {"{\"a\":1}}", "line 1, column 8"},
        {"1e400", "line 1, column 5: number overflow parsing '1e400'"},
        {"{\"deep\":" + Nested(300) + "}",
         "line 1, column 264: arrays and objects nest deeper than 256 levels"},
    };
    try {
        (void)ParseJson("{\n  \"a\": 1,\n  \"b\": tru\n}");
        FAIL() << "no error";
    } catch (const JsonError& error) {
        EXPECT_EQ(error.Line(), 3u);
        EXPECT_EQ(error.Column(), 11u);
    }
    for (const auto& c : cases) {
        const std::string message = ErrorOf(c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos)
            << "text: " << c.text << "\nmessage: " << message;
        EXPECT_EQ(message.rfind("[Json] Error", 0), 0u) << message;
    }
}

TEST(Json, NestingIsCappedOnReadingAndWriting) {
    // The limit itself is still allowed; one level more is not.
    EXPECT_NO_THROW(ParseJson(Nested(platform::kJsonMaxDepth)));
    EXPECT_THROW(ParseJson(Nested(platform::kJsonMaxDepth + 1)), JsonError);
    // A crafted text far deeper than the cap is refused without exhausting the stack.
    EXPECT_THROW(ParseJson(std::string(1'000'000, '[')), JsonError);

    JsonValue deep = JsonValue::MakeArray();
    // Starts at 1 because deep is already one array, so the loop ends at exactly the greatest
    // depth. One more wrap, below, is refused.
    for (int i = 1; i < platform::kJsonMaxDepth; ++i) deep = JsonValue::MakeArray({deep});
    EXPECT_EQ(ToCompactJson(deep), Nested(platform::kJsonMaxDepth));
    EXPECT_THROW(ToCompactJson(JsonValue::MakeArray({deep})), JsonError);
}

TEST(Json, ValuesThatJsonCannotHoldAreRefusedOnWriting) {
    EXPECT_THROW(ToCompactJson(JsonValue(std::numeric_limits<double>::infinity())), JsonError);
    EXPECT_THROW(ToCompactJson(JsonValue(std::nan(""))), JsonError);
    // The byte ff never occurs in UTF-8, and c3 starts a pair that is not finished. Member names
    // are checked like string values.
    EXPECT_THROW(ToCompactJson(JsonValue("\xff")), JsonError);
    EXPECT_THROW(ToCompactJson(JsonValue::MakeObject({{"\xc3", 1}})), JsonError);
}

TEST(Json, AccessorsCheckTheKind) {
    const JsonValue value = ParseJson(R"({"n":3,"s":"3","f":1.5})");
    EXPECT_EQ(value.At("n").AsFloat(), 3.0);  // a reader of floats takes an integer
    // The conversion goes one way only: an integer can be read as a float, but 1.5 is refused
    // rather than cut to 1.
    EXPECT_THROW(value.At("f").AsInt(), JsonError);
    EXPECT_THROW(value.At("n").AsBool(), JsonError);
    EXPECT_THROW(value.At("s").Size(), JsonError);
    EXPECT_THROW(value.At(0), JsonError);
    // Find answers a missing name with null, for optional members, where At throws.
    EXPECT_EQ(value.Find("missing"), nullptr);
    try {
        value.At("s").AsInt();
        FAIL() << "no error";
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "[Json] Expected integer but found string");
    }
    try {
        value.At("missing");
        FAIL() << "no error";
    } catch (const JsonError& error) {
        EXPECT_STREQ(error.what(), "[Json] No member \"missing\"");
    }
    // Adding does not turn a number into an object or an array; the value must already be of that
    // kind.
    JsonValue number = 1;
    EXPECT_THROW(number.Add("x", 1), JsonError);
    EXPECT_THROW(number.Append(1), JsonError);
    EXPECT_THROW(ParseJson("[1]").At(1), JsonError);
}

// C++ converts a pointer to bool by itself, so without a guard any pointer would quietly become
// true.
static_assert(!std::is_constructible_v<JsonValue, int*>, "a pointer is not a boolean");
// The guard against pointers has to leave character pointers out, since they carry text.
static_assert(std::is_constructible_v<JsonValue, char*>);

TEST(Json, LeadingByteOrderMarkIsSkipped) {
    // ef bb bf is the byte order mark in UTF-8. It is no JSON whitespace, so the reader has to
    // step over it before the first value.
    EXPECT_EQ(ParseJson("\xef\xbb\xbf{\"a\":1}").At("a").AsInt(), 1);
}
