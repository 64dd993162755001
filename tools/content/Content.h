#pragma once
// What the content generators share: reading their sources with errors that name the file and
// the place, the palette, the component kinds they may write, primitive shapes as components,
// and merged meshes written as mesh files.
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace content {

using Json = nlohmann::ordered_json;
using Vec3 = std::array<double, 3>;

// A fault in a source: "<file>: <place>: <message>".
// The command line of a generator: "--name value" options, the "--all-kinds" switch (write every
// component kind instead of those of --kinds) and, for the tools that take them, source files.
struct ToolArguments {
    std::map<std::string, std::string> options;
    bool allKinds = false;
    std::vector<std::string> files;
};

// Nothing when an option lacks its value, a required option is missing (--kinds is required
// without --all-kinds), or source files are given to a tool that takes none or missing from one
// that needs them.
std::optional<ToolArguments> ReadToolArguments(int aCount, char** aArguments,
                                               const std::vector<std::string>& aRequired, bool aTakesFiles);

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON value of a source with where it sits.
struct Where {
    std::string file;
    std::string pointer;
    [[noreturn]] void Fail(const std::string& aMessage) const;
    Where At(const std::string& aMember) const { return {file, pointer + "/" + aMember}; }
    Where At(std::size_t aIndex) const { return {file, pointer + "/" + std::to_string(aIndex)}; }
};

Json ReadJsonFile(const std::filesystem::path& aFile);
// Fails on a member not in aAllowed.
void CheckMembers(const Json& aObject, const Where& aWhere, const std::set<std::string>& aAllowed);
Vec3 ReadVec3(const Json& aValue, const Where& aWhere);
double ReadNumber(const Json& aValue, const Where& aWhere);
const std::string& ReadString(const Json& aValue, const Where& aWhere);

Json ToJson(const Vec3& aVector);
// Rounded to millimetres (and hundredths of degrees) so documents stay short and stable.
double Round(double aValue);

// Colour names to RGB (0..1); the file maps names to [r, g, b] with components 0..255.
class Palette {
public:
    static Palette Read(const std::filesystem::path& aFile);
    // Fails naming aWhere for an unknown colour.
    const Vec3& Colour(const std::string& aName, const Where& aWhere) const;
    // The material resource path of a colour ("Palette/Red", under Materials/).
    static std::string MaterialPath(const std::string& aName) { return "Palette/" + aName; }
    // Writes Materials/Palette/<name>.material for every colour, and the vertex-colour material
    // merged meshes use.
    void WriteMaterials(const std::filesystem::path& aOut) const;
    static constexpr const char* kVertexColourMaterial = "Palette/VertexColour";

private:
    std::map<std::string, Vec3> pColours;
};

// The component kinds the engine registers (AvailableKinds.txt).
class Kinds {
public:
    static Kinds Read(const std::filesystem::path& aFile);
    static Kinds All();
    bool Has(const std::string& aKind) const { return pAll || pKinds.count(aKind) != 0; }
    // The components of known kinds; counts the rest in left().
    Json Filter(const Json& aComponents) const;
    const std::map<std::string, int>& left() const { return pLeft; }

private:
    bool pAll = false;
    std::set<std::string> pKinds;
    mutable std::map<std::string, int> pLeft;
};

enum class Shape { Box, Sphere, Cylinder, Cone, Capsule, Wedge, Plane, Quad };
Shape ReadShape(const std::string& aName, const Where& aWhere);
const char* ShapeName(Shape aShape);

// The components that draw a primitive of the given extents (its bounding box, metres) in a
// palette material, and its collider: "None", "Box", "Sphere", "Capsule", "Mesh", "Trigger".
Json ShapeComponents(Shape aShape, const Vec3& aSize, const std::string& aColour,
                     const std::string& aCollider, const Where& aWhere);
// The components of an object drawing a mesh file (resource path under Meshes/, no extension),
// with an optional box collider around aCentre.
Json MeshComponents(const std::string& aMesh, const std::string& aCollider, const Vec3& aCentre,
                    const Vec3& aSize);

// Euler degrees applied z, then x, then y (left-handed, y up).
Vec3 Rotate(const Vec3& aEuler, const Vec3& aVector);

// A placement: axes and origin of a local space in its parent's space.
struct Frame {
    Vec3 x{1, 0, 0};
    Vec3 y{0, 1, 0};
    Vec3 z{0, 0, 1};
    Vec3 origin{0, 0, 0};
    Vec3 Direction(const Vec3& aLocal) const;
    Vec3 Point(const Vec3& aLocal) const;
    // The frame of a child placed at aPosition, turned by aEuler.
    Frame Child(const Vec3& aPosition, const Vec3& aEuler) const;
};

// Primitives merged into one mesh with vertex colours and flat normals.
class MeshBuilder {
public:
    // A primitive of extents aSize centred on the origin of aFrame.
    void Add(Shape aShape, const Vec3& aSize, const Frame& aFrame, const Vec3& aColour);
    // Only the four upright faces of a box (window bands around a building, whose top and bottom
    // nobody sees).
    void AddSides(const Vec3& aSize, const Frame& aFrame, const Vec3& aColour);
    bool empty() const { return pTriangles.empty(); }
    std::size_t triangleCount() const { return pTriangles.size() / 3; }
    // Bounds of every vertex.
    Vec3 min() const { return pMin; }
    Vec3 max() const { return pMax; }
    // The mesh file text (format version 1).
    std::string Text() const;

private:
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec3 colour;
    };
    void Triangle(Vec3 aA, Vec3 aB, Vec3 aC, const Vec3& aOutward, const Vec3& aColour);
    void Quad(const Vec3& aA, const Vec3& aB, const Vec3& aC, const Vec3& aD, const Vec3& aOutward,
              const Vec3& aColour);
    std::vector<Vertex> pTriangles;
    Vec3 pMin{1e30, 1e30, 1e30};
    Vec3 pMax{-1e30, -1e30, -1e30};
};

// A PNG file of RGB pixels (rows from the top).
std::string EncodePng(int aWidth, int aHeight, const std::vector<std::uint8_t>& aRgb);

// Writes aText to aOut/aRelative (folders made as needed) unless the file already holds it.
void WriteFile(const std::filesystem::path& aOut, const std::string& aRelative, const std::string& aText);
std::string Dump(const Json& aDocument, bool aReadable);

}  // namespace content
