#pragma once
// Reading the members of a JSON document with the place of every value known, so that each fault
// names the file and the JSON pointer. Every reader throws DocumentError.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"
#include "platform/net/Json.h"

namespace platform {

// One value of a document and where it sits.
struct DocumentValue {
    const std::string* file;
    const JsonValue* value;
    std::string pointer;

    [[noreturn]] void Fail(std::string_view aMessage) const;
    DocumentValue Member(const JsonMember& aMember) const;
    DocumentValue Element(std::size_t aIndex) const;

    // The members of an object; a member not in aAllowed, a repeated member, or a value that is
    // not an object fails.
    const JsonValue::Object& Object(std::initializer_list<std::string_view> aAllowed) const;
    const JsonValue::Object& Object() const;  // any members
    const JsonValue::Array& Array() const;
    bool Bool() const;
    int Int() const;
    float Float() const;
    const std::string& String() const;
    Vector2 ReadVector2() const;
    Vector3 ReadVector3() const;
    Color ReadColor() const;
    std::vector<std::string> Strings() const;
    // Keys [time, value] or [time, value, inTangent, outTangent] with increasing times.
    AnimationCurve ReadCurve() const;
};

// Parses the text as JSON; a syntax fault fails naming the file, line and column.
[[nodiscard]] JsonValue ParseDocument(const std::string& aFile, std::string_view aText);

}  // namespace platform
