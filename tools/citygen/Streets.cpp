// The street grid: the ground, the roads with their lines, the blocks' sidewalks and parks, and
// the trees.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CityScene.h"

namespace city {

namespace {

// Builds the scene objects and paints the same rectangles into aCity.map, so a change of a road's
// or block's size has to be made in both places.
Json Streets(CityScene& aCity) {
    // "Street": the ground, the roads and the sidewalks. Road meshes are named "Street_..." and
    // have no record of their own, so they are never registered as destructibles.
    Json street = aCity.Object("Street", {0, 0, 0});
    const double extent = aCity.plan.Extent();
    // The box is 0.1 thick and centred at -0.05, so its top is at height 0. It reaches 100 units
    // beyond the city on each side.
    Json ground = aCity.Object("Street_Ground", {0, -0.05, 0});
    aCity.Components(ground, content::ShapeComponents(content::Shape::Box, {extent + 200, 0.1, extent + 200},
                                                      "Grass", "Box", {}));
    aCity.Add(street, ground);
    const double start = -extent / 2;
    // One road more than there are blocks, because the grid has a street on both outer edges.
    for (int k = 0; k <= aCity.plan.blocks; ++k) {
        const double along = start + aCity.plan.streetWidth / 2 + k * aCity.plan.Pitch();
        for (int axis = 0; axis < 2; ++axis) {
            // Roads along z lie 0.001 higher than those along x. Their tops are at 0.041 and
            // 0.040, so the surfaces do not coincide and flicker where they cross.
            const Vec3 at = axis == 0 ? Vec3{0, 0.02, along} : Vec3{along, 0.021, 0};
            const Vec3 size = axis == 0 ? Vec3{extent, 0.04, aCity.plan.streetWidth}
                                        : Vec3{aCity.plan.streetWidth, 0.04, extent};
            Json road =
                aCity.Object("Street_Road" + std::string(axis == 0 ? "X" : "Z") + std::to_string(k), at);
            aCity.Components(road, content::ShapeComponents(content::Shape::Box, size, "Asphalt", "Box", {}));
            aCity.Add(street, road);
            // The line spans heights 0.045 to 0.055, just above both kinds of road, and has no
            // collider, so it adds no ridge to drive over.
            const Vec3 lineSize = axis == 0 ? Vec3{extent, 0.01, 0.3} : Vec3{0.3, 0.01, extent};
            Json line = aCity.Object("Street_Line" + std::string(axis == 0 ? "X" : "Z") + std::to_string(k),
                                     {at[0], 0.05, at[2]});
            aCity.Components(
                line, content::ShapeComponents(content::Shape::Box, lineSize, "LaneYellow", "None", {}));
            aCity.Add(street, line);
            // Fill takes the lower x and z and then the upper ones, so the road's width goes into
            // z for the first axis and into x for the second.
            if (axis == 0)
                aCity.map.Fill(-extent / 2, along - aCity.plan.streetWidth / 2, extent / 2,
                               along + aCity.plan.streetWidth / 2, CityMap::Road);
            else
                aCity.map.Fill(along - aCity.plan.streetWidth / 2, -extent / 2,
                               along + aCity.plan.streetWidth / 2, extent / 2, CityMap::Road);
        }
    }
    for (int i = 0; i < aCity.plan.blocks; ++i) {
        for (int j = 0; j < aCity.plan.blocks; ++j) {
            const Vec3 centre = aCity.plan.BlockCentre(i, j);
            const bool park = aCity.IsPark(i, j);
            // The block is 0.15 thick and centred at 0.075, so its top is at 0.15, the height at
            // which the trees here and the street props are placed.
            Json block = aCity.Object("Street_Block" + std::to_string(i) + "_" + std::to_string(j),
                                      {centre[0], 0.075, centre[2]});
            aCity.Components(block,
                             content::ShapeComponents(content::Shape::Box,
                                                      {aCity.plan.blockSize, 0.15, aCity.plan.blockSize},
                                                      park ? "DarkGrass" : "Sidewalk", "Box", {}));
            aCity.Add(street, block);
            // Trees: a grove in a park, a row along the north edge of other blocks.
            const int trees = park ? 14 : 4;
            for (int t = 0; t < trees; ++t) {
                // A park scatters its trees within 40 units of the centre. Elsewhere the four
                // stand at x = -36, -12, 12 and 36, 2.2 units inside the +z edge, without drawing
                // random numbers.
                const double x = park ? aCity.random.Range(-40, 40) : -36 + 24.0 * t;
                const double z = park ? aCity.random.Range(-40, 40) : aCity.plan.blockSize / 2 - 2.2;
                char name[48];
                // The number runs on through the whole city, so tree names do not start again with
                // each block.
                std::snprintf(name, sizeof name, "Street_Tree_%04d", ++aCity.propCounts["Tree"]);
                aCity.Add(street,
                          aCity.Instance("Props/Tree_Prefab", name, {centre[0] + x, 0.15, centre[2] + z}, 0));
            }
            const double h = aCity.plan.blockSize / 2;
            aCity.map.Fill(centre[0] - h, centre[2] - h, centre[0] + h, centre[2] + h,
                           park ? CityMap::Park : CityMap::Sidewalk);
        }
    }
    return street;
}

}  // namespace

Json PlaceStreets(CityScene& aCity) {
    Json street = Streets(aCity);
    // Marked after the whole street is built, and before the move empties the local value.
    CityScene::MarkStatic(street);
    return Json::array({std::move(street)});
}

}  // namespace city
