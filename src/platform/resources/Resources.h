#pragma once
// The resource store: assets by resource path from the assets folder. A path such as
// "Prefabs/Vehicles/Tank_Prefab" or "Localization/English (US)" names one file without its
// extension; the extension gives the kind:
//
//   ".txt" text document      ".json" template            ".material" material
//   ".physicmaterial" physics material                    ".png" ".jpg" texture
//   ".wav" ".ogg" audio clip  ".sheet" sprite sheet index
//
// When no file matches exactly, a file whose name differs only in letter case is taken
// ("VehicleSmoke_prefab" finds "VehicleSmoke_Prefab.json"). Each asset is read once and shared.
// A missing asset is a gap: a warning is logged and nothing is returned. A malformed document is
// broken content: one error naming the file and the JSON path is logged, the program is asked to
// quit with status 1, and nothing is returned. Game thread only.
//
// Content the build generates (models, the city, the scenes) lives in a second folder, searched
// after the assets folder: a file committed under assets/ overrides a generated one of the same
// resource path.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/resources/Assets.h"

namespace platform {

class SceneObject;

class Resources {
public:
    // $TOLVEK_ASSETS, else the nearest "assets" folder (holding "Data") beside the program or
    // above it, else "assets" in the working folder.
    static std::filesystem::path FindAssetsDirectory();
    // The folder resource paths start from; FindAssetsDirectory() until set. Setting it forgets
    // every loaded asset.
    static const std::filesystem::path& root();
    static void SetRoot(std::filesystem::path aRoot);

    // $TOLVEK_GENERATED_ASSETS, else the nearest "generated/assets" folder beside the program or
    // above it (the build tree), else an empty path (no generated content).
    static std::filesystem::path FindGeneratedDirectory();
    // The folder of generated content searched after root(); FindGeneratedDirectory() until set.
    // SetRoot drops it, so a store pointed at one folder sees only that folder; setting it again
    // (an empty path: none) forgets every loaded asset.
    static const std::filesystem::path& generatedRoot();
    static void SetGeneratedRoot(std::filesystem::path aRoot);

    static std::shared_ptr<const TextAsset> LoadText(std::string_view aPath);
    static std::shared_ptr<const Template> LoadTemplate(std::string_view aPath);
    static std::shared_ptr<const MaterialRecord> LoadMaterial(std::string_view aPath);
    static std::shared_ptr<const PhysicMaterialRecord> LoadPhysicMaterial(std::string_view aPath);
    static std::shared_ptr<const TextureFile> LoadTexture(std::string_view aPath);
    static std::shared_ptr<const AudioClipFile> LoadAudioClip(std::string_view aPath);
    static std::shared_ptr<const SpriteSheet> LoadSpriteSheet(std::string_view aPath);

    // The file of a resource path with one of the extensions, or nothing. Paths that are
    // absolute or climb with ".." name nothing.
    static std::optional<std::filesystem::path> Locate(std::string_view aPath,
                                                       std::initializer_list<std::string_view> aExtensions);
    // Forgets every loaded asset (tests, content reloads).
    static void Clear();
};

// A clone of the template at the scene root (or under aParent), named exactly like the template.
// Every OnCreate of the clone has run when it returns.
SceneObject& Instantiate(const Template& aTemplate, SceneObject* aParent = nullptr);

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& aFile);

}  // namespace platform
