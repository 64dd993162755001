/*
 * Parses JSON text into a tree, hands out checked views of its values, and reads and writes whole
 * files. Read loads a file and passes its text to Parse; Root opens the first Node, and Get,
 * Element, Elements and Members step down from there, each adding a segment to the path. A value
 * of the wrong kind ends in Fail, which throws SourceError. Nodes share ownership of the
 * document's name but only point into its tree, so the SourceDocument, or a copy of it, must
 * outlive them.
 */
#include "SourceDocument.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace tools {

using platform::JsonValue;

Node::Node(std::shared_ptr<const std::string> aDocument, const JsonValue* aValue, std::string aPath)
    : pDocument(std::move(aDocument)), pValue(aValue), pPath(std::move(aPath)) {}

void Node::Fail(std::string_view aMessage) const {
    // The root's path is empty and is shown as "/". Since this throws, callers go on after a
    // failed check as if it had held.
    throw SourceError(*pDocument + ": " + (pPath.empty() ? std::string("/") : pPath) + ": " +
                      std::string(aMessage));
}

double Node::Number() const {
    if (!pValue->IsNumber())
        Fail(std::string("expected a number, found ") + platform::JsonKindName(pValue->Kind()));
    return pValue->AsFloat();
}

double Node::Number(double aMinimum, double aMaximum) const {
    const double number = Number();
    // NaN would slip through both comparisons, so isfinite has to catch it. The bounds themselves
    // are allowed.
    if (!std::isfinite(number) || number < aMinimum || number > aMaximum) {
        std::ostringstream message;
        message << number << " is outside " << aMinimum << " to " << aMaximum;
        Fail(message.str());
    }
    return number;
}

int Node::Integer(int aMinimum, int aMaximum) const {
    if (!pValue->IsInteger())
        Fail(std::string("expected an integer, found ") + platform::JsonKindName(pValue->Kind()));
    // The range check comes before the cast: both bounds are ints, so the cast below cannot
    // overflow.
    const double number = Number(aMinimum, aMaximum);
    return static_cast<int>(number);
}

bool Node::Bool() const {
    if (!pValue->IsBool())
        Fail(std::string("expected true or false, found ") + platform::JsonKindName(pValue->Kind()));
    return pValue->AsBool();
}

const std::string& Node::String() const {
    if (!pValue->IsString())
        Fail(std::string("expected a text, found ") + platform::JsonKindName(pValue->Kind()));
    return pValue->AsString();
}

std::size_t Node::Size() const {
    if (!pValue->IsArray())
        Fail(std::string("expected a list, found ") + platform::JsonKindName(pValue->Kind()));
    return pValue->Size();
}

Node Node::Element(std::size_t aIndex) const {
    // Size has already failed here if this is no array. Index 2 in a list of two reports "expected
    // at least 3 elements".
    if (aIndex >= Size()) Fail("expected at least " + std::to_string(aIndex + 1) + " elements");
    return Node(pDocument, &pValue->At(aIndex), pPath + "/" + std::to_string(aIndex));
}

std::vector<Node> Node::Elements() const {
    std::vector<Node> elements;
    for (std::size_t i = 0; i < Size(); ++i) elements.push_back(Element(i));
    return elements;
}

std::vector<std::pair<std::string, Node>> Node::Members(
    std::initializer_list<std::string_view> aAllowed) const {
    if (!pValue->IsObject())
        Fail(std::string("expected an object, found ") + platform::JsonKindName(pValue->Kind()));
    std::vector<std::pair<std::string, Node>> members;
    for (const platform::JsonMember& member : pValue->AsObject()) {
        Node node(pDocument, &member.value, pPath + "/" + member.name);
        // Unknown names fail at the member itself, so a misspelt optional key is reported instead
        // of being passed over.
        if (aAllowed.size() > 0) {
            bool known = false;
            for (std::string_view allowed : aAllowed) known = known || allowed == member.name;
            if (!known) node.Fail("unknown key");
        }
        // Only the names before this one are in the list, so a repeated key fails at its second
        // appearance, whether or not names are restricted.
        for (const auto& [name, earlier] : members)
            if (name == member.name) node.Fail("given twice");
        members.emplace_back(member.name, node);
    }
    return members;
}

// Answers false, without failing, on a value that is no object; Get fails there.
bool Node::Has(std::string_view aName) const { return pValue->IsObject() && pValue->Find(aName) != nullptr; }

Node Node::Get(std::string_view aName) const {
    if (!pValue->IsObject())
        Fail(std::string("expected an object, found ") + platform::JsonKindName(pValue->Kind()));
    const JsonValue* member = pValue->Find(aName);
    if (member == nullptr) Fail("missing \"" + std::string(aName) + "\"");
    return Node(pDocument, member, pPath + "/" + std::string(aName));
}

// The default replaces an absent member only: one that is present with the wrong kind still fails
// in Number. StringOr and BoolOr work the same way.
double Node::NumberOr(std::string_view aName, double aDefault) const {
    return Has(aName) ? Get(aName).Number() : aDefault;
}

std::string Node::StringOr(std::string_view aName, std::string aDefault) const {
    return Has(aName) ? Get(aName).String() : aDefault;
}

bool Node::BoolOr(std::string_view aName, bool aDefault) const {
    return Has(aName) ? Get(aName).Bool() : aDefault;
}

SourceDocument SourceDocument::Read(const std::filesystem::path& aFile) {
    return Parse(aFile.generic_string(), ReadTextFile(aFile));
}

SourceDocument SourceDocument::Parse(std::string aName, std::string_view aText) {
    SourceDocument document;
    // Stored before parsing because the handler below needs the name, and aName has been moved
    // from by then.
    document.pName = std::make_shared<const std::string>(std::move(aName));
    try {
        document.pRoot = std::make_shared<const JsonValue>(platform::ParseJson(aText));
    } catch (const platform::JsonError& error) {
        throw SourceError(*document.pName + ":" + std::to_string(error.Line()) + ":" +
                          std::to_string(error.Column()) + ": " + error.what());
    }
    return document;
}

Node SourceDocument::Root() const { return Node(pName, pRoot.get(), ""); }

std::string ReadTextFile(const std::filesystem::path& aFile) {
    // Binary mode keeps line ends as they are, so the text matches the file byte for byte.
    std::ifstream in(aFile, std::ios::binary);
    if (!in) throw SourceError(aFile.generic_string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFileIfChanged(const std::filesystem::path& aFile, std::string_view aText) {
    std::error_code error;
    // The error code overload reports a missing file as false instead of throwing. The reader
    // closes with this block, before the same file is opened for writing.
    if (std::filesystem::is_regular_file(aFile, error)) {
        std::ifstream in(aFile, std::ios::binary);
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == aText) return;
    }
    // A failure to create the folder is not reported here; opening the file then fails and the
    // check after the write throws.
    if (aFile.has_parent_path()) std::filesystem::create_directories(aFile.parent_path(), error);
    std::ofstream out(aFile, std::ios::binary | std::ios::trunc);
    out.write(aText.data(), static_cast<std::streamsize>(aText.size()));
    if (!out) throw SourceError(aFile.generic_string() + ": cannot be written");
}

void WriteBinaryFile(const std::filesystem::path& aFile, const std::vector<unsigned char>& aBytes) {
    WriteFileIfChanged(aFile, std::string_view(reinterpret_cast<const char*>(aBytes.data()), aBytes.size()));
}

std::uint64_t StableHash(std::string_view aText) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : aText) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms. The multiplication wraps modulo 2^64 by design
        // of unsigned arithmetic.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace tools
