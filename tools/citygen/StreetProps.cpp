// The props along the sidewalks and in the parks (destructibles).
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CityScene.h"

namespace city {

namespace {

Json StreetProps(CityScene& aCity) {
    // "Misc": the level's props along the sidewalks, each one mesh named "<Kind>_<n>".
    Json misc = aCity.Object("Misc", {0, 0, 0});
    // The counter lives in aCity.propCounts, one per kind, and is raised before use, so names of a
    // kind stay distinct, such as "Bench_001" and "Bench_002". The lambda adds to misc directly,
    // so misc must not be moved away until the last call.
    const auto place = [&](const std::string& aKind, const Vec3& aAt, double aYaw) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%03d", aKind.c_str(), ++aCity.propCounts[aKind]);
        Json prop = aCity.Instance("Props/" + aKind + "_Prefab", name, aAt, aYaw);
        prop["layer"] = kDestructibles;
        aCity.Add(misc, std::move(prop));
    };
    const double edge = aCity.plan.blockSize / 2 - 1.2;
    for (int i = 0; i < aCity.plan.blocks; ++i) {
        for (int j = 0; j < aCity.plan.blocks; ++j) {
            const Vec3 c = aCity.plan.BlockCentre(i, j);
            // Lamps every 25 m on the two street sides facing +x and +z, traffic lights at corners.
            for (double t = -edge + 5; t <= edge - 5; t += 25) {
                // With a block size of 100, edge is 48.8 and t takes -43.8, -18.8, 6.2 and 31.2,
                // so four lamps a side. The 5 units left at both ends keep lamps away from the
                // corners.
                place("StreetLamp", {c[0] + t, 0.15, c[2] + edge}, 0);
                place("StreetLamp", {c[0] + edge, 0.15, c[2] + t}, 90);
            }
            place("TrafficLight", {c[0] + edge, 0.15, c[2] + edge}, 45);
            place("TrafficLight", {c[0] - edge, 0.15, c[2] - edge}, 225);
            if (aCity.IsPark(i, j)) {
                for (int k = 0; k < 6; ++k)
                    place("Bench",
                          {c[0] + aCity.random.Range(-35, 35), 0.15, c[2] + aCity.random.Range(-35, 35)},
                          90.0 * aCity.random.Int(0, 4));
                // Parks already have their lamps, lights and benches by now and skip the street
                // furniture below.
                continue;
            }
            const char* kinds[] = {"Hydrant",  "Mailbox", "Bench",     "PhoneBooth", "BeverageMachine",
                                   "Dumpster", "Crate",   "RedBarrel", "SafeBox"};
            const int count = 3 + aCity.random.Int(0, 3);
            for (int k = 0; k < count; ++k) {
                // Int's upper bound has to be exclusive, as index 9 would be past the nine names.
                // The first prop comes from the first five kinds, the later ones from the whole
                // list.
                const std::string kind = kinds[aCity.random.Int(0, k == 0 ? 5 : 9)];
                // Stays 8 units clear of the corners, where the traffic lights stand.
                const double along = aCity.random.Range(-edge + 8, edge - 8);
                // Picks one of the four sides, with default as the fourth. The yaw turns the
                // prop's +z towards the block's centre: 180 on the +z side, 0 on -z, 270 on +x and
                // 90 on -x.
                switch (aCity.random.Int(0, 4)) {
                    case 0: place(kind, {c[0] + along, 0.15, c[2] + edge - 1}, 180); break;
                    case 1: place(kind, {c[0] + along, 0.15, c[2] - edge + 1}, 0); break;
                    case 2: place(kind, {c[0] + edge - 1, 0.15, c[2] + along}, 270); break;
                    default: place(kind, {c[0] - edge + 1, 0.15, c[2] + along}, 90); break;
                }
            }
        }
    }
    return misc;
}

}  // namespace

Json PlaceStreetProps(CityScene& aCity) {
    Json misc = StreetProps(aCity);
    // Runs once the props are attached, and before the move on the next line gives up misc.
    CityScene::MarkStatic(misc);
    return Json::array({std::move(misc)});
}

}  // namespace city
