/*
 * Finds asset files by resource path, turns them into typed records and keeps each result for
 * later calls. The Load functions go through one template, Load, which looks in the shared store,
 * locates the file, reads it whole and hands the content to a reader for that kind; the JSON kinds
 * pass through FromDocument on the way. Missing, unreadable and malformed files end as a logged
 * warning and a cached null, so callers must check the pointer. The two root folders are looked up
 * on first use unless set beforehand, and setting either one empties the cache.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>
#include <tuple>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/DocumentError.h"
#include "platform/resources/DocumentReader.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The state shared by the functions below. Nothing here locks it, so calls that touch it must not
// overlap between threads.
struct Store {
    std::optional<fs::path> root;
    // Two kinds of nothing are kept apart: nullopt means the folder has not been looked for yet,
    // while a stored empty path means there is none and no search is made again.
    std::optional<fs::path> generatedRoot;
    // Loaded assets (null for a known gap) by kind and path.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const void>, std::less<>> loaded;
};

// A function-local static is constructed at the first call, so the store is ready even if an asset
// is asked for while other statics are still being set up.
Store& TheStore() {
    static Store store;
    return store;
}

// Compares byte by byte, so "Tank.JSON" equals "tank.json". The size test comes first because
// std::equal reads as many characters from the right side as the left side has.
bool SameLetters(std::string_view aLeft, std::string_view aRight) {
    return aLeft.size() == aRight.size() &&
           std::equal(aLeft.begin(), aLeft.end(), aRight.begin(), [](char aA, char aB) {
               // tolower is undefined for negative values other than EOF, and a plain char above
               // 127 may be negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(aA)) ==
                      std::tolower(static_cast<unsigned char>(aB));
           });
}

// The file's path relative to the folder holding it, as errors name it.
std::string DisplayName(const fs::path& aFile) {
    // An unset generated root is skipped. A relative path that begins with ".." means the file
    // lies outside that folder, so the next one is tried, and the full path is the last resort.
    for (const fs::path& folder : {Resources::root(), Resources::generatedRoot()}) {
        if (folder.empty()) continue;
        std::error_code error;
        const fs::path relative = fs::relative(aFile, folder, error);
        if (!error && !relative.empty() && *relative.begin() != "..") return relative.generic_string();
    }
    return aFile.generic_string();
}

// The file of a resource path in one folder with one of the extensions, or in other letter case.
std::optional<fs::path> LocateIn(const fs::path& aFolder, const fs::path& aRelative,
                                 std::initializer_list<std::string_view> aExtensions) {
    // Filesystem errors go into this code instead of being thrown, so a missing folder simply ends
    // as "not found".
    std::error_code error;
    const fs::path base = aFolder / aRelative;
    for (std::string_view extension : aExtensions) {
        fs::path file = base;
        // Appends the extension rather than replacing one, so a path with a dot in its name keeps
        // it: "Tank.v2" becomes "Tank.v2.json". Extensions are tried in the order given, so the
        // earlier one wins when both files exist.
        file += extension;
        if (fs::is_regular_file(file, error)) return file;
    }
    const fs::path folder = base.parent_path();
    const std::string stem = base.filename().string();
    // Reached when no exact name matched. Just the last part of the path is compared loosely:
    // "Tanks/heavy" can find "Tanks/Heavy.JSON", but the folder "Tanks" is opened as spelled.
    // Directory order is unspecified, so if several files differ in case alone, which one is
    // returned is not fixed.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        for (std::string_view extension : aExtensions) {
            // The cheap length test spares building a string for names that cannot match.
            const bool sameName = name.size() == stem.size() + extension.size() &&
                                  SameLetters(name, stem + std::string(extension));
            if (sameName && entry->is_regular_file(error)) return entry->path();
        }
    }
    return std::nullopt;
}

// The nearest folder aRelative beside the program or above it (or in an installed game's
// share/tolvek/ there: bin/tolvek finds ../share/tolvek/assets), or an empty path.
fs::path NearestBesideProgram(const fs::path& aRelative, const fs::path& aMarker) {
    std::error_code error;
    // This link exists on Linux. Where it cannot be read the path is empty, the loop does not run
    // and the caller gets an empty path.
    fs::path folder = fs::read_symlink("/proc/self/exe", error).parent_path();
    for (; !folder.empty(); folder = folder.parent_path()) {
        // The marker must exist inside the candidate, so a folder that merely has the right name
        // is passed over. The marker is not part of the result.
        if (fs::is_directory(folder / aRelative / aMarker, error)) return folder / aRelative;
        const fs::path installed = folder / "share" / "tolvek" / aRelative;
        if (fs::is_directory(installed / aMarker, error)) return installed;
        // The parent of "/" is "/" itself, so without this test the loop would never end.
        if (folder == folder.parent_path()) break;
    }
    return fs::path();
}

// The conversion keeps the bit pattern: a char holding -1 becomes 255.
std::vector<std::uint8_t> Bytes(const std::string& aText) {
    return std::vector<std::uint8_t>(aText.begin(), aText.end());
}

// Gives the extension in lower case without its dot, with one spelling for JPEG: "Wall.JPEG" gives
// "jpg". The file must have an extension, because substr(1) throws on an empty string.
std::string Format(const fs::path& aFile) {
    std::string extension = aFile.extension().string().substr(1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char aCharacter) { return static_cast<char>(std::tolower(aCharacter)); });
    return extension == "jpeg" ? "jpg" : extension;
}

// Members absent from the document keep the record's defaults. The last else takes whatever name
// remains of the list given to Object, so a name added to that list needs its own branch before
// it. The path is filled in by LoadMaterial.
MaterialRecord ReadMaterial(const DocumentValue& aDocument) {
    MaterialRecord material;
    for (const JsonMember& member :
         aDocument.Object({"kind", "color", "mainTexture", "textureOffset", "textureScale"})) {
        const DocumentValue value = aDocument.Member(member);
        if (member.name == "kind") material.kind = value.String();
        else if (member.name == "color") material.color = value.ReadColor();
        else if (member.name == "mainTexture") material.mainTexture = value.String();
        else if (member.name == "textureOffset") material.textureOffset = value.ReadVector2();
        else material.textureScale = value.ReadVector2();
    }
    return material;
}

// The match is exact, including letter case. The result is a copy, so it outlives the parsed
// document.
std::string ReadCombine(const DocumentValue& aValue) {
    const std::string& mode = aValue.String();
    if (mode != "Average" && mode != "Minimum" && mode != "Multiply" && mode != "Maximum")
        aValue.Fail("\"" + mode + "\" is not one of Average, Minimum, Multiply, Maximum");
    return mode;
}

PhysicMaterialRecord ReadPhysicMaterial(const DocumentValue& aDocument) {
    PhysicMaterialRecord material;
    for (const JsonMember& member : aDocument.Object(
             {"dynamicFriction", "staticFriction", "bounciness", "frictionCombine", "bounceCombine"})) {
        const DocumentValue value = aDocument.Member(member);
        if (member.name == "dynamicFriction") material.dynamicFriction = value.Float();
        else if (member.name == "staticFriction") material.staticFriction = value.Float();
        else if (member.name == "bounciness") material.bounciness = value.Float();
        else if (member.name == "frictionCombine") material.frictionCombine = ReadCombine(value);
        else material.bounceCombine = ReadCombine(value);
    }
    return material;
}

// Loads through the cache: aRead turns the file into the asset; DocumentError means broken content.
template <class T, class Read>
std::shared_ptr<const T> Load(std::string_view aKind, std::string_view aPath,
                              std::initializer_list<std::string_view> aExtensions, Read aRead) {
    Store& store = TheStore();
    // The kind is part of the key, so a material and a texture may share a path. Each kind string
    // must go with one T, since the cast below trusts it to recover the type.
    const auto key = std::make_pair(std::string(aKind), std::string(aPath));
    if (const auto found = store.loaded.find(key); found != store.loaded.end())
        return std::static_pointer_cast<const T>(found->second);
    std::shared_ptr<const T> asset;
    const std::optional<fs::path> file = Resources::Locate(aPath, aExtensions);
    if (!file) {
        Log::Warning("[Resources] No " + std::string(aKind) + " at " + std::string(aPath) + ".");
    } else if (const std::optional<std::string> content = ReadWholeFile(*file); !content) {
        Log::Warning("[Resources] " + DisplayName(*file) + " cannot be read.");
    } else {
        try {
            // aRead may itself call Load, as the sprite sheet reader does for its texture. That is
            // fine because no iterator into the map is held across this call.
            asset = std::make_shared<const T>(aRead(std::string(aPath), *file, *content));
        } catch (const DocumentError& error) {
            // A damaged asset is left out where it is used; the message names its file and place.
            Log::Warning(std::string("[Resources] ") + error.what());
        }
    }
    // Failures are stored as null too, so a missing file is searched for and warned about once,
    // until Clear. An exception other than DocumentError leaves before this point and caches
    // nothing.
    store.loaded.emplace(key, asset);
    return asset;
}

// Reads a JSON document and hands its top value, with its place, to aRead.
template <class T, class Read>
T FromDocument(const fs::path& aFile, const std::string& aContent, Read aRead) {
    // The DocumentValue below points at these two locals, so what aRead returns must own its data
    // and not refer back to the document.
    const std::string name = DisplayName(aFile);
    const JsonValue document = ParseDocument(name, aContent);
    return aRead(DocumentValue{&name, &document, ""});
}

}  // namespace

fs::path Resources::FindAssetsDirectory() {
    // A non-empty variable wins and is taken as given, without checking that the folder exists.
    if (const char* configured = std::getenv("TOLVEK_ASSETS"); configured != nullptr && *configured != '\0') {
        return configured;
    }
    const fs::path found = NearestBesideProgram("assets", "Data");
    // The fallback is relative to the working directory.
    return found.empty() ? fs::path("assets") : found;
}

fs::path Resources::FindGeneratedDirectory() {
    const char* configured = std::getenv("TOLVEK_GENERATED_ASSETS");
    if (configured != nullptr && *configured != '\0') {
        return configured;
    }
    // The marker "." asks for no more than the folder itself. Unlike the assets folder there is no
    // fallback, so the result may be empty.
    return NearestBesideProgram(fs::path("generated") / "assets", ".");
}

const fs::path& Resources::generatedRoot() {
    Store& store = TheStore();
    if (!store.generatedRoot) store.generatedRoot = FindGeneratedDirectory();
    return *store.generatedRoot;
}

void Resources::SetGeneratedRoot(fs::path aRoot) {
    TheStore().generatedRoot = std::move(aRoot);
    Clear();
}

const fs::path& Resources::root() {
    Store& store = TheStore();
    if (!store.root) store.root = FindAssetsDirectory();
    return *store.root;
}

void Resources::SetRoot(fs::path aRoot) {
    TheStore().root = std::move(aRoot);
    // Storing an empty path, not nullopt, turns the generated folder off instead of starting a
    // search for it. To use both, call SetRoot first and SetGeneratedRoot after it.
    TheStore().generatedRoot = fs::path();
    Clear();
}

// Drops the cache's share of each asset; those still held by callers live on. Remembered gaps go
// as well, so files added since can be found.
void Resources::Clear() { TheStore().loaded.clear(); }

std::optional<fs::path> Resources::Locate(std::string_view aPath,
                                          std::initializer_list<std::string_view> aExtensions) {
    const fs::path relative(aPath);
    // Joining an absolute path to a folder would discard the folder, so such paths are refused.
    if (aPath.empty() || relative.is_absolute()) return std::nullopt;
    // Compares whole parts: "a/../b" is refused, "a..b" is not.
    for (const fs::path& part : relative)
        if (part == "..") return std::nullopt;
    // The assets folder goes first, loose letter case included, so a match there hides even an
    // exact one in the generated folder.
    if (std::optional<fs::path> file = LocateIn(root(), relative, aExtensions)) return file;
    if (generatedRoot().empty()) return std::nullopt;
    return LocateIn(generatedRoot(), relative, aExtensions);
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view aPath) {
    return Load<TextAsset>("text document", aPath, {".txt"},
                           [](std::string aName, const fs::path&, const std::string& aContent) {
                               return TextAsset{std::move(aName), aContent};
                           });
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view aPath) {
    return Load<Template>("template", aPath, {".json"},
                          [](std::string aName, const fs::path& aFile, const std::string& aContent) {
                              return Template{std::move(aName), FromDocument<ObjectTree>(
                                                                    aFile, aContent, ObjectTree::FromObject)};
                          });
}

std::shared_ptr<const MaterialRecord> Resources::LoadMaterial(std::string_view aPath) {
    return Load<MaterialRecord>("material", aPath, {".material"},
                                [](std::string aName, const fs::path& aFile, const std::string& aContent) {
                                    MaterialRecord material =
                                        FromDocument<MaterialRecord>(aFile, aContent, ReadMaterial);
                                    material.path = std::move(aName);
                                    return material;
                                });
}

std::shared_ptr<const PhysicMaterialRecord> Resources::LoadPhysicMaterial(std::string_view aPath) {
    return Load<PhysicMaterialRecord>(
        "physics material", aPath, {".physicmaterial"},
        [](std::string aName, const fs::path& aFile, const std::string& aContent) {
            PhysicMaterialRecord material =
                FromDocument<PhysicMaterialRecord>(aFile, aContent, ReadPhysicMaterial);
            material.path = std::move(aName);
            return material;
        });
}

std::shared_ptr<const TextureFile> Resources::LoadTexture(std::string_view aPath) {
    // The file's bytes are kept undecoded, with the format named beside them.
    return Load<TextureFile>("texture", aPath, {".png", ".jpg", ".jpeg"},
                             [](std::string aName, const fs::path& aFile, const std::string& aContent) {
                                 return TextureFile{std::move(aName), Format(aFile), Bytes(aContent)};
                             });
}

std::shared_ptr<const AudioClipFile> Resources::LoadAudioClip(std::string_view aPath) {
    return Load<AudioClipFile>("audio clip", aPath, {".wav", ".ogg"},
                               [](std::string aName, const fs::path& aFile, const std::string& aContent) {
                                   return AudioClipFile{std::move(aName), Format(aFile), Bytes(aContent)};
                               });
}

std::shared_ptr<const SpriteSheet> Resources::LoadSpriteSheet(std::string_view aPath) {
    return Load<SpriteSheet>(
        "sprite sheet", aPath, {".sheet"},
        [](std::string aName, const fs::path& aFile, const std::string& aContent) {
            return FromDocument<SpriteSheet>(aFile, aContent, [&aName](const DocumentValue& aDocument) {
                SpriteSheet sheet;
                sheet.path = aName;
                // Without a "texture" member the sheet's own path is used, so "UI/Icons.sheet"
                // pairs with "UI/Icons.png".
                std::string texturePath = aName;
                // Held back until the loop ends, because "sprites" may stand before "texture" in
                // the document and each sprite needs the loaded texture.
                std::optional<DocumentValue> sprites;
                for (const JsonMember& member : aDocument.Object({"texture", "sprites"})) {
                    if (member.name == "texture") texturePath = aDocument.Member(member).String();
                    else sprites = aDocument.Member(member);
                }
                // May be null when the image is missing; the sheet still loads, and its sprites
                // then carry a null texture.
                sheet.texture = LoadTexture(texturePath);
                if (!sprites) return sheet;
                for (std::size_t i = 0; i < sprites->Array().size(); ++i) {
                    const DocumentValue entry = sprites->Element(i);
                    SheetSprite sprite;
                    sprite.texture = sheet.texture;
                    // These record presence, since a default name or rectangle could not be told
                    // from one given in the document. A DocumentError for one sprite drops the
                    // whole sheet.
                    bool named = false, placed = false;
                    for (const JsonMember& member : entry.Object({"name", "rect", "pivot"})) {
                        const DocumentValue value = entry.Member(member);
                        if (member.name == "name") {
                            sprite.name = value.String();
                            named = true;
                        } else if (member.name == "pivot") {
                            sprite.pivot = value.ReadVector2();
                        } else {
                            const JsonValue::Array& numbers = value.Array();
                            if (numbers.size() != 4) value.Fail("expected [x, y, width, height]");
                            sprite.rect = {value.Element(0).Float(), value.Element(1).Float(),
                                           value.Element(2).Float(), value.Element(3).Float()};
                            // A width or height of zero is accepted.
                            if (sprite.rect.width < 0 || sprite.rect.height < 0)
                                value.Fail("a negative size");
                            placed = true;
                        }
                    }
                    if (!named || !placed) entry.Fail("a sprite needs a \"name\" and a \"rect\"");
                    sheet.sprites.push_back(std::move(sprite));
                }
                return sheet;
            });
        });
}

// The tree must have at least one root, as front() on an empty list is undefined; LoadTemplate
// reads its tree from a single object.
SceneObject& Instantiate(const Template& aTemplate, SceneObject* aParent) {
    return *aTemplate.tree.Build(aParent).front();
}

std::optional<std::string> ReadWholeFile(const fs::path& aFile) {
    // Binary mode keeps the bytes as they are, which image and sound data need.
    std::ifstream file(aFile, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    // For an empty file this sets the fail flag on content, not on file, so the result is an empty
    // string and not nullopt.
    content << file.rdbuf();
    if (file.bad()) return std::nullopt;
    return std::move(content).str();
}

}  // namespace platform
