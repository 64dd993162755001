// The thirty mission areas: the hero's spawn, units, props, traffic, spawners, the hidden package,
// boss paths and cinematic triggers.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CityScene.h"

namespace city {

namespace {

// Builds one boss arena for Mission: three stage groups of eight markers on circles of radius 14,
// 18 and 22, then the boss spawner and the trigger volume. Positions are offsets from aCentre. The
// caller must have checked that the plan has "boss", since it is read here by key without a
// default.
Json BossPath(CityScene& aCity, int aNumber, const Vec3& aCentre, const Json& aPlan) {
    // Stages of markers the boss walks: move around the arena, attack, call a wave, taunt, and a
    // stage switch at the stage's health threshold (the last stage's is 0).
    const std::string number = std::to_string(aNumber);
    Json path = aCity.Object("BossMission" + number, aCentre);
    Json dummies = aCity.Object("BossDummies", {0, 0, 0});
    const std::vector<std::string> waves = aPlan.value("waves", std::vector<std::string>{});
    // Indexed by stage, so the length has to match the loop's three stages.
    const double thresholds[] = {66.0, 33.0, 0.0};
    for (int stage = 0; stage < 3; ++stage) {
        Json group = aCity.Object("Stage" + std::to_string(stage + 1), {0, 0, 0});
        const double radius = 14 + 4 * stage;
        const char* behaviours[] = {"Move", "Attack", "Move",  "SpawnEnemies",
                                    "Jump", "Attack", "Taunt", "StageSwitch"};
        for (int n = 0; n < 8; ++n) {
            // Markers stand 45 degrees apart and each stage is turned 20 degrees further: marker 3
            // (n = 2) of the second stage is at 90 + 20 = 110 degrees.
            const double angle = (n * 45 + stage * 20) * 3.14159265358979 / 180;
            Json marker = aCity.Object("Dummy" + std::to_string(n + 1) + behaviours[n],
                                       {radius * std::cos(angle), 0.5, radius * std::sin(angle)});
            // The wave list is reused in turn when it is shorter than the stages: with two waves
            // the stages get waves 0, 1 and 0. Without waves the marker is still placed, but
            // carries no spawner.
            if (std::string(behaviours[n]) == "SpawnEnemies" && !waves.empty())
                aCity.Add(marker,
                          aCity.Spawner(waves[static_cast<std::size_t>(stage) % waves.size()], {0, 0, 3}));
            aCity.Add(group, std::move(marker));
        }
        char threshold[48];
        // The threshold travels in the object's name, for example "StageSwitchHealth66.0", so the
        // format is part of the data and not a mere label.
        std::snprintf(threshold, sizeof threshold, "StageSwitchHealth%.1f", thresholds[stage]);
        aCity.Add(group, aCity.Object(threshold, {0, 0, 0}));
        aCity.Add(dummies, std::move(group));
    }
    // The stage groups must be complete by now, because the move gives up dummies.
    aCity.Add(path, std::move(dummies));
    aCity.Add(path, aCity.Spawner(aPlan["boss"], {0, 0.5, -6}));
    aCity.Add(path, aCity.Trigger("BossActivationTrigger", {0, 0, 0}, {50, 10, 50},
                                  Json::array({{{"kind", "BossActivationTrigger"}}})));
    return path;
}

// Turns one entry of the plan into a mission object. The object sits at its block's world centre,
// and what is added to it is placed by offsets from there. aNumber counts from 1 and also picks
// the package's corner.
Json Mission(CityScene& aCity, int aNumber, const Json& aPlan) {
    const std::string number = std::to_string(aNumber);
    // Mission numbers start at 1 and array indices at 0, so an error in mission 1 is reported at
    // "/missions/0".
    const Where where{"City.json", "/missions/" + std::to_string(aNumber - 1)};
    content::CheckMembers(
        aPlan, where,
        {"block", "area", "spawners", "units", "misc", "traffic", "package", "boss", "waves", "cinematic"});
    const Vec3 centre = aCity.plan.BlockCentre(aPlan["block"][0], aPlan["block"][1]);
    Json mission = aCity.Object("Mission" + number, centre);
    mission["active"] = false;  // the mission manager switches on the one being played
    // The hero starts on the street beside the area, facing it.
    const double street = aCity.plan.blockSize / 2 + aCity.plan.streetWidth / 2;
    Json spawn = aCity.Object("TolvekSpawn", {0, 0.2, -street}, 0);
    aCity.Add(mission, std::move(spawn));
    // Six units inside the inner edge of the sidewalk; the rings of units and spawners and the
    // package corner are measured from this.
    const double inner = aCity.plan.blockSize / 2 - aCity.plan.sidewalk - 6;
    // Spreads aCount things evenly on a circle. The half step keeps them off the axes in common
    // cases: four things stand at 45, 135, 225 and 315 degrees, while a single one stands at 180.
    // The max avoids a division by zero.
    const auto spot = [&](int aIndex, int aCount, double aRadius) {
        const double angle = 2 * 3.14159265358979 * (aIndex + 0.5) / std::max(1, aCount);
        return Vec3{aRadius * std::cos(angle), 0.2, aRadius * std::sin(angle)};
    };
    Json units = aCity.Object("Units", {0, 0, 0});
    const std::vector<std::string> unitList = aPlan.value("units", std::vector<std::string>{});
    for (std::size_t k = 0; k < unitList.size(); ++k) {
        const Vec3 at = spot(static_cast<int>(k), static_cast<int>(unitList.size()), std::min(inner, street));
        // The yaw is 90 degrees minus the angle around the ring, which by the rotation rule of
        // content::Rotate turns +z away from the centre. Adding 360 first keeps fmod's operand
        // positive: a unit at 135 degrees gives 315, not -45.
        Json unit =
            aCity.Instance("Vehicles/" + unitList[k] + "_Prefab", unitList[k] + "_Prefab", at,
                           std::fmod(360 + 90 - std::atan2(at[2], at[0]) * 180 / 3.14159265358979, 360));
        aCity.Add(units, std::move(unit));
    }
    aCity.Add(mission, std::move(units));
    Json misc = aCity.Object("Misc", {0, 0, 0});
    if (aPlan.contains("misc")) {
        // "misc" is a pair of the prop kind and the count, such as a kind and 12.
        const std::string kind = aPlan["misc"][0];
        const int count = aPlan["misc"][1];
        for (int k = 0; k < count; ++k) {
            char name[64];
            // The mission number is part of the name, so props of the same kind in two missions
            // get different names, such as "Crate_M3_07" and "Crate_M4_07".
            std::snprintf(name, sizeof name, "%s_M%d_%02d", kind.c_str(), aNumber, k + 1);
            // The radius works out as half the block plus 0.15 of the street width, so where the
            // ring crosses the axes it lies just beyond the block's edge.
            const Vec3 at = spot(k, count, street - aCity.plan.streetWidth * 0.35);
            Json prop = aCity.Instance("Props/" + kind + "_Prefab", name,
                                       {at[0] + aCity.random.Range(-1, 1), 0.15, at[2]}, 0);
            prop["layer"] = kDestructibles;
            aCity.Add(misc, std::move(prop));
        }
    }
    // Has to come after the props are attached and before misc is moved into the mission. Units
    // and traffic are not passed to it.
    aCity.MarkStatic(misc);
    aCity.Add(mission, std::move(misc));
    if (aPlan.contains("traffic")) {
        Json traffic = aCity.Object("Traffic", {0, 0, 0});
        const std::vector<std::string> cars = aPlan["traffic"];
        for (std::size_t k = 0; k < cars.size(); ++k) {
            // Parked along the street on the north side of the block, nose to tail.
            const double x = -aCity.plan.blockSize / 2 + 8 + static_cast<double>(k % 8) * 13;
            // Two rows of eight, ten units apart, on either side of the street's middle. Car k = 9
            // takes the second place of the second row: 8 + 13 = 21 units from the block's west
            // edge, at street - 5.
            const double z = street + (k < 8 ? 5.0 : -5.0);
            aCity.Add(traffic, aCity.Instance("Vehicles/" + cars[k] + "_Prefab", cars[k] + "_Prefab",
                                              {x, 0.2, z}, 90));
        }
        aCity.Add(mission, std::move(traffic));
    }
    const std::vector<std::string> spawners = aPlan.value("spawners", std::vector<std::string>{});
    // The spawners' ring is 0.6 of the inner radius, which keeps them nearer the centre than the
    // units.
    for (std::size_t k = 0; k < spawners.size(); ++k)
        aCity.Add(mission, aCity.Spawner(spawners[k], spot(static_cast<int>(k),
                                                           static_cast<int>(spawners.size()), inner * 0.6)));
    // The number chooses the corner: odd missions use +x and even ones -x, while multiples of
    // three use -z and others +z. Mission 3 gets (+x, -z) and mission 6 gets (-x, -z).
    if (aPlan.value("package", false)) {
        // Tucked into a corner of the block, behind the buildings.
        aCity.Add(mission, aCity.Spawner("HiddenPackage", {inner * (aNumber % 2 ? 1 : -1), 0.4,
                                                           inner * (aNumber % 3 ? 1 : -1)}));
    }
    if (aPlan.contains("boss")) {
        aCity.Add(mission, BossPath(aCity, aNumber, {0, 0.2, 0}, aPlan));
        // The name comes from the area, or is "BossCinematic" without one. The trigger's object,
        // its triggerName and the camera dummy share this string, so change them together.
        const std::string cinematic = aPlan.value("area", std::string("Boss")) + "Cinematic";
        aCity.Add(mission,
                  aCity.Trigger(cinematic, {0, 0, -street + 6}, {16, 6, 4},
                                Json::array({{{"kind", "TriggerInterface"}, {"triggerName", cinematic}}})));
        aCity.Add(mission, aCity.Object(cinematic + "Camera_Dummy", {12, 6, -street + 12}, 0, {15, 220, 0}));
    }
    // A cinematic named in the plan does not depend on the boss branch. Its trigger also stands
    // six units in front of the hero's spawn, with the camera on the other side of the street's
    // axis.
    if (aPlan.contains("cinematic")) {
        const std::string cinematic = aPlan["cinematic"];
        aCity.Add(mission,
                  aCity.Trigger(cinematic, {0, 0, -street + 6}, {16, 6, 4},
                                Json::array({{{"kind", "TriggerInterface"}, {"triggerName", cinematic}}})));
        aCity.Add(mission, aCity.Object(cinematic + "Camera_Dummy", {-14, 8, -street + 14}, 0, {20, 140, 0}));
    }
    // The map takes world coordinates, so it gets the block's centre and not an offset.
    aCity.map.Mark(centre[0], centre[2]);
    return mission;
}

// Gathers the missions under one holder. A mission's number is its place in the plan's array plus
// one, so inserting an entry renumbers the later ones, and with them their object names and
// package corners.
Json Missions(CityScene& aCity) {
    Json holder = aCity.Object("Mission", {0, 0, 0});
    const Json& missions = aCity.planJson["missions"];
    for (std::size_t k = 0; k < missions.size(); ++k) {
        Json mission = Mission(aCity, static_cast<int>(k + 1), missions[k]);
        // Mission areas sit at world placements; the holder stays at the origin.
        aCity.Add(holder, std::move(mission));
    }
    return holder;
}

}  // namespace

// Returns an array of root objects, as the other Place functions do, here with a single holder in
// it.
Json PlaceMissions(CityScene& aCity) { return Json::array({Missions(aCity)}); }

}  // namespace city
