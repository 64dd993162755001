/*
 * Turns resource paths into template instances, textures, meshes, materials, clips and surfaces.
 * Textures, materials, clips and surfaces go through Shared, which asks the resource store for the
 * record and rebuilds the result when that record is a different one. Meshes are cached by path
 * alone, and template instances are made anew for each call. The caches are function-local statics
 * that hold shared pointers, so an asset stays alive after its last user lets go. Making a
 * material also loads its main texture through LoadTexture.
 */
#include "services/Loader.h"

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshFile.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"

namespace {

// What was made from which loaded record: made again only when the store hands out another
// record (after a reload).
template <class Record, class Result>
struct Made {
    // Owning the record keeps the pointer comparison in Shared sound: while it is held here, a
    // newer record cannot get the same address.
    std::shared_ptr<const Record> record;
    // Null when making failed; that outcome is remembered as well.
    std::shared_ptr<Result> made;
};

template <class Record, class Result, class Load, class Make>
std::shared_ptr<Result> Shared(std::map<std::string, Made<Record, Result>, std::less<>>& aCache,
                               const std::string& aPath, Load aLoad, Make aMake) {
    // Asked even when the result is cached, because only the store knows whether the record is
    // still current. If it gives nothing, a result cached earlier is not used either.
    const std::shared_ptr<const Record> record = aLoad(aPath);
    if (!record) return nullptr;
    auto found = aCache.find(aPath);
    // Compares identity, not content. A null result counts as a hit, so a broken record is not
    // processed and logged again until the store hands out another.
    if (found != aCache.end() && found->second.record == record) return found->second.made;
    std::shared_ptr<Result> made = aMake(*record);
    // Replaces the entry of an older record. Callers holding the earlier result keep it, so after
    // a reload both can be in use.
    aCache.insert_or_assign(aPath, Made<Record, Result>{record, made});
    return made;
}

// The last part of a resource path ("Audio/SFX/Buy_SFX" gives "Buy_SFX").
std::string LastPart(const std::string& aPath) {
    const std::size_t slash = aPath.rfind('/');
    return slash == std::string::npos ? aPath : aPath.substr(slash + 1);
}

// Writes aMode only on an exact, case-sensitive match; otherwise the value already in it stays.
bool CombineMode(const std::string& aName, platform::PhysicsMaterialCombine& aMode) {
    using Combine = platform::PhysicsMaterialCombine;
    for (const auto& [name, mode] :
         {std::pair{"Average", Combine::Average}, std::pair{"Minimum", Combine::Minimum},
          std::pair{"Multiply", Combine::Multiply}, std::pair{"Maximum", Combine::Maximum}}) {
        if (aName == name) {
            aMode = mode;
            return true;
        }
    }
    return false;
}

}  // namespace

platform::SceneObject* Loader::LoadSceneObject(std::string_view aPath) {
    const auto found = platform::Resources::LoadTemplate("Prefabs/" + std::string(aPath));
    if (!found) return nullptr;
    platform::SceneObject& instance = platform::Instantiate(*found);
    // For "Effects/Jetpack/Big" the slash is at 7, the rest is "Jetpack/Big" and the name becomes
    // "Jetpack", not "Big" as LastPart would give.
    const std::size_t first = aPath.find('/');
    if (first != std::string_view::npos) {
        const std::string_view rest = aPath.substr(first + 1);
        instance.SetName(std::string(rest.substr(0, rest.find('/'))));
    } else {
        instance.SetName(std::string(aPath));
    }
    return &instance;
}

std::shared_ptr<platform::Texture> Loader::LoadTexture(std::string_view aPath) {
    static std::map<std::string, Made<platform::TextureFile, platform::Texture>, std::less<>> cache;
    return Shared(cache, std::string(aPath), platform::Resources::LoadTexture,
                  [](const platform::TextureFile& aFile) {
                      return platform::Texture::LoadFromMemory(aFile.bytes, aFile.path);
                  });
}

std::shared_ptr<platform::Mesh> Loader::LoadMesh(std::string_view aPath) {
    static std::map<std::string, std::shared_ptr<platform::Mesh>, std::less<>> cache;
    // The file is not looked at again once its path is cached, so a mesh changed on disk is not
    // picked up. The transparent comparator lets the view be searched without building a string.
    if (const auto found = cache.find(aPath); found != cache.end()) return found->second;
    const auto file = platform::Resources::Locate(aPath, {".mesh"});
    if (!file) {
        platform::Log::Warning("[Loader] No mesh " + std::string(aPath) + ".mesh");
        return nullptr;
    }
    platform::MeshFileResult loaded = platform::MeshFile::Load(*file);  // a damaged file is logged there
    // The outcome for a damaged file is stored too, so it is read and logged once. A file that was
    // not found returned earlier, unstored, and is looked for again at the next call.
    cache.emplace(std::string(aPath), loaded.mesh);
    return loaded.mesh;
}

void Loader::InstallEngineLoaders() {
    // The hooks lead to the same caches as direct calls, so a mesh named in a template and one
    // loaded by code under the same path are one object.
    platform::MeshFilter::SetMeshLoader([](std::string_view aPath) { return LoadMesh(aPath); });
    platform::Renderer::SetMaterialLoader([](std::string_view aPath) { return LoadMaterial(aPath); });
}

std::shared_ptr<platform::Material> Loader::LoadMaterial(std::string_view aName) {
    static std::map<std::string, Made<platform::MaterialRecord, platform::Material>, std::less<>> cache;
    return Shared(
        cache, "Materials/" + std::string(aName), platform::Resources::LoadMaterial,
        [](const platform::MaterialRecord& aRecord) -> std::shared_ptr<platform::Material> {
            // Only a starting value: a record whose kind does not parse yields no material rather
            // than a Lit one.
            platform::MaterialKind kind = platform::MaterialKind::Lit;
            if (!platform::Material::ParseKind(aRecord.kind, kind)) {
                platform::Log::Error("[Loader] " + aRecord.path + ".material: the kind \"" + aRecord.kind +
                                     "\" is not one of Lit, Unlit, Transparent, Additive, VertexAlpha.");
                return nullptr;
            }
            auto material = std::make_shared<platform::Material>(LastPart(aRecord.path), kind, aRecord.color);
            // A texture that cannot be loaded leaves mainTexture null and the material is still
            // made. The texture is fetched only at this moment, so reloading it alone does not
            // reach a material already cached.
            if (!aRecord.mainTexture.empty()) material->mainTexture = LoadTexture(aRecord.mainTexture);
            material->mainTextureOffset = aRecord.textureOffset;
            material->mainTextureScale = aRecord.textureScale;
            return material;
        });
}

std::shared_ptr<platform::AudioClip> Loader::LoadAudio(std::string_view aName) {
    static std::map<std::string, Made<platform::AudioClipFile, platform::AudioClip>, std::less<>> cache;
    return Shared(cache, "Audio/" + std::string(aName), platform::Resources::LoadAudioClip,
                  [](const platform::AudioClipFile& aFile) {
                      return platform::AudioClip::Decode(LastPart(aFile.path), aFile.bytes,
                                                         aFile.path + "." + aFile.format);
                  });
}

std::shared_ptr<const platform::PhysicsMaterial> Loader::LoadPhysicMaterial(std::string_view aName) {
    static std::map<std::string, Made<platform::PhysicMaterialRecord, const platform::PhysicsMaterial>,
                    std::less<>>
        cache;
    return Shared(cache, "PhysicMaterials/" + std::string(aName), platform::Resources::LoadPhysicMaterial,
                  [](const platform::PhysicMaterialRecord& aRecord) {
                      // Filled while mutable, then given out as const, so that callers cannot
                      // alter through their pointer a surface that others share.
                      auto material = std::make_shared<platform::PhysicsMaterial>();
                      material->name = LastPart(aRecord.path);
                      material->dynamicFriction = aRecord.dynamicFriction;
                      material->staticFriction = aRecord.staticFriction;
                      material->bounciness = aRecord.bounciness;
                      // The store has checked the combine modes' names.
                      CombineMode(aRecord.frictionCombine, material->frictionCombine);
                      CombineMode(aRecord.bounceCombine, material->bounceCombine);
                      return std::shared_ptr<const platform::PhysicsMaterial>(std::move(material));
                  });
}
