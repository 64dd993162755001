#pragma once
// What every placement of the city generator works with: the plan, the seeded random stream
// (placements draw from it in the order the generator calls them, so that the same plan gives the
// same city), the map picture, the model kit's templates and the helpers that make scene objects.
// A placement is a function of its own file that returns top-level objects of the Game scene.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "content/Content.h"

#include "CityMap.h"

namespace city {

using content::Json;
using content::Vec3;
using content::Where;

// A small generator of our own: the standard distributions differ between libraries.
class Random {
public:
    explicit Random(std::uint64_t aSeed) : pState(aSeed * 2654435761u + 1) {}
    std::uint32_t Next() {
        pState ^= pState << 13;
        pState ^= pState >> 7;
        pState ^= pState << 17;
        return static_cast<std::uint32_t>(pState >> 11);
    }
    double Unit() { return (Next() & 0xFFFFFF) / static_cast<double>(0x1000000); }
    double Range(double aLow, double aHigh) { return aLow + (aHigh - aLow) * Unit(); }
    int Int(int aLow, int aHighExclusive) {
        return aLow + static_cast<int>(Next() % static_cast<std::uint32_t>(aHighExclusive - aLow));
    }

private:
    std::uint64_t pState;
};

constexpr int kBuildings = 13, kDestructibles = 14, kVehicles = 15, kMap = 17, kIgnoreRaycast = 2,
              kSkybox = 8;
constexpr double kPi = 3.14159265358979;

// The street grid: square blocks with streets between them, centred on the origin.
struct Plan {
    int blocks = 10;
    double blockSize = 100, streetWidth = 20, sidewalk = 4;
    double Pitch() const { return blockSize + streetWidth; }
    double Extent() const { return blocks * Pitch() + streetWidth; }
    // The centre of a block in world space.
    Vec3 BlockCentre(int aI, int aJ) const {
        const double start = -Extent() / 2 + streetWidth + blockSize / 2;
        return {start + aI * Pitch(), 0, start + aJ * Pitch()};
    }
    // From a block's centre to the middle of the street beside it.
    double StreetFromCentre() const { return blockSize / 2 + streetWidth / 2; }
};

class CityScene {
public:
    CityScene(const Json& aPlan, const content::Palette& aPalette, const content::Kinds& aKinds,
              std::filesystem::path aOut);

    const Json& planJson;
    const content::Palette& palette;
    const std::filesystem::path out;
    Plan plan;
    Random random;
    CityMap map{1};
    std::map<std::string, std::string> buildingMeshes;  // mesh path by style and size
    std::map<std::string, int> propCounts;

    // A new empty object (counted).
    Json Object(const std::string& aName, const Vec3& aPosition, int aLayer = 0,
                const Vec3& aEuler = {0, 0, 0});
    // Sets the object's components to those of registered kinds.
    void Components(Json& aObject, const Json& aComponents) const;
    // Components added after those an instance of a template carries.
    void AddComponents(Json& aObject, const Json& aComponents) const;
    static void Add(Json& aParent, Json aChild);
    // An instance of a template of the model kit or the layout: its tree, renamed and placed.
    Json Instance(const std::string& aTemplate, const std::string& aName, const Vec3& aPosition, double aYaw);
    // The city's streets, buildings and props stand still: the renderer merges them into batches.
    static void MarkStatic(Json& aObject);
    Json Spawner(const std::string& aRecord, const Vec3& aPosition, const std::string& aName = "");
    // A trigger volume on the layer rays ignore, standing on its position.
    Json Trigger(const std::string& aName, const Vec3& aPosition, const Vec3& aSize, const Json& aComponents);

    // The district's name of a block, and its building style.
    std::string District(int aI, int aJ, std::string* aStyle) const;
    bool IsPark(int aI, int aJ) const;
    // A block where a boss fight takes place: an open square, kept free of buildings.
    bool IsBossArena(int aI, int aJ) const;

    int objectCount() const { return pObjects; }

private:
    static int Count(const Json& aObject);

    const content::Kinds& pKinds;
    std::map<std::string, Json> pTemplates;
    int pObjects = 0;
};

// The placements, each in its own file, in the order the generator calls them.
Json PlaceLevelObjects(CityScene& aCity);  // level script, sun, sky, menu cameras, services
Json PlaceDailyRewards(CityScene& aCity);
Json PlaceStreets(CityScene& aCity);
Json PlaceBuildings(CityScene& aCity);
Json PlaceStreetProps(CityScene& aCity);
Json PlacePlayerUnits(CityScene& aCity);  // with the shop's signs
Json PlaceMissions(CityScene& aCity);
Json PlaceMap(CityScene& aCity);
Json PlaceInterface(CityScene& aCity);

}  // namespace city
