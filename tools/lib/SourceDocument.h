#pragma once
// Reading the generators' source documents (JSON). Every value is reached through a Node that
// knows its document and its JSON path, so that an error names both:
// "tools/soundgen/effects/Weapons.json: /Weapons/PistolFire/layers/1/wave: unknown wave "sin"".
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Json.h"

namespace tools {

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Node {
public:
    Node(std::shared_ptr<const std::string> aDocument, const platform::JsonValue* aValue, std::string aPath);

    const platform::JsonValue& value() const { return *pValue; }
    const std::string& path() const { return pPath; }
    const std::string& document() const { return *pDocument; }

    bool IsNumber() const { return pValue->IsNumber(); }
    bool IsString() const { return pValue->IsString(); }
    bool IsArray() const { return pValue->IsArray(); }
    bool IsObject() const { return pValue->IsObject(); }

    double Number() const;
    double Number(double aMinimum, double aMaximum) const;
    int Integer(int aMinimum, int aMaximum) const;
    bool Bool() const;
    const std::string& String() const;

    std::size_t Size() const;  // of an array
    Node Element(std::size_t aIndex) const;
    std::vector<Node> Elements() const;

    // Members of an object in document order; every name must be one of aAllowed (an empty list
    // allows any name).
    std::vector<std::pair<std::string, Node>> Members(
        std::initializer_list<std::string_view> aAllowed = {}) const;
    bool Has(std::string_view aName) const;
    Node Get(std::string_view aName) const;  // required member
    double NumberOr(std::string_view aName, double aDefault) const;
    std::string StringOr(std::string_view aName, std::string aDefault) const;
    bool BoolOr(std::string_view aName, bool aDefault) const;

    [[noreturn]] void Fail(std::string_view aMessage) const;

private:
    std::shared_ptr<const std::string> pDocument;
    const platform::JsonValue* pValue;
    std::string pPath;
};

// A parsed document; its root stays alive with it.
class SourceDocument {
public:
    // Reads and parses aFile; a syntax error is a SourceError naming the file, line and column.
    static SourceDocument Read(const std::filesystem::path& aFile);
    static SourceDocument Parse(std::string aName, std::string_view aText);

    Node Root() const;
    const std::string& name() const { return *pName; }

private:
    std::shared_ptr<const std::string> pName;
    std::shared_ptr<const platform::JsonValue> pRoot;
};

// Writes aText to aFile unless the file already holds exactly that text (keeps time stamps of
// unchanged outputs). Creates the folder. Throws SourceError when it cannot write.
void WriteFileIfChanged(const std::filesystem::path& aFile, std::string_view aText);
void WriteBinaryFile(const std::filesystem::path& aFile, const std::vector<unsigned char>& aBytes);
std::string ReadTextFile(const std::filesystem::path& aFile);

// A stable 64-bit hash (FNV-1a) of a name: seeds that do not depend on the order of work.
std::uint64_t StableHash(std::string_view aText);

}  // namespace tools
