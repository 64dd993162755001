/*
 * Reads JSON text into JsonValue trees and writes such trees back as compact text, with
 * nlohmann::json doing the scanning and the string escaping. ParseJson hands a Builder to the
 * library's event parser; the Builder keeps a stack of open containers and puts each finished
 * value into the one around it, the outermost becoming the result. If the parse stops, the
 * recorded reason and byte offset are turned into a line and column and thrown as JsonError.
 * ToCompactJson goes the other way by recursion, under the same depth limit. The accessors between
 * them check the kind first and throw JsonError on a mismatch.
 */
#include "platform/net/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace platform {
namespace {

// Where a byte of a text sits, counted the way an editor shows it (both from 1).
struct Position {
    std::size_t line = 1;
    std::size_t column = 1;
};

Position Where(std::string_view aText, std::size_t aOffset) {
    aOffset = std::min(aOffset, aText.size());
    Position position;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < aOffset; ++i) {
        if (aText[i] == '\n') {
            ++position.line;
            lineStart = i + 1;
        }
    }
    position.column = aOffset - lineStart + 1;
    return position;
}

// The offset of the first opening bracket that nests deeper than kJsonMaxDepth. Called only once
// the parser has read that far, so the text up to that bracket is well formed.
std::size_t TooDeepOffset(std::string_view aText) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const char c = aText[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string and let brackets
            // inside it count as nesting.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kJsonMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return aText.size();
}

// The reason part of one of the parser's messages, without its numbering and its own position.
std::string Reason(std::string aMessage) {
    if (aMessage.rfind("[json.exception.", 0) == 0) aMessage.erase(0, aMessage.find("] ") + 2);
    if (aMessage.rfind("parse error", 0) == 0) {
        const std::size_t colon = aMessage.find(": ");
        if (colon != std::string::npos) aMessage.erase(0, colon + 2);
    }
    return aMessage;
}

// Builds a JsonValue from the parser's events, keeping members in order and duplicates as they are.
class Builder {
public:
    using Json = nlohmann::json;

    bool null() { return Insert(JsonValue()); }
    bool boolean(bool aValue) { return Insert(JsonValue(aValue)); }
    bool number_integer(Json::number_integer_t aValue) { return Insert(JsonValue(aValue)); }
    // Non-negative integers arrive here. One above INT64_MAX, such as 9223372036854775808, is
    // turned into a float by JsonValue's constructor.
    bool number_unsigned(Json::number_unsigned_t aValue) { return Insert(JsonValue(aValue)); }
    // The parser itself refuses a float beyond the range of double ("number overflow").
    bool number_float(Json::number_float_t aValue, const Json::string_t&) {
        return Insert(JsonValue(aValue));
    }
    bool string(Json::string_t& aValue) { return Insert(JsonValue(std::move(aValue))); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(JsonValue::MakeObject()); }
    // The name waits in the open object until its value is inserted. A container as the value gets
    // its own stack entry, so names read inside it do not overwrite this one.
    bool key(Json::string_t& aName) {
        pOpen.back().name = std::move(aName);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t aPosition, const std::string&, const nlohmann::detail::exception& aError) {
        pError = Reason(aError.what());
        // The parser counts bytes from 1 while Where takes an offset from 0.
        pErrorOffset = aPosition > 0 ? aPosition - 1 : 0;
        return false;
    }

    JsonValue TakeResult() { return std::move(pResult); }
    const std::string& Error() const { return pError; }
    std::size_t ErrorOffset() const { return pErrorOffset; }
    bool TooDeep() const { return pTooDeep; }

private:
    struct OpenValue {
        JsonValue value;
        std::string name;  // of the member being read, in an object
    };

    // Places a finished value: as the result when nothing is open, otherwise as the next element
    // or member of the innermost container.
    bool Insert(JsonValue aValue) {
        if (pOpen.empty()) {
            pResult = std::move(aValue);
        } else if (OpenValue& parent = pOpen.back(); parent.value.IsArray()) {
            parent.value.Append(std::move(aValue));
        } else {
            parent.value.Add(std::move(parent.name), std::move(aValue));
        }
        return true;
    }
    bool Open(JsonValue aContainer) {
        // Tested before the push, so 256 containers may be open and the 257th is refused. These
        // events carry no text position, so pErrorOffset stays npos and ParseJson finds the place
        // itself.
        if (pOpen.size() >= static_cast<std::size_t>(kJsonMaxDepth)) {
            pTooDeep = true;
            pError = "arrays and objects nest deeper than " + std::to_string(kJsonMaxDepth) + " levels";
            return false;
        }
        pOpen.push_back({std::move(aContainer), {}});
        return true;
    }
    bool Close() {
        // The container must leave the stack before Insert, which would otherwise take it for its
        // own parent. For {"a":[1]} the array closes, the object is on top again, and the array is
        // added to it under "a".
        JsonValue finished = std::move(pOpen.back().value);
        pOpen.pop_back();
        return Insert(std::move(finished));
    }

    // Containers begun but not yet closed, innermost last.
    std::vector<OpenValue> pOpen;
    JsonValue pResult;
    std::string pError;
    std::size_t pErrorOffset = std::string::npos;
    bool pTooDeep = false;
};

// Without a precision, to_chars gives the shortest text that reads back as the same double, at
// most 24 characters, so the buffer suffices. 2.0 gives "2" and becomes "2.0"; 1e+22 already has
// an exponent and stays.
void WriteFloat(double aValue, std::string& aOut) {
    if (!std::isfinite(aValue))
        throw JsonError("[Json] Cannot write the non-finite number " + std::to_string(aValue));
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, aValue);
    const std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    aOut += written;
    // "2" would read back as an integer.
    if (written.find_first_of(".eE") == std::string_view::npos) aOut += ".0";
}

void WriteString(const std::string& aValue, std::string& aOut) {
    try {
        // dump adds the quotes and escapes, and throws type_error on invalid UTF-8.
        aOut += nlohmann::json(aValue).dump();
    } catch (const nlohmann::json::type_error& error) {
        throw JsonError("[Json] Cannot write a string that is not UTF-8: " + Reason(error.what()));
    }
}

// aDepth is the number of containers around aValue. Scalars return before the depth check, so they
// may still stand inside the 256th level.
void Write(const JsonValue& aValue, std::string& aOut, int aDepth) {
    switch (aValue.Kind()) {
        case JsonKind::Null: aOut += "null"; return;
        case JsonKind::Bool: aOut += aValue.AsBool() ? "true" : "false"; return;
        case JsonKind::Integer: aOut += std::to_string(aValue.AsInt()); return;
        case JsonKind::Float: WriteFloat(aValue.AsFloat(), aOut); return;
        case JsonKind::String: WriteString(aValue.AsString(), aOut); return;
        case JsonKind::Array:
        case JsonKind::Object: break;
    }
    if (aDepth >= kJsonMaxDepth)
        throw JsonError("[Json] Cannot write arrays and objects nested deeper than " +
                        std::to_string(kJsonMaxDepth) + " levels");
    if (aValue.IsArray()) {
        aOut += '[';
        // Empty before the first element and a comma after it, so there is no trailing comma and
        // an empty array gives "[]".
        const char* separator = "";
        for (const JsonValue& element : aValue.AsArray()) {
            aOut += separator;
            Write(element, aOut, aDepth + 1);
            separator = ",";
        }
        aOut += ']';
        return;
    }
    aOut += '{';
    const char* separator = "";
    for (const JsonMember& member : aValue.AsObject()) {
        aOut += separator;
        WriteString(member.name, aOut);
        aOut += ':';
        Write(member.value, aOut, aDepth + 1);
        separator = ",";
    }
    aOut += '}';
}

}  // namespace

const char* JsonKindName(JsonKind aKind) {
    switch (aKind) {
        case JsonKind::Null: return "null";
        case JsonKind::Bool: return "boolean";
        case JsonKind::Integer: return "integer";
        case JsonKind::Float: return "float";
        case JsonKind::String: return "string";
        case JsonKind::Array: return "array";
        case JsonKind::Object: return "object";
    }
    return "?";
}

JsonValue::JsonValue(Object aValue) : pValue(std::move(aValue)) {}

JsonValue JsonValue::MakeArray(std::initializer_list<JsonValue> aElements) {
    return JsonValue(Array(aElements));
}

JsonValue JsonValue::MakeObject(std::initializer_list<JsonMember> aMembers) {
    return JsonValue(Object(aMembers));
}

// Does not return, so the accessors can go straight on to std::get after their check.
void JsonValue::WrongKind(JsonKind aWanted) const {
    throw JsonError(std::string("[Json] Expected ") + JsonKindName(aWanted) + " but found " +
                    JsonKindName(Kind()));
}

// Kind() is the variant's index cast to JsonKind, so these checks match std::get only while the
// enum and the variant's alternatives keep the same order.
bool JsonValue::AsBool() const {
    if (!IsBool()) WrongKind(JsonKind::Bool);
    return std::get<bool>(pValue);
}

std::int64_t JsonValue::AsInt() const {
    if (!IsInteger()) WrongKind(JsonKind::Integer);
    return std::get<std::int64_t>(pValue);
}

double JsonValue::AsFloat() const {
    // Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
    if (IsInteger()) return static_cast<double>(std::get<std::int64_t>(pValue));
    if (!IsFloat()) WrongKind(JsonKind::Float);
    return std::get<double>(pValue);
}

const std::string& JsonValue::AsString() const {
    if (!IsString()) WrongKind(JsonKind::String);
    return std::get<std::string>(pValue);
}

const JsonValue::Array& JsonValue::AsArray() const {
    if (!IsArray()) WrongKind(JsonKind::Array);
    return std::get<Array>(pValue);
}

JsonValue::Array& JsonValue::AsArray() {
    if (!IsArray()) WrongKind(JsonKind::Array);
    return std::get<Array>(pValue);
}

const JsonValue::Object& JsonValue::AsObject() const {
    if (!IsObject()) WrongKind(JsonKind::Object);
    return std::get<Object>(pValue);
}

JsonValue::Object& JsonValue::AsObject() {
    if (!IsObject()) WrongKind(JsonKind::Object);
    return std::get<Object>(pValue);
}

std::size_t JsonValue::Size() const {
    if (IsArray()) return AsArray().size();
    if (IsObject()) return AsObject().size();
    throw JsonError(std::string("[Json] Expected array or object but found ") + JsonKindName(Kind()));
}

const JsonValue& JsonValue::At(std::size_t aIndex) const {
    const Array& elements = AsArray();
    if (aIndex >= elements.size())
        throw JsonError("[Json] No element " + std::to_string(aIndex) + " in an array of " +
                        std::to_string(elements.size()));
    return elements[aIndex];
}

// A linear search in text order, so of duplicate names the first wins. The pointer refers into the
// object's vector, and adding members may invalidate it.
const JsonValue* JsonValue::Find(std::string_view aName) const {
    for (const JsonMember& member : AsObject())
        if (member.name == aName) return &member.value;
    return nullptr;
}

const JsonValue& JsonValue::At(std::string_view aName) const {
    if (const JsonValue* value = Find(aName)) return *value;
    throw JsonError("[Json] No member \"" + std::string(aName) + "\"");
}

// Does not look for an existing member of that name, so a repeat is kept as a duplicate. The
// returned reference may dangle after the next Add to this object, since the vector can
// reallocate; the same holds for Append.
JsonValue& JsonValue::Add(std::string aName, JsonValue aValue) {
    Object& members = AsObject();
    members.push_back({std::move(aName), std::move(aValue)});
    return members.back().value;
}

JsonValue& JsonValue::Append(JsonValue aValue) {
    Array& elements = AsArray();
    elements.push_back(std::move(aValue));
    return elements.back();
}

// Kinds are compared first, so integer 2 differs from float 2.0. Objects compare as vectors, so
// the order of members matters too.
bool JsonValue::operator==(const JsonValue& aOther) const { return pValue == aOther.pValue; }

JsonValue ParseJson(std::string_view aText) {
    Builder builder;
    // False when the Builder refuses an event or the parser reports an error, which includes
    // anything but blanks after the first value.
    const bool parsed = nlohmann::json::sax_parse(aText.begin(), aText.end(), &builder);
    if (parsed) return builder.TakeResult();
    std::size_t offset = builder.ErrorOffset();
    // Scans the text a second time, but just for this failure, so normal parsing pays nothing for
    // it.
    if (builder.TooDeep()) offset = TooDeepOffset(aText);
    if (offset == std::string::npos) throw JsonError("[Json] Error: " + builder.Error());
    const Position at = Where(aText, offset);
    throw JsonError("[Json] Error at line " + std::to_string(at.line) + ", column " +
                        std::to_string(at.column) + ": " + builder.Error(),
                    at.line, at.column);
}

// The text is local, so when Write throws halfway the caller gets no partial output.
std::string ToCompactJson(const JsonValue& aValue) {
    std::string text;
    Write(aValue, text, 0);
    return text;
}

}  // namespace platform
