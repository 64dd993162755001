// The vehicles the player can take anywhere, and the signs a bought shop item shows.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CityScene.h"

namespace city {

namespace {

// Places two sets under one root: the listed player units in a row near the start block, then
// randomly chosen parked cars on a coarse grid of blocks.
Json PlayerUnits(CityScene& aCity) {
    // Vehicles the player can take anywhere: a few by the start and cars parked along the streets.
    Json units = aCity.Object("PlayerUnitsMain", {0, 0, 0});
    // Signs takes the same block as the start, so the two have to be changed together.
    const Vec3 start = aCity.plan.BlockCentre(4, 4);
    const double street = aCity.plan.blockSize / 2 + aCity.plan.streetWidth / 2;
    const std::vector<std::string> main = aCity.planJson["playerUnits"];
    // The row starts 30 units to the -x side of the block's centre with 12 units between vehicles:
    // the third stands at -30 + 24 = -6.
    for (std::size_t k = 0; k < main.size(); ++k)
        aCity.Add(
            units,
            aCity.Instance("Vehicles/" + main[k] + "_Prefab", main[k] + "_Prefab",
                           {start[0] - 30 + 12.0 * static_cast<double>(k), 0.2, start[2] - street + 6}, 90));
    const std::vector<std::string> parked = aCity.planJson["parkedCars"];
    // Every second block in one direction and every third, from 1, in the other. With 8 blocks a
    // side that is i = 0, 2, 4, 6 and j = 1, 4, 7, so twelve cars.
    for (int i = 0; i < aCity.plan.blocks; i += 2) {
        for (int j = 1; j < aCity.plan.blocks; j += 3) {
            const Vec3 c = aCity.plan.BlockCentre(i, j);
            // "parkedCars" must name at least one vehicle, because the list's size is the divisor.
            const std::string& car = parked[aCity.random.Next() % parked.size()];
            aCity.Add(units,
                      aCity.Instance("Vehicles/" + car + "_Prefab", car + "_Prefab",
                                     {c[0] + aCity.random.Range(-30, 30), 0.2, c[2] + street - 6.5}, 270));
        }
    }
    return units;
}

// Returns two roots, each an active holder with an inactive sign inside, so showing a sign means
// switching on that one child while the holder keeps the position.
Json Signs(CityScene& aCity) {
    // Shown by bought shop items: the tailor's sign and the parking lot with its vehicles.
    Json signs = Json::array();
    const Vec3 start = aCity.plan.BlockCentre(4, 4);
    const double street = aCity.plan.blockSize / 2 + aCity.plan.streetWidth / 2;
    Json outfit = aCity.Object("OutfitSigns", {start[0] + 20, 0, start[2] - street + 11});
    Json outfitSign = aCity.Instance("Props/OutfitSign_Prefab", "OutfitSign", {0, 0.15, 0}, 0);
    outfitSign["active"] = false;
    aCity.Add(outfit, std::move(outfitSign));
    signs.push_back(std::move(outfit));
    // Set 14 units inside the block's edge, whereas the outfit sign is measured from the middle of
    // the street.
    Json parking = aCity.Object("ParkingSigns", {start[0] - 30, 0, start[2] - aCity.plan.blockSize / 2 + 14});
    Json parkingSign = aCity.Instance("Props/ParkingSign_Prefab", "ParkingSign", {0, 0.15, 0}, 0);
    parkingSign["active"] = false;
    const std::vector<std::string> vehicles = aCity.planJson["parkingSignUnits"];
    // The vehicles are children of the sign and not of the holder, so they are hidden and shown
    // with it. They stand at x = 8, 18, 28 and so on; the helicopter is raised by 0.3.
    for (std::size_t k = 0; k < vehicles.size(); ++k)
        aCity.Add(parkingSign,
                  aCity.Instance(
                      "Vehicles/" + vehicles[k] + "_Prefab", vehicles[k] + "_Prefab",
                      {8.0 + 10.0 * static_cast<double>(k), vehicles[k] == "Helicopter" ? 0.3 : 0.0, 6}, 0));
    // The vehicles must be attached before this move, which gives up parkingSign.
    aCity.Add(parking, std::move(parkingSign));
    signs.push_back(std::move(parking));
    return signs;
}

}  // namespace

Json PlacePlayerUnits(CityScene& aCity) {
    Json objects = Json::array({PlayerUnits(aCity)});
    // Signs are appended one by one so that the result stays a flat list of three roots instead of
    // holding an array within an array.
    for (Json& sign : Signs(aCity)) objects.push_back(std::move(sign));
    return objects;
}

}  // namespace city
