/*
 * Shared ground for the content tools: it reads and checks their JSON input, builds component
 * lists and meshes, and writes the results. Input errors are thrown as ContentError, mostly
 * through a Where that carries the file and the JSON pointer of the faulty member. Numbers go out
 * through Round, so output has three decimals. Palette and Kinds are loaded from files and then
 * used to write materials and to filter components, while MeshBuilder collects triangles through
 * its Add methods until Text turns them into the mesh format. WriteFile leaves a file alone if its
 * content would not change.
 */
#include "content/Content.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

namespace content {

// Returns nullopt for an option without its value, a file where none is taken, a missing required
// option, a missing file list, or when neither --all-kinds nor --kinds is given. Unknown options
// are stored without complaint. Option names keep their dashes, so aRequired must list them with
// dashes too.
std::optional<ToolArguments> ReadToolArguments(int aCount, char** aArguments,
                                               const std::vector<std::string>& aRequired, bool aTakesFiles) {
    ToolArguments arguments;
    for (int i = 1; i < aCount; ++i) {
        const std::string argument = aArguments[i];
        // Tested before the general "--" case, because this flag takes no value and would
        // otherwise swallow the next argument.
        if (argument == "--all-kinds") {
            arguments.allKinds = true;
        } else if (argument.rfind("--", 0) == 0) {
            if (i + 1 >= aCount) return std::nullopt;
            // The next argument is taken as the value whatever it looks like, and a repeated
            // option keeps the last one.
            arguments.options[argument] = aArguments[++i];
        } else if (aTakesFiles) {
            arguments.files.push_back(argument);
        } else {
            return std::nullopt;
        }
    }
    for (const std::string& required : aRequired)
        if (!arguments.options.count(required)) return std::nullopt;
    if (!arguments.allKinds && !arguments.options.count("--kinds")) return std::nullopt;
    if (aTakesFiles && arguments.files.empty()) return std::nullopt;
    return arguments;
}

namespace fs = std::filesystem;

// Gives messages such as "City.json: /missions/0: expected an object"; an empty pointer, meaning
// the whole document, is left out. It throws, so code after a failed check can rely on the check.
void Where::Fail(const std::string& aMessage) const {
    throw ContentError(file + ": " + (pointer.empty() ? "" : pointer + ": ") + aMessage);
}

Json ReadJsonFile(const fs::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    if (!in) throw ContentError(aFile.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    try {
        // A parse error is turned into a ContentError with the file's name, so callers have one
        // type to catch. An empty file ends here too, as it is not valid JSON.
        return Json::parse(text.str());
    } catch (const Json::parse_error& error) {
        throw ContentError(aFile.string() + ": " + error.what());
    }
}

// Catches misspelt members, but not missing ones; those are left to the readers of the single
// values.
void CheckMembers(const Json& aObject, const Where& aWhere, const std::set<std::string>& aAllowed) {
    if (!aObject.is_object()) aWhere.Fail("expected an object");
    for (const auto& [key, value] : aObject.items()) {
        if (!aAllowed.count(key)) aWhere.At(key).Fail("unknown member");
    }
}

double ReadNumber(const Json& aValue, const Where& aWhere) {
    if (!aValue.is_number()) aWhere.Fail("expected a number");
    return aValue.get<double>();
}

Vec3 ReadVec3(const Json& aValue, const Where& aWhere) {
    // The size is checked before the elements are read by index. A wrong element is then reported
    // with its own index in the pointer.
    if (!aValue.is_array() || aValue.size() != 3) aWhere.Fail("expected three numbers");
    return {ReadNumber(aValue[0], aWhere.At(0)), ReadNumber(aValue[1], aWhere.At(1)),
            ReadNumber(aValue[2], aWhere.At(2))};
}

// Returns a reference into aValue, so the text lasts no longer than the Json it came from.
const std::string& ReadString(const Json& aValue, const Where& aWhere) {
    if (!aValue.is_string()) aWhere.Fail("expected a text");
    return aValue.get_ref<const std::string&>();
}

// Rounds to three decimals: 1.23456 becomes 1.235. A value such as -0.0004 would round to negative
// zero, which compares equal to 0 and is replaced by plain 0.
double Round(double aValue) {
    const double rounded = std::round(aValue * 1000.0) / 1000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

Json ToJson(const Vec3& aVector) {
    return Json::array({Round(aVector[0]), Round(aVector[1]), Round(aVector[2])});
}

// Reads components from 0 to 255 and keeps them from 0 to 1, so 128 is stored as 0.502. The range
// is checked before the division, so the message speaks of the numbers as written in the file.
Palette Palette::Read(const fs::path& aFile) {
    const Json document = ReadJsonFile(aFile);
    const Where where{aFile.filename().string(), ""};
    if (!document.is_object()) where.Fail("expected an object of colours");
    Palette palette;
    for (const auto& [name, value] : document.items()) {
        const Vec3 rgb = ReadVec3(value, where.At(name));
        for (double component : rgb)
            if (component < 0 || component > 255) where.At(name).Fail("colour components run from 0 to 255");
        palette.pColours[name] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
    }
    return palette;
}

// aWhere is the place that asked for the colour, so an unknown name is reported there and not in
// the palette's file. The reference points into this palette and lasts as long as it does.
const Vec3& Palette::Colour(const std::string& aName, const Where& aWhere) const {
    const auto found = pColours.find(aName);
    if (found == pColours.end()) aWhere.Fail("no colour of the palette is called \"" + aName + "\"");
    return found->second;
}

void Palette::WriteMaterials(const fs::path& aOut) const {
    for (const auto& [name, rgb] : pColours) {
        Json material;
        material["kind"] = "Lit";
        material["color"] = Json::array({Round(rgb[0]), Round(rgb[1]), Round(rgb[2]), 1.0});
        WriteFile(aOut, "Materials/" + MaterialPath(name) + ".material", Dump(material, true));
    }
    // One more material, for the meshes that MeshComponents describes. White leaves the vertex
    // colours unchanged when the shader multiplies them.
    Json vertexColour;
    vertexColour["kind"] = "Lit";  // the lit shader multiplies by the vertex colours
    vertexColour["color"] = Json::array({1.0, 1.0, 1.0, 1.0});
    WriteFile(aOut, std::string("Materials/") + kVertexColourMaterial + ".material",
              Dump(vertexColour, true));
}

// Reads names separated by spaces or line ends, several to a line if wanted. A '#' starts a
// comment that runs to the end of its line.
Kinds Kinds::Read(const fs::path& aFile) {
    std::ifstream in(aFile);
    if (!in) throw ContentError(aFile.string() + ": cannot be read");
    Kinds kinds;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        for (std::string word; words >> word;) kinds.pKinds.insert(word);
    }
    return kinds;
}

Kinds Kinds::All() {
    Kinds kinds;
    // Sets a flag instead of filling pKinds, so no list of kinds has to be kept up to date for
    // this case.
    kinds.pAll = true;
    return kinds;
}

// Keeps the accepted components in their order and counts the others by kind in pLeft, which
// changes although the method is const. A component without a "kind" is tested and counted under
// the empty name.
Json Kinds::Filter(const Json& aComponents) const {
    Json kept = Json::array();
    for (const Json& component : aComponents) {
        const std::string kind = component.value("kind", "");
        if (Has(kind)) kept.push_back(component);
        else ++pLeft[kind];
    }
    return kept;
}

namespace {
// The order must match the Shape enum: ReadShape casts an index into it and ShapeName indexes by
// the enum's value.
constexpr const char* kShapeNames[] = {"Box",     "Sphere", "Cylinder", "Cone",
                                       "Capsule", "Wedge",  "Plane",    "Quad"};
}

Shape ReadShape(const std::string& aName, const Where& aWhere) {
    // The 8 is the length of kShapeNames, so a new shape needs this bound, the table and the
    // message below changed together.
    for (int i = 0; i < 8; ++i)
        if (aName == kShapeNames[i]) return static_cast<Shape>(i);
    aWhere.Fail("\"" + aName +
                "\" is not a shape (Box, Sphere, Cylinder, Cone, Capsule, Wedge, Plane, Quad)");
}

const char* ShapeName(Shape aShape) { return kShapeNames[static_cast<int>(aShape)]; }

// Describes a primitive by its name and size, with a collider fitted to the same size. aWhere is
// needed just for an unknown collider name, so callers with a fixed name pass an empty one.
Json ShapeComponents(Shape aShape, const Vec3& aSize, const std::string& aColour,
                     const std::string& aCollider, const Where& aWhere) {
    Json components = Json::array();
    components.push_back({{"kind", "MeshFilter"}, {"primitive", ShapeName(aShape)}, {"size", ToJson(aSize)}});
    components.push_back({{"kind", "MeshRenderer"}, {"material", Palette::MaterialPath(aColour)}});
    if (aCollider == "None") return components;
    if (aCollider == "Box" || aCollider == "Trigger") {
        Json box{{"kind", "BoxCollider"}, {"size", ToJson(aSize)}};
        // A trigger is the same box with one more flag, so both have the same extents.
        if (aCollider == "Trigger") box["isTrigger"] = true;
        components.push_back(box);
    } else if (aCollider == "Sphere") {
        // The largest side sets the radius, so a size of 2, 4, 3 gives a radius of 2 and the
        // sphere encloses the longest axis.
        components.push_back(
            {{"kind", "SphereCollider"}, {"radius", Round(std::max({aSize[0], aSize[1], aSize[2]}) / 2)}});
    } else if (aCollider == "Capsule") {
        // The radius comes from the wider of x and z, and the height is y, so the capsule stands
        // upright.
        components.push_back({{"kind", "CapsuleCollider"},
                              {"radius", Round(std::max(aSize[0], aSize[2]) / 2)},
                              {"height", Round(aSize[1])}});
    } else if (aCollider == "Mesh") {
        components.push_back({{"kind", "MeshCollider"}});
    } else {
        aWhere.Fail("\"" + aCollider + "\" is not a collider (None, Box, Sphere, Capsule, Mesh, Trigger)");
    }
    return components;
}

// The counterpart of ShapeComponents for a built mesh. The box takes a centre as well, since a
// mesh need not lie evenly around its origin. Collider names other than Box, Trigger and Mesh add
// none.
Json MeshComponents(const std::string& aMesh, const std::string& aCollider, const Vec3& aCentre,
                    const Vec3& aSize) {
    Json components = Json::array();
    components.push_back({{"kind", "MeshFilter"}, {"mesh", "Meshes/" + aMesh}});
    components.push_back({{"kind", "MeshRenderer"}, {"material", Palette::kVertexColourMaterial}});
    if (aCollider == "Box" || aCollider == "Trigger") {
        Json box{{"kind", "BoxCollider"}, {"center", ToJson(aCentre)}, {"size", ToJson(aSize)}};
        if (aCollider == "Trigger") box["isTrigger"] = true;
        components.push_back(box);
    } else if (aCollider == "Mesh") {
        components.push_back({{"kind", "MeshCollider"}});
    }
    return components;
}

// Turns about z first, then x, then y; another order gives other results once two angles are set.
// A pitch of 90 sends +z to -y, which is looking straight down, and a yaw of 90 sends +z to +x.
Vec3 Rotate(const Vec3& aEuler, const Vec3& aVector) {
    const double toRadians = std::numbers::pi / 180.0;
    Vec3 v = aVector;
    const double z = aEuler[2] * toRadians, x = aEuler[0] * toRadians, y = aEuler[1] * toRadians;
    v = {v[0] * std::cos(z) - v[1] * std::sin(z), v[0] * std::sin(z) + v[1] * std::cos(z), v[2]};
    v = {v[0], v[1] * std::cos(x) - v[2] * std::sin(x), v[1] * std::sin(x) + v[2] * std::cos(x)};
    v = {v[0] * std::cos(y) + v[2] * std::sin(y), v[1], -v[0] * std::sin(y) + v[2] * std::cos(y)};
    return v;
}

// x, y and z are the frame's axes in the outer space, so this is a sum of axes weighted by the
// local components. The origin is left out, which is the difference from Point.
Vec3 Frame::Direction(const Vec3& aLocal) const {
    return {x[0] * aLocal[0] + y[0] * aLocal[1] + z[0] * aLocal[2],
            x[1] * aLocal[0] + y[1] * aLocal[1] + z[1] * aLocal[2],
            x[2] * aLocal[0] + y[2] * aLocal[1] + z[2] * aLocal[2]};
}

Vec3 Frame::Point(const Vec3& aLocal) const {
    const Vec3 d = Direction(aLocal);
    return {d[0] + origin[0], d[1] + origin[1], d[2] + origin[2]};
}

// The child's axes are turned by its own angles first and then by this frame, and its position is
// read in this frame. Frames carry no scale, so sizes have to be applied to points before Point,
// as MeshBuilder does.
Frame Frame::Child(const Vec3& aPosition, const Vec3& aEuler) const {
    Frame child;
    child.x = Direction(Rotate(aEuler, {1, 0, 0}));
    child.y = Direction(Rotate(aEuler, {0, 1, 0}));
    child.z = Direction(Rotate(aEuler, {0, 0, 1}));
    child.origin = Point(aPosition);
    return child;
}

namespace {
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Normalised(const Vec3& a) {
    const double length = std::sqrt(Dot(a, a));
    // A vector without length becomes straight up instead of dividing by zero.
    return length > 0 ? Vec3{a[0] / length, a[1] / length, a[2] / length} : Vec3{0, 1, 0};
}
}  // namespace

// Callers may give the corners in either winding: aOutward decides which side is the front, and
// only the sign of its dot product with the normal matters, so it need not have unit length or be
// exact.
void MeshBuilder::Triangle(Vec3 aA, Vec3 aB, Vec3 aC, const Vec3& aOutward, const Vec3& aColour) {
    Vec3 normal = Cross(Sub(aB, aA), Sub(aC, aA));
    // Compares the squared cross product, so it drops triangles whose doubled area is below 1e-9.
    // The shapes below rely on this for their collapsed faces.
    if (Dot(normal, normal) < 1e-18) return;  // degenerate
    // Front faces wind clockwise seen from the front, which makes (b - a) x (c - a) point out.
    if (Dot(normal, aOutward) < 0) {
        // Swapping two corners reverses the winding, so the normal has to be negated with it.
        std::swap(aB, aC);
        normal = {-normal[0], -normal[1], -normal[2]};
    }
    normal = Normalised(normal);
    for (const Vec3& p : {aA, aB, aC}) {
        // Corners are stored anew for each triangle, which gives flat shading and keeps three
        // consecutive entries to a triangle, as Text expects.
        pTriangles.push_back({p, normal, aColour});
        for (int i = 0; i < 3; ++i) {
            pMin[static_cast<std::size_t>(i)] =
                std::min(pMin[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i)]);
            pMax[static_cast<std::size_t>(i)] =
                std::max(pMax[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i)]);
        }
    }
}

// Splits along the diagonal from aA to aC, so the corners must be given in order around the edge.
void MeshBuilder::Quad(const Vec3& aA, const Vec3& aB, const Vec3& aC, const Vec3& aD, const Vec3& aOutward,
                       const Vec3& aColour) {
    Triangle(aA, aB, aC, aOutward, aColour);
    Triangle(aA, aC, aD, aOutward, aColour);
}

void MeshBuilder::Add(Shape aShape, const Vec3& aSize, const Frame& aFrame, const Vec3& aColour) {
    // Builds in the unit space of the extents, then scales and places each point.
    const auto place = [&](const Vec3& aUnit) {
        return aFrame.Point({aUnit[0] * aSize[0], aUnit[1] * aSize[1], aUnit[2] * aSize[2]});
    };
    // The outward direction of a face: from the centre of the primitive to a point on it.
    const auto outward = [&](const Vec3& aPlacedPoint) { return Sub(aPlacedPoint, aFrame.origin); };
    // The direction is turned with the frame but not scaled by the size; that is enough, because
    // Triangle uses it just to choose a side.
    const auto face = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& aUnitOut) {
        Quad(place(a), place(b), place(c), place(d), aFrame.Direction(aUnitOut), aColour);
    };
    const double h = 0.5;
    switch (aShape) {
        case Shape::Box:
        case Shape::Plane:
        case Shape::Quad: {
            // For Plane and Quad the half height is 0. The two x faces then have no area and are
            // dropped by Triangle, which leaves the upward face alone, and the y size has no
            // effect.
            const Vec3 s = aShape == Shape::Box ? Vec3{h, h, h} : Vec3{h, 0, h};
            face({s[0], -s[1], -s[2]}, {s[0], s[1], -s[2]}, {s[0], s[1], s[2]}, {s[0], -s[1], s[2]},
                 {1, 0, 0});
            face({-s[0], -s[1], -s[2]}, {-s[0], -s[1], s[2]}, {-s[0], s[1], s[2]}, {-s[0], s[1], -s[2]},
                 {-1, 0, 0});
            face({-s[0], s[1], -s[2]}, {-s[0], s[1], s[2]}, {s[0], s[1], s[2]}, {s[0], s[1], -s[2]},
                 {0, 1, 0});
            if (aShape != Shape::Box) break;
            face({-s[0], -s[1], -s[2]}, {s[0], -s[1], -s[2]}, {s[0], -s[1], s[2]}, {-s[0], -s[1], s[2]},
                 {0, -1, 0});
            face({-s[0], -s[1], s[2]}, {s[0], -s[1], s[2]}, {s[0], s[1], s[2]}, {-s[0], s[1], s[2]},
                 {0, 0, 1});
            face({-s[0], -s[1], -s[2]}, {-s[0], s[1], -s[2]}, {s[0], s[1], -s[2]}, {s[0], -s[1], -s[2]},
                 {0, 0, -1});
            break;
        }
        case Shape::Wedge: {
            // Full height at the back (-z), down to nothing at the front (+z).
            const Vec3 a{-h, -h, h}, b{h, -h, h}, c{h, -h, -h}, d{-h, -h, -h}, e{-h, h, -h}, f{h, h, -h};
            face(a, b, c, d, {0, -1, 0});
            face(d, c, f, e, {0, 0, -1});
            // The slope rises from the front bottom edge to the back top edge, so up and forward
            // is on its outer side whatever the proportions.
            face(a, b, f, e, {0, 1, 1});
            Triangle(place(b), place(c), place(f), aFrame.Direction({1, 0, 0}), aColour);
            Triangle(place(a), place(d), place(e), aFrame.Direction({-1, 0, 0}), aColour);
            break;
        }
        case Shape::Cylinder:
        case Shape::Cone:
        case Shape::Capsule: {
            // A capsule is built as a plain ten-sided cylinder here, without rounded ends.
            const int sides = 10;
            // With a top radius of 0 both upper points of a cone's side fall on the tip, so one
            // triangle per side is enough and there is no top cap.
            const double top = aShape == Shape::Cone ? 0.0 : h;
            for (int i = 0; i < sides; ++i) {
                const double a0 = 2 * std::numbers::pi * i / sides,
                             a1 = 2 * std::numbers::pi * (i + 1) / sides;
                const Vec3 b0{h * std::cos(a0), -h, h * std::sin(a0)},
                    b1{h * std::cos(a1), -h, h * std::sin(a1)};
                const Vec3 t0{top * std::cos(a0), h, top * std::sin(a0)},
                    t1{top * std::cos(a1), h, top * std::sin(a1)};
                // The middle of the side gives its outward direction, as the two edges would each
                // lean to one neighbour.
                const double mid = (a0 + a1) / 2;
                const Vec3 side{std::cos(mid), 0, std::sin(mid)};
                if (aShape == Shape::Cone)
                    Triangle(place(b0), place(b1), place(t0), outward(place(side)), aColour);
                else face(b0, b1, t1, t0, side);
                Triangle(place({0, -h, 0}), place(b0), place(b1), aFrame.Direction({0, -1, 0}), aColour);
                if (aShape != Shape::Cone)
                    Triangle(place({0, h, 0}), place(t0), place(t1), aFrame.Direction({0, 1, 0}), aColour);
            }
            break;
        }
        case Shape::Sphere: {
            const int rings = 5, segments = 8;
            for (int r = 0; r < rings; ++r) {
                // Pitch runs from -90 to 90 degrees in five rings. At the poles one triangle of
                // each patch collapses and is dropped, so 80 triangles become 64.
                const double p0 = std::numbers::pi * r / rings - std::numbers::pi / 2;
                const double p1 = std::numbers::pi * (r + 1) / rings - std::numbers::pi / 2;
                for (int s = 0; s < segments; ++s) {
                    const double a0 = 2 * std::numbers::pi * s / segments,
                                 a1 = 2 * std::numbers::pi * (s + 1) / segments;
                    const auto at = [&](double aPitch, double aYaw) {
                        return Vec3{h * std::cos(aPitch) * std::cos(aYaw), h * std::sin(aPitch),
                                    h * std::cos(aPitch) * std::sin(aYaw)};
                    };
                    const Vec3 mid = at((p0 + p1) / 2, (a0 + a1) / 2);
                    const Vec3 out = outward(place(mid));
                    Triangle(place(at(p0, a0)), place(at(p0, a1)), place(at(p1, a1)), out, aColour);
                    Triangle(place(at(p0, a0)), place(at(p1, a1)), place(at(p1, a0)), out, aColour);
                }
            }
            break;
        }
    }
}

// The four upright faces of the box that Add builds, without top and bottom, for callers that
// cover or hide those themselves.
void MeshBuilder::AddSides(const Vec3& aSize, const Frame& aFrame, const Vec3& aColour) {
    const auto place = [&](double aX, double aY, double aZ) {
        return aFrame.Point({aX * aSize[0], aY * aSize[1], aZ * aSize[2]});
    };
    const double h = 0.5;
    Quad(place(h, -h, -h), place(h, h, -h), place(h, h, h), place(h, -h, h), aFrame.Direction({1, 0, 0}),
         aColour);
    Quad(place(-h, -h, -h), place(-h, -h, h), place(-h, h, h), place(-h, h, -h), aFrame.Direction({-1, 0, 0}),
         aColour);
    Quad(place(-h, -h, h), place(h, -h, h), place(h, h, h), place(-h, h, h), aFrame.Direction({0, 0, 1}),
         aColour);
    Quad(place(-h, -h, -h), place(-h, h, -h), place(h, h, -h), place(h, -h, -h), aFrame.Direction({0, 0, -1}),
         aColour);
}

// Writes a vertex as position, normal, two zeros and colour, then a face for each three vertices
// with indices from 0. The fixed three digits match Round, which also prevents "-0.000". Without
// triangles only the header is written.
std::string MeshBuilder::Text() const {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(3);
    out << "mesh 1\n";
    for (const Vertex& vertex : pTriangles) {
        out << "v " << Round(vertex.position[0]) << ' ' << Round(vertex.position[1]) << ' '
            << Round(vertex.position[2]) << ' ' << Round(vertex.normal[0]) << ' ' << Round(vertex.normal[1])
            << ' ' << Round(vertex.normal[2]) << " 0 0 " << Round(vertex.colour[0]) << ' '
            << Round(vertex.colour[1]) << ' ' << Round(vertex.colour[2]) << '\n';
    }
    for (std::size_t i = 0; i < pTriangles.size(); i += 3)
        out << "f " << i << ' ' << i + 1 << ' ' << i + 2 << '\n';
    return out.str();
}

// The encoder hands its output to the callback, which appends to the string passed as context.
// aRgb must hold width times height times 3 bytes with the top row first and no padding, as the
// stride is width times 3.
std::string EncodePng(int aWidth, int aHeight, const std::vector<std::uint8_t>& aRgb) {
    std::string png;
    stbi_write_png_to_func(
        [](void* aContext, void* aData, int aLength) {
            static_cast<std::string*>(aContext)->append(static_cast<const char*>(aData),
                                                        static_cast<std::size_t>(aLength));
        },
        &png, aWidth, aHeight, 3, aRgb.data(), aWidth * 3);
    return png;
}

void WriteFile(const fs::path& aOut, const std::string& aRelative, const std::string& aText) {
    const fs::path file = aOut / aRelative;
    {
        // This block closes the old file before the same path is opened for writing. Returning on
        // equal content keeps the file's modification time, so steps that depend on it need not
        // run again.
        std::ifstream existing(file, std::ios::binary);
        if (existing) {
            std::stringstream old;
            old << existing.rdbuf();
            if (old.str() == aText) return;
        }
    }
    // Names may contain folders, such as "Materials/...", which might not exist yet.
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << aText;
    if (!out) throw ContentError(file.string() + ": cannot be written");
}

// Readable output is indented by one space; otherwise -1 puts the document on one line. Both end
// with a line break.
std::string Dump(const Json& aDocument, bool aReadable) { return aDocument.dump(aReadable ? 1 : -1) + "\n"; }

}  // namespace content
