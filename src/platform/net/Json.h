#pragma once
// JSON values for gameplay code: null, boolean, integer, float, string, array and object. An
// object keeps its members in text order and keeps duplicate names, so that the caller decides
// what a repeated name means. Reading through the wrong kind throws JsonError.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

class JsonError : public std::runtime_error {
public:
    explicit JsonError(const std::string& aMessage, std::size_t aLine = 0, std::size_t aColumn = 0)
        : std::runtime_error(aMessage), pLine(aLine), pColumn(aColumn) {}

    // Where in the text a reading error lies (both from 1); 0 for other errors.
    std::size_t Line() const { return pLine; }
    std::size_t Column() const { return pColumn; }

private:
    std::size_t pLine;
    std::size_t pColumn;
};

enum class JsonKind { Null, Bool, Integer, Float, String, Array, Object };

const char* JsonKindName(JsonKind aKind);

struct JsonMember;

class JsonValue {
public:
    using Array = std::vector<JsonValue>;
    using Object = std::vector<JsonMember>;

    JsonValue() = default;
    JsonValue(std::nullptr_t);
    JsonValue(bool aValue);
    // Any integer type; an unsigned value beyond the 64-bit signed range becomes a float.
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) JsonValue(T aValue);
    JsonValue(double aValue);
    JsonValue(std::string aValue);
    JsonValue(std::string_view aValue);
    JsonValue(const char* aValue);
    // Any other pointer would silently become a boolean.
    JsonValue(const void*) = delete;
    JsonValue(Array aValue);
    JsonValue(Object aValue);

    static JsonValue MakeArray(std::initializer_list<JsonValue> aElements = {});
    static JsonValue MakeObject(std::initializer_list<JsonMember> aMembers = {});

    JsonKind Kind() const { return static_cast<JsonKind>(pValue.index()); }
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsBool() const { return Kind() == JsonKind::Bool; }
    bool IsInteger() const { return Kind() == JsonKind::Integer; }
    bool IsFloat() const { return Kind() == JsonKind::Float; }
    bool IsNumber() const { return IsInteger() || IsFloat(); }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsObject() const { return Kind() == JsonKind::Object; }

    bool AsBool() const;
    std::int64_t AsInt() const;
    // Integers read as floats too: "2" and "2.0" are the same number to a reader of floats.
    double AsFloat() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    // Elements of an array or members of an object.
    std::size_t Size() const;
    const JsonValue& At(std::size_t aIndex) const;
    // The first member called aName, or nullptr.
    const JsonValue* Find(std::string_view aName) const;
    // The first member called aName; throws JsonError when there is none.
    const JsonValue& At(std::string_view aName) const;

    // Builders: append a member to an object or an element to an array, returning the new value.
    JsonValue& Add(std::string aName, JsonValue aValue);
    JsonValue& Append(JsonValue aValue);

    bool operator==(const JsonValue& aOther) const;

private:
    [[noreturn]] void WrongKind(JsonKind aWanted) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> pValue;
};

struct JsonMember {
    std::string name;
    JsonValue value;

    bool operator==(const JsonMember& aOther) const = default;
};

// The constructors follow JsonMember: a value holds objects of members, so the member type must be
// complete wherever a value is built.
inline JsonValue::JsonValue(std::nullptr_t) {}
inline JsonValue::JsonValue(bool aValue) : pValue(aValue) {}
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) JsonValue::JsonValue(T aValue) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
        if (aValue > static_cast<T>(INT64_MAX)) {
            pValue = static_cast<double>(aValue);
            return;
        }
    }
    pValue = static_cast<std::int64_t>(aValue);
}
inline JsonValue::JsonValue(double aValue) : pValue(aValue) {}
inline JsonValue::JsonValue(std::string aValue) : pValue(std::move(aValue)) {}
inline JsonValue::JsonValue(std::string_view aValue) : pValue(std::string(aValue)) {}
inline JsonValue::JsonValue(const char* aValue) : pValue(std::string(aValue)) {}
inline JsonValue::JsonValue(Array aValue) : pValue(std::move(aValue)) {}

// Deepest nesting of arrays and objects that ParseJson accepts and ToCompactJson writes.
constexpr int kJsonMaxDepth = 256;

// Reads one JSON text (RFC 8259; a leading byte-order mark is skipped). Throws JsonError naming
// the line, column and byte of the fault. An integer beyond the 64-bit range reads as a float.
[[nodiscard]] JsonValue ParseJson(std::string_view aText);

// Writes aValue with no blanks. Floats are written so that they read back as the same float;
// throws JsonError for a non-finite float, a string that is not UTF-8 or nesting beyond the cap.
std::string ToCompactJson(const JsonValue& aValue);

}  // namespace platform
