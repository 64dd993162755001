/*
 * Turns a JSON input document into an InputMap of named buttons and axes. LoadResource finds the
 * file, LoadFile reads it, and Parse checks and converts the text. Parsing is strict: an unknown
 * section, field, key or axis name ends it with an InputMapError that gives the document and the
 * place in it. The map is built in a local variable and returned only at the end, so a caller gets
 * a complete map or an exception.
 */
#include "platform/input/InputMap.h"

#include <fstream>
#include <sstream>

#include "platform/net/Json.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

// Checks JSON values on behalf of Parse. Its methods return a value that passed or throw, so Parse
// can use each result without testing it again.
class Reader {
public:
    explicit Reader(std::string_view aDocument) : pDocument(aDocument) {}

    // Builds messages such as: input.json: /buttons/0: missing "name". An empty path means the
    // document's root and is shown as a slash.
    [[noreturn]] void Fail(const std::string& aPath, const std::string& aWhat) const {
        throw InputMapError(pDocument + ": " + (aPath.empty() ? "/" : aPath) + ": " + aWhat);
    }

    // JsonKind::Float stands for any number here, which is why it is tested with IsNumber and
    // reported as "a number"; other kinds must match exactly. The same reference comes back so
    // that a call such as AsString can follow directly.
    const JsonValue& Expect(const JsonValue& aValue, JsonKind aKind, const std::string& aPath) const {
        const bool ok = aKind == JsonKind::Float ? aValue.IsNumber() : aValue.Kind() == aKind;
        if (!ok)
            Fail(aPath, std::string("expected ") +
                            (aKind == JsonKind::Float ? "a number" : JsonKindName(aKind)) + ", found " +
                            JsonKindName(aValue.Kind()));
        return aValue;
    }

    // An empty array passes and gives an empty list. Buttons reject that afterwards, while axis
    // keys accept it. Order and repeats are kept as written.
    std::vector<InputSource> Sources(const JsonValue& aValue, const std::string& aPath) const {
        std::vector<InputSource> sources;
        Expect(aValue, JsonKind::Array, aPath);
        for (std::size_t index = 0; index < aValue.Size(); ++index) {
            const std::string path = aPath + "/" + std::to_string(index);
            const std::string& name = Expect(aValue.At(index), JsonKind::String, path).AsString();
            const auto source = InputSourceFromName(name);
            if (!source) Fail(path, "unknown key or button \"" + name + "\"");
            sources.push_back(*source);
        }
        return sources;
    }

    float Number(const JsonValue& aValue, const std::string& aPath, float aMaximum) const {
        const double value = Expect(aValue, JsonKind::Float, aPath).AsFloat();
        // Written as a negated range so that not-a-number, which fails both comparisons, is
        // refused too. The check runs on the double, before narrowing. With the limit 0.99f, which
        // as a double is slightly above 0.99, a document value of 0.99 still passes.
        if (!(value >= 0.0 && value <= aMaximum)) Fail(aPath, "must be from 0 to " + Format(aMaximum));
        return static_cast<float>(value);
    }

    bool Bool(const JsonValue& aValue, const std::string& aPath) const {
        return Expect(aValue, JsonKind::Bool, aPath).AsBool();
    }

private:
    // Stream formatting keeps the limit short in messages: 0.99 stays 0.99, where std::to_string
    // would give 0.990000.
    static std::string Format(float aValue) {
        std::ostringstream text;
        text << aValue;
        return text.str();
    }

    std::string pDocument;
};

}  // namespace

const InputDefinition* InputMap::Find(std::string_view aName) const {
    for (const InputDefinition& input : pInputs)
        if (input.name == aName) return &input;
    return nullptr;
}

// Finds the entry or adds an empty one, so a button and axes of the same name share one
// definition. Use the returned reference before the next call, since adding an entry may move the
// others.
InputDefinition& InputMap::Definition(const std::string& aName) {
    for (InputDefinition& input : pInputs)
        if (input.name == aName) return input;
    pInputs.push_back(InputDefinition{aName, {}, {}});
    return pInputs.back();
}

InputMap InputMap::Parse(std::string_view aText, std::string_view aDocument) {
    const Reader reader(aDocument);
    JsonValue root;
    try {
        root = ParseJson(aText);
    } catch (const JsonError& error) {
        // Rethrown as InputMapError, so bad JSON syntax and bad content reach the caller as the
        // same type.
        throw InputMapError(std::string(aDocument) + ": " + error.what());
    }
    reader.Expect(root, JsonKind::Object, "");
    InputMap map;
    constexpr float kLarge = 1e6f;

    // Gives the entry's name or fails when it is missing, not a string or empty. It runs before
    // the field loops so that their messages can quote the name.
    const auto name = [&](const JsonValue& aEntry, const std::string& aPath) -> std::string {
        const JsonValue* value = aEntry.Find("name");
        if (!value) reader.Fail(aPath, "missing \"name\"");
        const std::string& text = reader.Expect(*value, JsonKind::String, aPath + "/name").AsString();
        if (text.empty()) reader.Fail(aPath + "/name", "empty name");
        return text;
    };

    for (const JsonMember& member : root.AsObject()) {
        const std::string section = "/" + member.name;
        if (member.name == "buttons") {
            reader.Expect(member.value, JsonKind::Array, section);
            for (std::size_t index = 0; index < member.value.Size(); ++index) {
                const std::string path = section + "/" + std::to_string(index);
                const JsonValue& entry = reader.Expect(member.value.At(index), JsonKind::Object, path);
                const std::string inputName = name(entry, path);
                InputDefinition& input = map.Definition(inputName);
                // An accepted button always has sources, so a filled list means the name was used
                // by an earlier button. An axis of that name leaves the list empty and does not
                // trip this.
                if (!input.buttonSources.empty())
                    reader.Fail(path + "/name", "button \"" + inputName + "\" is defined twice");
                for (const JsonMember& field : entry.AsObject()) {
                    if (field.name == "name") continue;
                    if (field.name != "sources") reader.Fail(path + "/" + field.name, "unknown field");
                    input.buttonSources = reader.Sources(field.value, path + "/sources");
                }
                // Catches both a missing "sources" field and an empty array, and keeps the
                // duplicate test above reliable.
                if (input.buttonSources.empty())
                    reader.Fail(path, "button \"" + inputName + "\" has no sources");
            }
        } else if (member.name == "axes") {
            reader.Expect(member.value, JsonKind::Array, section);
            for (std::size_t index = 0; index < member.value.Size(); ++index) {
                const std::string path = section + "/" + std::to_string(index);
                const JsonValue& entry = reader.Expect(member.value.At(index), JsonKind::Object, path);
                const std::string inputName = name(entry, path);
                AxisBinding axis;
                // Counts the kinds of source the entry names; keys makes "positive" and "negative"
                // count as one together. Both of them give 1, "positive" with "gamepadAxis" gives
                // 2, and an entry with only "sensitivity" gives 0.
                int kinds = 0;
                bool keys = false;
                for (const JsonMember& field : entry.AsObject()) {
                    const std::string fieldPath = path + "/" + field.name;
                    if (field.name == "name") continue;
                    if (field.name == "positive" || field.name == "negative") {
                        (field.name == "positive" ? axis.positive : axis.negative) =
                            reader.Sources(field.value, fieldPath);
                        if (!keys) ++kinds;
                        keys = true;
                        axis.kind = AxisBinding::Kind::Keys;
                    } else if (field.name == "gamepadAxis") {
                        const std::string& text =
                            reader.Expect(field.value, JsonKind::String, fieldPath).AsString();
                        const auto gamepadAxis = GamepadAxisFromName(text);
                        if (!gamepadAxis) reader.Fail(fieldPath, "unknown gamepad axis \"" + text + "\"");
                        axis.kind = AxisBinding::Kind::Gamepad;
                        axis.gamepadAxis = *gamepadAxis;
                        ++kinds;
                    } else if (field.name == "mouse") {
                        const std::string& text =
                            reader.Expect(field.value, JsonKind::String, fieldPath).AsString();
                        if (text == "X") axis.mouseAxis = AxisBinding::MouseAxis::X;
                        else if (text == "Y") axis.mouseAxis = AxisBinding::MouseAxis::Y;
                        else if (text == "ScrollWheel") axis.mouseAxis = AxisBinding::MouseAxis::ScrollWheel;
                        else
                            reader.Fail(fieldPath,
                                        "unknown mouse axis \"" + text + "\" (X, Y or ScrollWheel)");
                        axis.kind = AxisBinding::Kind::Mouse;
                        ++kinds;
                    } else if (field.name == "sensitivity") {
                        axis.sensitivity = reader.Number(field.value, fieldPath, kLarge);
                    } else if (field.name == "gravity") {
                        axis.gravity = reader.Number(field.value, fieldPath, kLarge);
                    } else if (field.name == "deadZone") {
                        axis.deadZone = reader.Number(field.value, fieldPath, 0.99f);
                    } else if (field.name == "scale") {
                        axis.scale = reader.Number(field.value, fieldPath, kLarge);
                    } else if (field.name == "snap") {
                        axis.snap = reader.Bool(field.value, fieldPath);
                    } else if (field.name == "invert") {
                        axis.invert = reader.Bool(field.value, fieldPath);
                    } else {
                        reader.Fail(fieldPath, "unknown field");
                    }
                }
                // Only a count of 1 passes, so axis.kind has been set exactly once in meaning and
                // no other source field is silently ignored.
                if (kinds != 1)
                    reader.Fail(
                        path,
                        "axis \"" + inputName +
                            "\" needs exactly one of positive/negative keys, \"gamepadAxis\" or \"mouse\"");
                // Appended, not replaced: entries that repeat a name add bindings to it, so one
                // axis can have keys and a gamepad stick. The definition is looked up only after
                // the whole entry has passed.
                map.Definition(inputName).axes.push_back(std::move(axis));
            }
        } else {
            // A misspelt section is an error, but a missing one is not: an empty object gives an
            // empty map.
            reader.Fail(section, "unknown section (buttons or axes)");
        }
    }
    return map;
}

InputMap InputMap::LoadResource(std::string_view aPath) {
    const auto file = Resources::Locate(aPath, {".json"});
    if (!file) throw InputMapError(std::string(aPath) + ".json: no such input document in the assets folder");
    return LoadFile(*file);
}

InputMap InputMap::LoadFile(const std::filesystem::path& aPath) {
    // Binary mode hands the bytes to the parser without newline translation. An empty file is not
    // caught here and reaches Parse as empty text.
    std::ifstream file(aPath, std::ios::binary);
    if (!file) throw InputMapError(aPath.string() + ": cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), aPath.string());
}

}  // namespace platform
