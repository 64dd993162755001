/*
 * Wraps JSON values with their file and position and converts them to checked C++ types.
 * ParseDocument gives the JSON tree; from a DocumentValue on its root, Member and Element step
 * down and lengthen the pointer, and the typed readers check the kind before they convert. The
 * vector, colour and curve readers are built on the simpler ones, so a bad number inside an array
 * is reported at its own element. Faults leave through DocumentError, so a reader that returns has
 * a usable value.
 */
#include "platform/resources/DocumentReader.h"

#include <cmath>
#include <limits>

#include "platform/resources/DocumentError.h"

namespace platform {

// The name "a/b~c" becomes "a~1b~0c", so a slash inside a name is not taken for a step of the
// pointer. Working through the input once keeps an added "~" from being escaped again.
std::string JsonPointerToken(std::string_view aName) {
    std::string token;
    for (const char character : aName) {
        if (character == '~') token += "~0";
        else if (character == '/') token += "~1";
        else token += character;
    }
    return token;
}

void DocumentValue::Fail(std::string_view aMessage) const {
    throw DocumentError(*file, pointer.empty() ? "/" : pointer, aMessage);
}

// The result borrows the file name and the JSON value by pointer, so both must outlive it; the
// pointer text is its own copy.
DocumentValue DocumentValue::Member(const JsonMember& aMember) const {
    return {file, &aMember.value, pointer + "/" + JsonPointerToken(aMember.name)};
}

DocumentValue DocumentValue::Element(std::size_t aIndex) const {
    return {file, &value->At(aIndex), pointer + "/" + std::to_string(aIndex)};
}

const JsonValue::Object& DocumentValue::Object() const {
    if (!value->IsObject()) Fail(std::string("expected an object, found ") + JsonKindName(value->Kind()));
    const JsonValue::Object& members = value->AsObject();
    // Each member is compared with the earlier ones, so the fault is placed at the repeat. The
    // cost grows with the square of the member count.
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (members[j].name == members[i].name) Member(members[i]).Fail("repeated member");
        }
    }
    return members;
}

const JsonValue::Object& DocumentValue::Object(std::initializer_list<std::string_view> aAllowed) const {
    const JsonValue::Object& members = Object();
    for (const JsonMember& member : members) {
        bool known = false;
        for (std::string_view name : aAllowed) known = known || name == member.name;
        if (!known) Member(member).Fail("unknown field");
    }
    return members;
}

const JsonValue::Array& DocumentValue::Array() const {
    if (!value->IsArray()) Fail(std::string("expected an array, found ") + JsonKindName(value->Kind()));
    return value->AsArray();
}

bool DocumentValue::Bool() const {
    if (!value->IsBool()) Fail(std::string("expected a boolean, found ") + JsonKindName(value->Kind()));
    return value->AsBool();
}

int DocumentValue::Int() const {
    if (!value->IsInteger()) Fail(std::string("expected an integer, found ") + JsonKindName(value->Kind()));
    const std::int64_t number = value->AsInt();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail("the integer is out of range");
    return static_cast<int>(number);
}

float DocumentValue::Float() const {
    if (!value->IsNumber()) Fail(std::string("expected a number, found ") + JsonKindName(value->Kind()));
    const double number = value->AsFloat();
    // Checked after narrowing: 1e39 is finite as a double but does not fit a float.
    if (!std::isfinite(static_cast<float>(number))) Fail("the number is out of range");
    return static_cast<float>(number);
}

const std::string& DocumentValue::String() const {
    if (!value->IsString()) Fail(std::string("expected a string, found ") + JsonKindName(value->Kind()));
    return value->AsString();
}

namespace {

std::vector<float> Numbers(const DocumentValue& aValue, std::size_t aLeast, std::size_t aMost,
                           const char* aWhat) {
    const JsonValue::Array& elements = aValue.Array();
    if (elements.size() < aLeast || elements.size() > aMost) aValue.Fail(std::string("expected ") + aWhat);
    std::vector<float> numbers;
    for (std::size_t i = 0; i < elements.size(); ++i) numbers.push_back(aValue.Element(i).Float());
    return numbers;
}

}  // namespace

Vector2 DocumentValue::ReadVector2() const {
    const std::vector<float> n = Numbers(*this, 2, 2, "an array of 2 numbers");
    return {n[0], n[1]};
}

Vector3 DocumentValue::ReadVector3() const {
    const std::vector<float> n = Numbers(*this, 3, 3, "an array of 3 numbers");
    return {n[0], n[1], n[2]};
}

Color DocumentValue::ReadColor() const {
    const std::vector<float> n = Numbers(*this, 3, 4, "an array of 3 or 4 numbers");
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

std::vector<std::string> DocumentValue::Strings() const {
    const JsonValue::Array& elements = Array();
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < elements.size(); ++i) strings.push_back(Element(i).String());
    return strings;
}

AnimationCurve DocumentValue::ReadCurve() const {
    const JsonValue::Array& elements = Array();
    std::vector<Keyframe> keys;
    std::vector<bool> straight;  // a key without tangents: straight lines to its neighbours
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const DocumentValue key = Element(i);
        const std::vector<float> n =
            Numbers(key, 2, 4, "a key [time, value] or [time, value, inTangent, outTangent]");
        // Numbers lets two to four values through, so a length of three is refused here.
        if (n.size() == 3) key.Fail("a key has both tangents or neither");
        // Equal times are refused too, because slope divides by the difference.
        if (!keys.empty() && !(n[0] > keys.back().time)) key.Fail("the keys' times must increase");
        keys.push_back({n[0], n[1], n.size() == 4 ? n[2] : 0.0f, n.size() == 4 ? n[3] : 0.0f});
        straight.push_back(n.size() == 2);
    }
    const auto slope = [&](std::size_t a, std::size_t b) {
        return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time);
    };
    // Done after the keys are read, because an outgoing tangent needs the next key. For [0, 0],
    // [2, 4], [3, 4] the middle key gets 2 going in and 0 going out. The first key's inTangent and
    // the last key's outTangent stay 0, and keys that gave their tangents keep them.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!straight[i]) continue;
        if (i > 0) keys[i].inTangent = slope(i - 1, i);
        if (i + 1 < keys.size()) keys[i].outTangent = slope(i, i + 1);
    }
    return AnimationCurve(std::move(keys));
}

JsonValue ParseDocument(const std::string& aFile, std::string_view aText) {
    try {
        return ParseJson(aText);
    } catch (const JsonError& error) {
        // The empty pointer leaves the place out of the message, so the parser's own text follows
        // the file name directly.
        throw DocumentError(aFile, "", error.what());
    }
}

}  // namespace platform
