// The model kit: turns the model sources (models/<folder>/<Name>.json, one model a file) into
// template documents under Prefabs/, palette materials under Materials/Palette/ and, for models
// merged into one mesh, mesh files under Meshes/.
//
// A model:  { "layer": "Vehicles", "tag": "Untagged", "merge": false, "collider": "Box",
//             "components": [ ...components of the root... ], "parts": [ ...parts... ] }
// A part:   { "name": "TankTurret", "shape": "Box", "size": [2.4, 0.8, 3.0], "at": [0, 1.6, 0],
//             "turn": [0, 0, 0], "color": "Olive", "collider": "None", "layer": ..., "tag": ...,
//             "active": true, "components": [...], "parts": [...] }
// A part without a shape is a marker (muzzles, anchors, pivots). A part without a name is called
// after its nearest named ancestor ("TankDetail3"). "size" is the part's extents in metres for
// every shape. A merged model draws all its shapes as one mesh on the root (props: one mesh, one
// destructible); its named parts without a shape stay as marker children.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>

#include "Animations.h"
#include "content/Content.h"

namespace {

namespace fs = std::filesystem;
using content::ContentError;
using content::Json;
using content::Vec3;
using content::Where;

// What one run shares. The palette and kinds are references, so both must outlive the Kit.
// BuildModel adds to the counters and to names, which BuildControllers reads afterwards. main
// fills the members by position, so their order matters.
struct Kit {
    const content::Palette& palette;
    const content::Kinds& kinds;
    fs::path out;
    int templates = 0;
    int meshes = 0;
    modelkit::TemplateNames names;
};

// Walks a finished object, so generated names such as "TankDetail3" are included. The shapes of a
// merged model are not objects and do not appear; its markers do.
void CollectNames(const Json& aObject, std::set<std::string>& aNames) {
    aNames.insert(aObject["name"].get<std::string>());
    if (aObject.contains("children"))
        for (const Json& child : aObject["children"]) CollectNames(child, aNames);
}

const std::set<std::string> kModelMembers{"layer", "tag", "merge", "collider", "components", "parts"};
const std::set<std::string> kPartMembers{"name",   "shape",      "size",     "at",    "turn",
                                         "color",  "material",   "collider", "layer", "tag",
                                         "active", "components", "parts"};

// Only an absent member gives the default; a present one is read, with its own place passed along
// for the error.
Vec3 VecOr(const Json& aPart, const char* aMember, const Vec3& aDefault, const Where& aWhere) {
    return aPart.contains(aMember) ? content::ReadVec3(aPart[aMember], aWhere.At(aMember)) : aDefault;
}

std::string StringOr(const Json& aPart, const char* aMember, const std::string& aDefault,
                     const Where& aWhere) {
    return aPart.contains(aMember) ? content::ReadString(aPart[aMember], aWhere.At(aMember)) : aDefault;
}

// Checks just the outer form, an array of objects with a text "kind"; the other members pass
// through as written. Without "components" the result is an empty array, so callers can append
// without asking.
Json Components(const Json& aPart, const Where& aWhere) {
    if (!aPart.contains("components")) return Json::array();
    const Json& components = aPart["components"];
    if (!components.is_array()) aWhere.At("components").Fail("expected an array of components");
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!components[i].is_object() || !components[i].contains("kind") ||
            !components[i]["kind"].is_string())
            aWhere.At("components").At(i).Fail("a component is an object with a \"kind\"");
    }
    return components;
}

// Returns a reference into aOwner, which has to outlive its use. The static empty array gives the
// reference something lasting to point to when there are no parts.
const Json& Parts(const Json& aOwner, const Where& aWhere) {
    static const Json none = Json::array();
    if (!aOwner.contains("parts")) return none;
    if (!aOwner["parts"].is_array()) aWhere.At("parts").Fail("expected an array of parts");
    return aOwner["parts"];
}

int LayerOf(const Json& layer, const Where& aWhere) {
    static const std::map<std::string, int> names{
        {"Default", 0},      {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Interface", 5},
        {"Skybox", 8},       {"Player", 9},        {"Tolvek", 10},        {"Enemies", 11},
        {"Projectiles", 12}, {"Buildings", 13},    {"Destructibles", 14}, {"Vehicles", 15},
        {"PickUps", 16},     {"Map", 17},          {"Units", 18}};
    // A whole number is taken as the layer itself, without the table, so layers that have no name
    // here can still be used: 3, 4, 6 and 7, for example.
    if (layer.is_number_integer()) return layer.get<int>();
    const auto found = names.find(content::ReadString(layer, aWhere));
    if (found == names.end()) aWhere.Fail("no layer is called \"" + layer.get<std::string>() + "\"");
    return found->second;
}

// One part and its descendants as objects; aNamed is the name unnamed parts are called after.
Json PartObject(Kit& aKit, const Json& aPart, const Where& aWhere, const std::string& aNamed, int aLayer,
                std::map<std::string, int>& aDetails) {
    content::CheckMembers(aPart, aWhere, kPartMembers);
    Json object;
    std::string name;
    if (aPart.contains("name")) {
        name = content::ReadString(aPart["name"], aWhere.At("name"));
    } else {
        // The counter belongs to the ancestor's name and is carried along in aDetails, depth
        // first: under "Tank", an unnamed part is TankDetail1, its unnamed child TankDetail2 and
        // its next unnamed sibling TankDetail3. Inserting an unnamed part therefore renames the
        // later ones, which matters to animations that name them.
        name = aNamed + "Detail" + std::to_string(++aDetails[aNamed]);
    }
    object["name"] = name;
    // The layer is inherited from the parent and written on every object; a tag stays with the
    // part that sets it.
    const int layer = aPart.contains("layer") ? LayerOf(aPart["layer"], aWhere.At("layer")) : aLayer;
    object["layer"] = layer;
    if (aPart.contains("tag")) object["tag"] = content::ReadString(aPart["tag"], aWhere.At("tag"));
    if (aPart.contains("active")) {
        if (!aPart["active"].is_boolean()) aWhere.At("active").Fail("expected true or false");
        object["active"] = aPart["active"];
    }
    object["position"] = content::ToJson(VecOr(aPart, "at", {0, 0, 0}, aWhere));
    const Vec3 turn = VecOr(aPart, "turn", {0, 0, 0}, aWhere);
    if (turn != Vec3{0, 0, 0}) object["rotation"] = content::ToJson(turn);
    Json components = Json::array();
    if (aPart.contains("shape")) {
        const content::Shape shape =
            content::ReadShape(content::ReadString(aPart["shape"], aWhere.At("shape")), aWhere.At("shape"));
        if (!aPart.contains("size")) aWhere.Fail("a shape needs a \"size\"");
        const Vec3 size = content::ReadVec3(aPart["size"], aWhere.At("size"));
        const std::string colour = StringOr(aPart, "color", "White", aWhere);
        // Called for its lookup alone, with the place of "color" at hand for an error; the
        // components below take the colour's name, not its value.
        aKit.palette.Colour(colour, aWhere.At("color"));
        components = content::ShapeComponents(
            shape, size, colour, StringOr(aPart, "collider", "None", aWhere), aWhere.At("collider"));
        // A material of its own (a textured one, such as the hero's outfit that skins change)
        // instead of a palette colour.
        if (aPart.contains("material")) {
            if (aPart.contains("color")) aWhere.Fail("a part has a \"color\" or a \"material\", not both");
            // Without a "color" the shape was built in White; this replaces its material. It
            // relies on ShapeComponents putting the component that holds the material second.
            components[1]["material"] = content::ReadString(aPart["material"], aWhere.At("material"));
        }
    } else if (aPart.contains("size") || aPart.contains("color") || aPart.contains("collider") ||
               aPart.contains("material")) {
        aWhere.Fail("\"size\", \"color\" and \"collider\" belong to a part with a \"shape\"");
    }
    // The part's own components follow the shape's. Filter runs over both, and what it leaves out
    // is counted for the summary that main prints.
    for (const Json& component : Components(aPart, aWhere)) components.push_back(component);
    components = aKit.kinds.Filter(components);
    if (!components.empty()) object["components"] = components;
    const Json& parts = Parts(aPart, aWhere);
    if (!parts.empty()) {
        Json children = Json::array();
        // An unnamed part hands on the name it was given, so nested ones become "TankDetail2" and
        // do not grow into "TankDetail1Detail1".
        const std::string named = aPart.contains("name") ? name : aNamed;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            children.push_back(PartObject(aKit, parts[i], aWhere.At("parts").At(i), named, layer, aDetails));
        }
        object["children"] = children;
    }
    return object;
}

// Adds every shape of a merged model to the mesh; returns the marker parts, which may only sit
// at the top.
void MergeParts(Kit& aKit, const Json& aParts, const Where& aWhere, const content::Frame& aFrame,
                content::MeshBuilder& aMesh, Json& aMarkers, bool aTop, int aLayer) {
    // Each part's frame is its parent's with its own "at" and "turn" applied, so nested shapes
    // reach the one mesh in the model's space.
    for (std::size_t i = 0; i < aParts.size(); ++i) {
        const Json& part = aParts[i];
        const Where where = aWhere.At(i);
        content::CheckMembers(part, where, kPartMembers);
        if (!part.contains("shape")) {
            // A marker becomes a child of the root with its "at" taken as written, which is right
            // only where no parent part has moved or turned it.
            if (!aTop) where.Fail("a merged model keeps markers only among its top parts");
            std::map<std::string, int> details;
            // The marker's own parts go through PartObject too, so shapes below a marker become
            // separate objects and are not merged.
            aMarkers.push_back(PartObject(aKit, part, where, "Marker", aLayer, details));
            continue;
        }
        // Merged shapes leave no object behind that could hold components, and their look comes
        // from a palette colour given to the mesh.
        if (part.contains("components") || part.contains("material"))
            where.Fail("the parts of a merged model carry no components and no material of their own");
        const content::Frame frame =
            aFrame.Child(VecOr(part, "at", {0, 0, 0}, where), VecOr(part, "turn", {0, 0, 0}, where));
        const content::Shape shape =
            content::ReadShape(content::ReadString(part["shape"], where.At("shape")), where.At("shape"));
        if (!part.contains("size")) where.Fail("a shape needs a \"size\"");
        aMesh.Add(shape, content::ReadVec3(part["size"], where.At("size")), frame,
                  aKit.palette.Colour(StringOr(part, "color", "White", where), where.At("color")));
        MergeParts(aKit, Parts(part, where), where.At("parts"), frame, aMesh, aMarkers, false, aLayer);
    }
}

// aRelative is the path below the models folder without the extension, such as "Vehicles/Tank"; it
// names the template, the mesh and the entry in names. The two branches fill the same components
// and children, and the rest joins them to the root, writes the template and records its names.
void BuildModel(Kit& aKit, const fs::path& aSource, const std::string& aRelative) {
    const Json model = content::ReadJsonFile(aSource);
    const Where where{"models/" + aRelative + ".json", ""};
    content::CheckMembers(model, where, kModelMembers);
    const std::string name = fs::path(aRelative).filename().string();
    const int layer = model.contains("layer") ? LayerOf(model["layer"], where.At("layer")) : 0;
    Json root;
    root["name"] = name;
    root["layer"] = layer;
    if (model.contains("tag")) root["tag"] = content::ReadString(model["tag"], where.At("tag"));
    Json components = Json::array();
    Json children = Json::array();
    const Json& parts = Parts(model, where);
    if (model.value("merge", false)) {
        content::MeshBuilder mesh;
        MergeParts(aKit, parts, where.At("parts"), content::Frame(), mesh, children, true, layer);
        // Checked before the bounds are used, as without a shape there is nothing to bound.
        if (mesh.empty()) where.Fail("a merged model needs at least one shape");
        const Vec3 low = mesh.min(), high = mesh.max();
        // Bounds from (-1, 0, -2) to (1, 3, 2) give the centre (0, 1.5, 0) and the size (2, 3, 4),
        // which go to MeshComponents with the collider.
        const Vec3 centre{(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
        const Vec3 size{high[0] - low[0], high[1] - low[1], high[2] - low[2]};
        // A merged model gets a Box unless told otherwise, whereas a single part gets None.
        const std::string collider = StringOr(model, "collider", "Box", where);
        if (collider != "None" && collider != "Box" && collider != "Trigger" && collider != "Mesh")
            where.At("collider").Fail("a merged model's collider is None, Box, Trigger or Mesh");
        content::WriteFile(aKit.out, "Meshes/" + aRelative + ".mesh", mesh.Text());
        ++aKit.meshes;
        components = content::MeshComponents(aRelative, collider, centre, size);
    } else {
        // Here each part sets its own collider, so one for the whole model is refused.
        if (model.contains("collider")) where.At("collider").Fail("only a merged model has a model collider");
        // One map for all top parts, so that generated names do not start over at each of them.
        std::map<std::string, int> details;
        for (std::size_t i = 0; i < parts.size(); ++i)
            children.push_back(PartObject(aKit, parts[i], where.At("parts").At(i), name, layer, details));
    }
    for (const Json& component : Components(model, where)) components.push_back(component);
    components = aKit.kinds.Filter(components);
    if (!components.empty()) root["components"] = components;
    if (!children.empty()) root["children"] = children;
    content::WriteFile(aKit.out, "Prefabs/" + aRelative + ".json", content::Dump(root, true));
    CollectNames(root, aKit.names[aRelative]);
    ++aKit.templates;
}

// Flat-colour textures and the materials that use them (textures.json):
//     { "textures": { "Tolvek/TolvekBrizo": "Red", ... },           palette colours
//       "materials": { "Tolvek/TolvekOutfit_Material": { "kind": "Lit",
//                      "mainTexture": "Textures/Tolvek/Tolvek_Texture" } } }
// write Textures/<name>_Texture.png and Materials/<name>.material.
int BuildTextures(const fs::path& aFile, const content::Palette& aPalette, const fs::path& aOut) {
    const Json document = content::ReadJsonFile(aFile);
    const Where where{aFile.filename().string(), ""};
    content::CheckMembers(document, where, {"textures", "materials"});
    // Counts the textures; materials are written but not counted.
    int written = 0;
    const Json textures = document.value("textures", Json::object());
    const Json materials = document.value("materials", Json::object());
    for (const auto& [name, colour] : textures.items()) {
        const Where at = where.At("textures").At(name);
        const Vec3& rgb = aPalette.Colour(content::ReadString(colour, at), at);
        const int side = 8;
        std::vector<std::uint8_t> pixels;
        // Three bytes a pixel, in the order of the colour's components. Adding 0.5 rounds to the
        // nearest instead of down: 0.5 becomes 128, 1.0 becomes 255. The components have to lie in
        // 0..1 to fit a byte.
        for (int i = 0; i < side * side; ++i)
            for (double component : rgb) pixels.push_back(static_cast<std::uint8_t>(component * 255 + 0.5));
        content::WriteFile(aOut, "Textures/" + name + "_Texture.png", content::EncodePng(side, side, pixels));
        ++written;
    }
    for (const auto& [name, material] : materials.items()) {
        // A material is passed through as written; just the names of its members are looked at.
        content::CheckMembers(material, where.At("materials").At(name), {"kind", "color", "mainTexture"});
        content::WriteFile(aOut, "Materials/" + name + ".material", content::Dump(material, true));
    }
    return written;
}

// The exit code 2 marks a wrong call, 1 a build that failed.
int Usage() {
    std::cerr
        << "usage: modelkit --models DIR [--animations DIR] [--textures FILE] --palette FILE (--kinds FILE | "
           "--all-kinds) --out DIR\n";
    return 2;
}

}  // namespace

int main(int aCount, char** aArguments) {
    std::optional<content::ToolArguments> arguments =
        content::ReadToolArguments(aCount, aArguments, {"--models", "--palette", "--out"}, false);
    if (!arguments) return Usage();
    std::map<std::string, std::string>& options = arguments->options;
    const bool allKinds = arguments->allKinds;
    try {
        const content::Palette palette = content::Palette::Read(options["--palette"]);
        const content::Kinds kinds =
            allKinds ? content::Kinds::All() : content::Kinds::Read(options["--kinds"]);
        Kit kit{palette, kinds, options["--out"], 0, 0, {}};
        std::vector<fs::path> sources;
        for (const auto& entry : fs::recursive_directory_iterator(options["--models"]))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                sources.push_back(entry.path());
        // The directory walk has no fixed order; sorted, every run builds the models alike and
        // stops at the same error.
        std::sort(sources.begin(), sources.end());
        for (const fs::path& source : sources) {
            // generic_string writes forward slashes on every platform. The text becomes part of
            // the output paths and the key by which a character's path with "_Prefab" is looked
            // up, so backslashes would break the match.
            const fs::path relative = fs::relative(source, options["--models"]).replace_extension();
            BuildModel(kit, source, relative.generic_string());
        }
        palette.WriteMaterials(kit.out);
        const int textures =
            options.count("--textures") ? BuildTextures(options["--textures"], palette, kit.out) : 0;
        // Has to follow the loop over the models, which fills kit.names; a character whose model
        // is not in this run fails.
        const int controllers = options.count("--animations")
                                    ? modelkit::BuildControllers(options["--animations"], kit.names, kit.out)
                                    : 0;
        std::cout << "[ModelKit] " << kit.templates << " templates, " << kit.meshes << " merged meshes, "
                  << controllers << " animation controllers, " << textures << " textures";
        for (const auto& [kind, count] : kinds.left())
            std::cout << "; " << count << " " << kind << " left out";
        std::cout << "\n";
    } catch (const std::exception& error) {
        // Errors from reading, checking and writing end here in one line; files written before
        // stay in place.
        std::cerr << "[ModelKit] " << error.what() << "\n";
        return 1;
    }
    return 0;
}
