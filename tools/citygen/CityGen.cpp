// The city generator: from the plan (City.json) and the model kit's templates it writes the
// "Game" scene (streets, blocks, buildings, props, parked cars, the thirty mission areas, boss
// paths, spawn points, signs, menu camera markers, sun, sky, the map with a top-down picture of
// the city), the "StartUp" and "Loading" scenes and the build list. The same plan and seed give
// the same files byte for byte.
#include <iostream>
#include <map>
#include <optional>

#include "content/Content.h"

#include "CityScene.h"
#include "Skies.h"

namespace {

using content::Json;

// The Game scene's top-level objects, one placement after the other. A new kind of thing in the
// city is a placement in a file of its own and a line here; the order is the order in which the
// placements draw from the plan's random stream, so a placement added at the end changes nothing
// of the city before it.
Json GameObjects(city::CityScene& aCity) {
    using Placement = Json (*)(city::CityScene&);
    const Placement placements[] = {city::PlaceLevelObjects, city::PlaceDailyRewards, city::PlaceStreets,
                                    city::PlaceBuildings,    city::PlaceStreetProps,  city::PlacePlayerUnits,
                                    city::PlaceMissions,     city::PlaceMap,          city::PlaceInterface};
    Json objects = Json::array();
    for (const Placement place : placements)
        for (Json& object : place(aCity)) objects.push_back(std::move(object));
    return objects;
}

void WriteScenes(city::CityScene& aCity, const Json& aGame) {
    content::WriteFile(aCity.out, "Scenes/Game.json", content::Dump(Json{{"objects", aGame}}, false));
    Json startUp = Json::array();
    Json holder = aCity.Object("StartUp", {0, 0, 0});
    aCity.Components(holder, Json::array({{{"kind", "StartUpCode"}}}));
    startUp.push_back(std::move(holder));
    content::WriteFile(aCity.out, "Scenes/StartUp.json", content::Dump(Json{{"objects", startUp}}, true));
    Json loading = Json::array();
    // The loader's canvas and preloader panel come from the interface layout.
    Json loader = aCity.Instance("Interface/Loading", "Loader", {0, 0, 0}, 0);
    aCity.AddComponents(loader, Json::array({{{"kind", "LoaderScript"}}}));
    loading.push_back(std::move(loader));
    Json camera = aCity.Object("LoadingCamera", {0, 0, -10});
    aCity.Components(camera, Json::array({{{"kind", "Camera"}}}));
    loading.push_back(std::move(camera));
    content::WriteFile(aCity.out, "Scenes/Loading.json", content::Dump(Json{{"objects", loading}}, true));
    content::WriteFile(aCity.out, "Scenes/BuildList.json",
                       content::Dump(Json{{"scenes", Json::array({"StartUp", "Loading", "Game"})}}, true));
}

void Run(city::CityScene& aCity) {
    // The skies of the ambient styles; a style puts its sky on the sky's material.
    if (aCity.planJson.contains("skies")) {
        for (const auto& [name, source] : aCity.planJson["skies"].items())
            content::WriteFile(aCity.out, "Textures/World/Skybox" + name + "_Texture.png",
                               city::SkyPng(source, {"City.json", "/skies/" + name}));
    }
    WriteScenes(aCity, GameObjects(aCity));
    content::WriteFile(aCity.out, "Textures/World/CityMap_Texture.png", aCity.map.Png(512));
    Json sky{{"kind", "Unlit"},
             {"color", Json::array({1.0, 1.0, 1.0, 1.0})},
             {"mainTexture", "Textures/World/SkyboxDay_Texture"}};
    content::WriteFile(aCity.out, "Materials/World/Skybox_Material.material", content::Dump(sky, true));
    Json material{{"kind", "Unlit"}, {"mainTexture", "Textures/World/CityMap_Texture"}};
    content::WriteFile(aCity.out, "Materials/World/CityMap_Material.material", content::Dump(material, true));
}

// Returns 2 for wrong arguments, to tell them apart from a failed run, which returns 1.
int Usage() {
    std::cerr << "usage: citygen --plan FILE --palette FILE (--kinds FILE | --all-kinds) --out DIR\n";
    return 2;
}

}  // namespace

int main(int aCount, char** aArguments) {
    std::optional<content::ToolArguments> arguments =
        content::ReadToolArguments(aCount, aArguments, {"--plan", "--palette", "--out"}, false);
    if (!arguments) return Usage();
    std::map<std::string, std::string>& options = arguments->options;
    const bool allKinds = arguments->allKinds;
    try {
        const Json plan = content::ReadJsonFile(options["--plan"]);
        content::CheckMembers(
            plan, {"City.json", ""},
            {"seed", "blocks", "blockSize", "streetWidth", "sidewalk", "districts", "parks", "skies",
             "dailyRewards", "missions", "playerUnits", "parkingSignUnits", "parkedCars"});
        const content::Palette palette = content::Palette::Read(options["--palette"]);
        const content::Kinds kinds =
            allKinds ? content::Kinds::All() : content::Kinds::Read(options["--kinds"]);
        city::CityScene scene(plan, palette, kinds, options["--out"]);
        Run(scene);
        std::cout << "[CityGen] Game: " << scene.objectCount() << " objects, " << scene.buildingMeshes.size()
                  << " building meshes\n";
    } catch (const std::exception& error) {
        std::cerr << "[CityGen] " << error.what() << "\n";
        return 1;
    }
    return 0;
}
