// The city generator: from the plan (City.json) and the model kit's templates it writes the
// "Game" scene (streets, blocks, buildings, props, parked cars, the thirty mission areas, boss
// paths, spawn points, signs, menu camera markers, sun, sky, the map with a top-down picture of
// the city), the "StartUp" and "Loading" scenes and the build list. The same plan and seed give
// the same files byte for byte.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>

#include "content/Content.h"

#include "CityMap.h"
#include "Skies.h"

namespace {

namespace fs = std::filesystem;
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

constexpr int kBuildings = 13, kDestructibles = 14, kVehicles = 15, kMap = 17, kIgnoreRaycast = 2;

struct Plan {
    int blocks = 10;
    double blockSize = 100, streetWidth = 20, sidewalk = 4;
    double Pitch() const { return blockSize + streetWidth; }
    double Extent() const { return blocks * Pitch() + streetWidth; }
    // The centre of a block in world space (the city is centred on the origin).
    Vec3 BlockCentre(int aI, int aJ) const {
        const double start = -Extent() / 2 + streetWidth + blockSize / 2;
        return {start + aI * Pitch(), 0, start + aJ * Pitch()};
    }
};

class Generator {
public:
    Generator(const Json& aPlan, const content::Palette& aPalette, const content::Kinds& aKinds,
              fs::path aOut)
        : pPlanJson(aPlan),
          pPalette(aPalette),
          pKinds(aKinds),
          pOut(std::move(aOut)),
          pRandom(aPlan.value("seed", 1u)) {
        pPlan.blocks = aPlan.value("blocks", 10);
        pPlan.blockSize = aPlan.value("blockSize", 100.0);
        pPlan.streetWidth = aPlan.value("streetWidth", 20.0);
        pPlan.sidewalk = aPlan.value("sidewalk", 4.0);
        pMap = CityMap(pPlan.Extent());
    }

    void Run();
    int objectCount() const { return pObjects; }
    int buildingMeshes() const { return static_cast<int>(pBuildingMeshes.size()); }

private:
    Json DailyRewards();
    Json Object(const std::string& aName, const Vec3& aPosition, int aLayer = 0,
                const Vec3& aEuler = {0, 0, 0}) {
        ++pObjects;
        Json object{{"name", aName}, {"layer", aLayer}, {"position", content::ToJson(aPosition)}};
        if (aEuler != Vec3{0, 0, 0}) object["rotation"] = content::ToJson(aEuler);
        return object;
    }
    void Components(Json& aObject, const Json& aComponents) {
        Json kept = pKinds.Filter(aComponents);
        if (!kept.empty()) aObject["components"] = kept;
    }
    // Components added after those an instance of a template carries.
    void AddComponents(Json& aObject, const Json& aComponents) {
        for (Json& component : pKinds.Filter(aComponents))
            aObject["components"].push_back(std::move(component));
    }
    static void Add(Json& aParent, Json aChild) {
        if (!aParent.contains("children")) aParent["children"] = Json::array();
        aParent["children"].push_back(std::move(aChild));
    }
    // An instance of a template of the model kit: its tree, renamed and placed.
    Json Instance(const std::string& aTemplate, const std::string& aName, const Vec3& aPosition, double aYaw);
    // The city's streets, buildings and props stand still: the renderer merges them into batches.
    static void MarkStatic(Json& aObject) {
        if (aObject.contains("components"))
            for (Json& component : aObject["components"])
                if (component.value("kind", "") == "MeshRenderer") component["isStatic"] = true;
        if (aObject.contains("children"))
            for (Json& child : aObject["children"]) MarkStatic(child);
    }
    static int Count(const Json& aObject) {
        int count = 1;
        if (aObject.contains("children"))
            for (const Json& child : aObject["children"]) count += Count(child);
        return count;
    }
    std::string District(int aI, int aJ, std::string* aStyle) const;
    bool IsPark(int aI, int aJ) const;

    Json Streets();
    Json Buildings();
    Json StreetProps();
    Json Missions();
    Json Mission(int aNumber, const Json& aPlan);
    Json BossPath(int aNumber, const Vec3& aCentre, const Json& aPlan);
    Json Spawner(const std::string& aRecord, const Vec3& aPosition, const std::string& aName = "");
    Json Trigger(const std::string& aName, const Vec3& aPosition, const Vec3& aSize, const Json& aComponents);
    Json PlayerUnits();
    Json Signs();
    Json World();
    Json MapObject();
    void WriteScenes(const Json& aGame);

    const Json& pPlanJson;
    const content::Palette& pPalette;
    const content::Kinds& pKinds;
    fs::path pOut;
    Random pRandom;
    Plan pPlan;
    CityMap pMap{1};
    std::map<std::string, Json> pTemplates;
    std::map<std::string, std::string> pBuildingMeshes;  // mesh path by style and size
    std::map<std::string, int> pPropCounts;
    int pObjects = 0;
};

// The daily rewards: the window's parts in the interface, and one prize a day on the children (the
// plan's `dailyRewards`: days 1, 2, 4, 5 and 7 cash, 3, 6 and 8 a shop item named by its sprite).
Json Generator::DailyRewards() {
    const std::string window = "Interface/DailyRewardsPanel/Window/";
    Json daily = Object("DailyRewards", {0, 0, 0});
    Components(daily, Json::array({{{"kind", "DailyRewardsInterface"},
                                    {"dailyRewardPanel", "Interface/DailyRewardsPanel"},
                                    {"dailyRewardTemplate", window + "DailyRewardTemplate"},
                                    {"panelDebug", window + "Debug"},
                                    {"buttonAdvanceDay", window + "Debug/AdvanceDayButton"},
                                    {"buttonAdvanceHour", window + "Debug/AdvanceHourButton"},
                                    {"buttonReset", window + "Debug/ResetButton"},
                                    {"buttonReloadScene", window + "Debug/ReloadButton"},
                                    {"panelReward", window + "RewardPopUp"},
                                    {"textReward", window + "RewardPopUp/Text"},
                                    {"buttonCloseReward", window + "RewardPopUp/OkButton"},
                                    {"imageReward", window + "RewardPopUp/Image"},
                                    {"buttonClaim", window + "ClaimButton"},
                                    {"buttonClose", window + "DoneButton"},
                                    {"buttonCloseWindow", window + "CloseButton"},
                                    {"textTimeDue", window + "TimeDue"},
                                    {"dailyRewardsGroup", window + "Days"},
                                    {"menuPanel", "Interface/MenuPanel"}},
                                   {{"kind", "DailyRewards"}}}));
    Json children = Json::array();
    const Json& days = pPlanJson.value("dailyRewards", Json::array());
    for (std::size_t k = 0; k < days.size(); ++k) {
        const content::Where where{"City.json", "/dailyRewards/" + std::to_string(k)};
        content::CheckMembers(days[k], where, {"reward", "unit", "sprite"});
        Json day = Object("Day" + std::to_string(k + 1), {0, 0, 0});
        Components(
            day, Json::array({{{"kind", "Reward"},
                               {"unit", content::ReadString(days[k].value("unit", Json()), where.At("unit"))},
                               {"reward", static_cast<int>(content::ReadNumber(
                                              days[k].value("reward", Json()), where.At("reward")))},
                               {"sprite", "Sprites/" + content::ReadString(days[k].value("sprite", Json()),
                                                                           where.At("sprite"))}}}));
        children.push_back(std::move(day));
    }
    daily["children"] = children;
    return daily;
}

Json Generator::Instance(const std::string& aTemplate, const std::string& aName, const Vec3& aPosition,
                         double aYaw) {
    auto found = pTemplates.find(aTemplate);
    if (found == pTemplates.end()) {
        const fs::path file = pOut / "Prefabs" / (aTemplate + ".json");
        if (!fs::exists(file)) {
            const bool layout = aTemplate.rfind("Interface/", 0) == 0;
            throw content::ContentError("the city needs the template Prefabs/" + aTemplate + ", which the " +
                                        (layout ? "layout generator (uigen)" : "model kit") +
                                        " has not written");
        }
        found = pTemplates.emplace(aTemplate, content::ReadJsonFile(file)).first;
    }
    Json instance = found->second;
    instance["name"] = aName;
    instance["position"] = content::ToJson(aPosition);
    if (aYaw != 0) instance["rotation"] = content::ToJson({0, aYaw, 0});
    pObjects += Count(instance);
    return instance;
}

std::string Generator::District(int aI, int aJ, std::string* aStyle) const {
    for (const Json& district : pPlanJson["districts"]) {
        const int i0 = district["from"][0], j0 = district["from"][1], i1 = district["to"][0],
                  j1 = district["to"][1];
        if (aI >= i0 && aI <= i1 && aJ >= j0 && aJ <= j1) {
            if (aStyle) *aStyle = district["style"];
            return district["name"];
        }
    }
    if (aStyle) *aStyle = "Residential";
    return "Residential";
}

bool Generator::IsPark(int aI, int aJ) const {
    for (const Json& park : pPlanJson["parks"])
        if (park[0] == aI && park[1] == aJ) return true;
    return false;
}

Json Generator::Streets() {
    // "Street": the ground, the roads and the sidewalks. Road meshes are named "Street_..." and
    // have no record of their own, so they are never registered as destructibles.
    Json street = Object("Street", {0, 0, 0});
    const double extent = pPlan.Extent();
    Json ground = Object("Street_Ground", {0, -0.05, 0});
    Components(ground, content::ShapeComponents(content::Shape::Box, {extent + 200, 0.1, extent + 200},
                                                "Grass", "Box", {}));
    Add(street, ground);
    const double start = -extent / 2;
    for (int k = 0; k <= pPlan.blocks; ++k) {
        const double along = start + pPlan.streetWidth / 2 + k * pPlan.Pitch();
        for (int axis = 0; axis < 2; ++axis) {
            const Vec3 at = axis == 0 ? Vec3{0, 0.02, along} : Vec3{along, 0.021, 0};
            const Vec3 size =
                axis == 0 ? Vec3{extent, 0.04, pPlan.streetWidth} : Vec3{pPlan.streetWidth, 0.04, extent};
            Json road = Object("Street_Road" + std::string(axis == 0 ? "X" : "Z") + std::to_string(k), at);
            Components(road, content::ShapeComponents(content::Shape::Box, size, "Asphalt", "Box", {}));
            Add(street, road);
            const Vec3 lineSize = axis == 0 ? Vec3{extent, 0.01, 0.3} : Vec3{0.3, 0.01, extent};
            Json line = Object("Street_Line" + std::string(axis == 0 ? "X" : "Z") + std::to_string(k),
                               {at[0], 0.05, at[2]});
            Components(line,
                       content::ShapeComponents(content::Shape::Box, lineSize, "LaneYellow", "None", {}));
            Add(street, line);
            if (axis == 0)
                pMap.Fill(-extent / 2, along - pPlan.streetWidth / 2, extent / 2,
                          along + pPlan.streetWidth / 2, CityMap::Road);
            else
                pMap.Fill(along - pPlan.streetWidth / 2, -extent / 2, along + pPlan.streetWidth / 2,
                          extent / 2, CityMap::Road);
        }
    }
    for (int i = 0; i < pPlan.blocks; ++i) {
        for (int j = 0; j < pPlan.blocks; ++j) {
            const Vec3 centre = pPlan.BlockCentre(i, j);
            const bool park = IsPark(i, j);
            Json block = Object("Street_Block" + std::to_string(i) + "_" + std::to_string(j),
                                {centre[0], 0.075, centre[2]});
            Components(block,
                       content::ShapeComponents(content::Shape::Box, {pPlan.blockSize, 0.15, pPlan.blockSize},
                                                park ? "DarkGrass" : "Sidewalk", "Box", {}));
            Add(street, block);
            // Trees: a grove in a park, a row along the north edge of other blocks.
            const int trees = park ? 14 : 4;
            for (int t = 0; t < trees; ++t) {
                const double x = park ? pRandom.Range(-40, 40) : -36 + 24.0 * t;
                const double z = park ? pRandom.Range(-40, 40) : pPlan.blockSize / 2 - 2.2;
                char name[48];
                std::snprintf(name, sizeof name, "Street_Tree_%04d", ++pPropCounts["Tree"]);
                Add(street, Instance("Props/Tree_Prefab", name, {centre[0] + x, 0.15, centre[2] + z}, 0));
            }
            const double h = pPlan.blockSize / 2;
            pMap.Fill(centre[0] - h, centre[2] - h, centre[0] + h, centre[2] + h,
                      park ? CityMap::Park : CityMap::Sidewalk);
        }
    }
    return street;
}

Json Generator::Buildings() {
    // "Buildings": one mesh per building, named "Building<Style>_<n>" so the collapse rules take
    // it; the mesh holds the body, window bands, a parapet and a roof unit.
    Json buildings = Object("Buildings", {0, 0, 0});
    int number = 0;
    const double lotMargin = pPlan.sidewalk + 2;
    for (int i = 0; i < pPlan.blocks; ++i) {
        for (int j = 0; j < pPlan.blocks; ++j) {
            if (IsPark(i, j)) continue;
            std::string style;
            District(i, j, &style);
            const Vec3 centre = pPlan.BlockCentre(i, j);
            const int lots = style == "Tower" || style == "Hangar" || style == "Warehouse" ? 2 : 3;
            const double lotSize = (pPlan.blockSize - 2 * lotMargin) / lots;
            for (int a = 0; a < lots; ++a) {
                for (int b = 0; b < lots; ++b) {
                    if (lots == 3 && a == 1 && b == 1) continue;  // a courtyard in the middle of small lots
                    if (pRandom.Unit() < 0.08) continue;          // an empty lot now and then
                    const double w = std::floor(lotSize * pRandom.Range(0.7, 0.92) / 2) * 2;
                    const double d = std::floor(lotSize * pRandom.Range(0.7, 0.92) / 2) * 2;
                    double height = 12;
                    std::string body = "Brick", band = "DarkGlass", roof = "Slate";
                    if (style == "Tower") {
                        height = 40 + 10 * pRandom.Int(0, 8);
                        body = pRandom.Unit() < 0.5 ? "Concrete" : "Slate";
                        band = "Glass";
                    } else if (style == "Office") {
                        height = 24 + 6 * pRandom.Int(0, 5);
                        body = pRandom.Unit() < 0.5 ? "Sandstone" : "Cream";
                    } else if (style == "Warehouse" || style == "Hangar") {
                        height = style == "Hangar" ? 14 : 8 + 2 * pRandom.Int(0, 4);
                        body = style == "Hangar" ? "Khaki" : (pRandom.Unit() < 0.5 ? "Steel" : "Brown");
                        band = "Gunmetal";
                    } else if (style == "Shop") {
                        height = 9 + 3 * pRandom.Int(0, 4);
                        body = pRandom.Unit() < 0.5 ? "Red" : "Cream";
                        band = "Gold";
                    } else {
                        height = 9 + 3 * pRandom.Int(0, 5);
                        body = pRandom.Unit() < 0.6 ? "Brick" : "Sandstone";
                    }
                    std::ostringstream key;
                    key << "Building" << style << "_" << w << "x" << d << "x" << height << "_" << body;
                    auto mesh = pBuildingMeshes.find(key.str());
                    if (mesh == pBuildingMeshes.end()) {
                        content::MeshBuilder builder;
                        const Where where{"City.json", "/districts"};
                        builder.Add(content::Shape::Box, {w, height, d},
                                    content::Frame().Child({0, height / 2, 0}, {0, 0, 0}),
                                    pPalette.Colour(body, where));
                        const double floor = style == "Tower" ? 4.0 : 3.5;
                        for (double y = floor * 0.6; y < height - 1.5; y += floor) {
                            const double glass = style == "Tower" || style == "Office" ? 0.5 : 0.3;
                            builder.AddSides({w + 0.2, floor * glass, d + 0.2},
                                             content::Frame().Child({0, y + floor * 0.25, 0}, {0, 0, 0}),
                                             pPalette.Colour(band, where));
                        }
                        builder.Add(content::Shape::Box, {w + 0.4, 1.0, d + 0.4},
                                    content::Frame().Child({0, height + 0.5, 0}, {0, 0, 0}),
                                    pPalette.Colour(roof, where));
                        builder.Add(content::Shape::Box, {w * 0.3, 2.5, d * 0.25},
                                    content::Frame().Child({w * 0.15, height + 1.25, -d * 0.2}, {0, 0, 0}),
                                    pPalette.Colour("Steel", where));
                        const std::string path = "City/" + key.str();
                        content::WriteFile(pOut, "Meshes/" + path + ".mesh", builder.Text());
                        mesh = pBuildingMeshes.emplace(key.str(), path).first;
                    }
                    const double x = centre[0] - pPlan.blockSize / 2 + lotMargin + lotSize * (a + 0.5);
                    const double z = centre[2] - pPlan.blockSize / 2 + lotMargin + lotSize * (b + 0.5);
                    char name[64];
                    std::snprintf(name, sizeof name, "Building%s_%03d", style.c_str(), ++number);
                    Json building = Object(name, {x, 0.15, z}, kBuildings);
                    building["tag"] = "Building";
                    Components(building, content::MeshComponents(mesh->second, "Box", {0, height / 2, 0},
                                                                 {w, height, d}));
                    Add(buildings, building);
                    pMap.Fill(x - w / 2, z - d / 2, x + w / 2, z + d / 2,
                              height > 30 ? CityMap::Tall : CityMap::Building);
                }
            }
        }
    }
    return buildings;
}

Json Generator::StreetProps() {
    // "Misc": the level's props along the sidewalks, each one mesh named "<Kind>_<n>".
    Json misc = Object("Misc", {0, 0, 0});
    const auto place = [&](const std::string& aKind, const Vec3& aAt, double aYaw) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_%03d", aKind.c_str(), ++pPropCounts[aKind]);
        Json prop = Instance("Props/" + aKind + "_Prefab", name, aAt, aYaw);
        prop["layer"] = kDestructibles;
        Add(misc, std::move(prop));
    };
    const double edge = pPlan.blockSize / 2 - 1.2;
    for (int i = 0; i < pPlan.blocks; ++i) {
        for (int j = 0; j < pPlan.blocks; ++j) {
            const Vec3 c = pPlan.BlockCentre(i, j);
            // Lamps every 25 m on the two street sides facing +x and +z, traffic lights at corners.
            for (double t = -edge + 5; t <= edge - 5; t += 25) {
                place("StreetLamp", {c[0] + t, 0.15, c[2] + edge}, 0);
                place("StreetLamp", {c[0] + edge, 0.15, c[2] + t}, 90);
            }
            place("TrafficLight", {c[0] + edge, 0.15, c[2] + edge}, 45);
            place("TrafficLight", {c[0] - edge, 0.15, c[2] - edge}, 225);
            if (IsPark(i, j)) {
                for (int k = 0; k < 6; ++k)
                    place("Bench", {c[0] + pRandom.Range(-35, 35), 0.15, c[2] + pRandom.Range(-35, 35)},
                          90.0 * pRandom.Int(0, 4));
                continue;
            }
            const char* kinds[] = {"Hydrant",  "Mailbox", "Bench",     "PhoneBooth", "BeverageMachine",
                                   "Dumpster", "Crate",   "RedBarrel", "SafeBox"};
            const int count = 3 + pRandom.Int(0, 3);
            for (int k = 0; k < count; ++k) {
                const std::string kind = kinds[pRandom.Int(0, k == 0 ? 5 : 9)];
                const double along = pRandom.Range(-edge + 8, edge - 8);
                switch (pRandom.Int(0, 4)) {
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

Json Generator::Spawner(const std::string& aRecord, const Vec3& aPosition, const std::string& aName) {
    Json spawner = Object(aName.empty() ? aRecord : aName, aPosition);
    Components(spawner, Json::array({{{"kind", "Spawner"}, {"spawner", aRecord}}}));
    return spawner;
}

Json Generator::Trigger(const std::string& aName, const Vec3& aPosition, const Vec3& aSize,
                        const Json& aComponents) {
    Json trigger = Object(aName, aPosition, kIgnoreRaycast);
    Json components = Json::array({{{"kind", "BoxCollider"},
                                    {"center", content::ToJson({0, aSize[1] / 2, 0})},
                                    {"size", content::ToJson(aSize)},
                                    {"isTrigger", true}}});
    for (const Json& component : aComponents) components.push_back(component);
    Components(trigger, components);
    return trigger;
}

Json Generator::BossPath(int aNumber, const Vec3& aCentre, const Json& aPlan) {
    // Stages of markers the boss walks: move around the arena, attack, call a wave, taunt, and a
    // stage switch at the stage's health threshold (the last stage's is 0).
    const std::string number = std::to_string(aNumber);
    Json path = Object("BossMission" + number, aCentre);
    Json dummies = Object("BossDummies", {0, 0, 0});
    const std::vector<std::string> waves = aPlan.value("waves", std::vector<std::string>{});
    const double thresholds[] = {66.0, 33.0, 0.0};
    for (int stage = 0; stage < 3; ++stage) {
        Json group = Object("Stage" + std::to_string(stage + 1), {0, 0, 0});
        const double radius = 14 + 4 * stage;
        const char* behaviours[] = {"Move", "Attack", "Move",  "SpawnEnemies",
                                    "Jump", "Attack", "Taunt", "StageSwitch"};
        for (int n = 0; n < 8; ++n) {
            const double angle = (n * 45 + stage * 20) * 3.14159265358979 / 180;
            Json marker = Object("Dummy" + std::to_string(n + 1) + behaviours[n],
                                 {radius * std::cos(angle), 0.5, radius * std::sin(angle)});
            if (std::string(behaviours[n]) == "SpawnEnemies" && !waves.empty())
                Add(marker, Spawner(waves[static_cast<std::size_t>(stage) % waves.size()], {0, 0, 3}));
            Add(group, std::move(marker));
        }
        char threshold[48];
        std::snprintf(threshold, sizeof threshold, "StageSwitchHealth%.1f", thresholds[stage]);
        Add(group, Object(threshold, {0, 0, 0}));
        Add(dummies, std::move(group));
    }
    Add(path, std::move(dummies));
    Add(path, Spawner(aPlan["boss"], {0, 0.5, -6}));
    Add(path, Trigger("BossActivationTrigger", {0, 0, 0}, {50, 10, 50},
                      Json::array({{{"kind", "BossActivationTrigger"}}})));
    return path;
}

Json Generator::Mission(int aNumber, const Json& aPlan) {
    const std::string number = std::to_string(aNumber);
    const Where where{"City.json", "/missions/" + std::to_string(aNumber - 1)};
    content::CheckMembers(
        aPlan, where,
        {"block", "area", "spawners", "units", "misc", "traffic", "package", "boss", "waves", "cinematic"});
    const Vec3 centre = pPlan.BlockCentre(aPlan["block"][0], aPlan["block"][1]);
    Json mission = Object("Mission" + number, centre);
    mission["active"] = false;  // the mission manager switches on the one being played
    // The hero starts on the street beside the area, facing it.
    const double street = pPlan.blockSize / 2 + pPlan.streetWidth / 2;
    Json spawn = Object("TolvekSpawn", {0, 0.2, -street}, 0);
    Add(mission, std::move(spawn));
    const double inner = pPlan.blockSize / 2 - pPlan.sidewalk - 6;
    const auto spot = [&](int aIndex, int aCount, double aRadius) {
        const double angle = 2 * 3.14159265358979 * (aIndex + 0.5) / std::max(1, aCount);
        return Vec3{aRadius * std::cos(angle), 0.2, aRadius * std::sin(angle)};
    };
    Json units = Object("Units", {0, 0, 0});
    const std::vector<std::string> unitList = aPlan.value("units", std::vector<std::string>{});
    for (std::size_t k = 0; k < unitList.size(); ++k) {
        const Vec3 at = spot(static_cast<int>(k), static_cast<int>(unitList.size()), std::min(inner, street));
        Json unit = Instance("Vehicles/" + unitList[k] + "_Prefab", unitList[k] + "_Prefab", at,
                             std::fmod(360 + 90 - std::atan2(at[2], at[0]) * 180 / 3.14159265358979, 360));
        Add(units, std::move(unit));
    }
    Add(mission, std::move(units));
    Json misc = Object("Misc", {0, 0, 0});
    if (aPlan.contains("misc")) {
        const std::string kind = aPlan["misc"][0];
        const int count = aPlan["misc"][1];
        for (int k = 0; k < count; ++k) {
            char name[64];
            std::snprintf(name, sizeof name, "%s_M%d_%02d", kind.c_str(), aNumber, k + 1);
            const Vec3 at = spot(k, count, street - pPlan.streetWidth * 0.35);
            Json prop =
                Instance("Props/" + kind + "_Prefab", name, {at[0] + pRandom.Range(-1, 1), 0.15, at[2]}, 0);
            prop["layer"] = kDestructibles;
            Add(misc, std::move(prop));
        }
    }
    MarkStatic(misc);
    Add(mission, std::move(misc));
    if (aPlan.contains("traffic")) {
        Json traffic = Object("Traffic", {0, 0, 0});
        const std::vector<std::string> cars = aPlan["traffic"];
        for (std::size_t k = 0; k < cars.size(); ++k) {
            // Parked along the street on the north side of the block, nose to tail.
            const double x = -pPlan.blockSize / 2 + 8 + static_cast<double>(k % 8) * 13;
            const double z = street + (k < 8 ? 5.0 : -5.0);
            Add(traffic, Instance("Vehicles/" + cars[k] + "_Prefab", cars[k] + "_Prefab", {x, 0.2, z}, 90));
        }
        Add(mission, std::move(traffic));
    }
    const std::vector<std::string> spawners = aPlan.value("spawners", std::vector<std::string>{});
    for (std::size_t k = 0; k < spawners.size(); ++k)
        Add(mission,
            Spawner(spawners[k], spot(static_cast<int>(k), static_cast<int>(spawners.size()), inner * 0.6)));
    if (aPlan.value("package", false)) {
        // Tucked into a corner of the block, behind the buildings.
        Add(mission,
            Spawner("HiddenPackage", {inner * (aNumber % 2 ? 1 : -1), 0.4, inner * (aNumber % 3 ? 1 : -1)}));
    }
    if (aPlan.contains("boss")) {
        Add(mission, BossPath(aNumber, {0, 0.2, 0}, aPlan));
        const std::string cinematic = aPlan.value("area", std::string("Boss")) + "Cinematic";
        Add(mission, Trigger(cinematic, {0, 0, -street + 6}, {16, 6, 4},
                             Json::array({{{"kind", "TriggerInterface"}, {"triggerName", cinematic}}})));
        Add(mission, Object(cinematic + "Camera_Dummy", {12, 6, -street + 12}, 0, {15, 220, 0}));
    }
    if (aPlan.contains("cinematic")) {
        const std::string cinematic = aPlan["cinematic"];
        Add(mission, Trigger(cinematic, {0, 0, -street + 6}, {16, 6, 4},
                             Json::array({{{"kind", "TriggerInterface"}, {"triggerName", cinematic}}})));
        Add(mission, Object(cinematic + "Camera_Dummy", {-14, 8, -street + 14}, 0, {20, 140, 0}));
    }
    pMap.Mark(centre[0], centre[2]);
    return mission;
}

Json Generator::Missions() {
    Json holder = Object("Mission", {0, 0, 0});
    const Json& missions = pPlanJson["missions"];
    for (std::size_t k = 0; k < missions.size(); ++k) {
        Json mission = Mission(static_cast<int>(k + 1), missions[k]);
        // Mission areas sit at world placements; the holder stays at the origin.
        Add(holder, std::move(mission));
    }
    return holder;
}

Json Generator::PlayerUnits() {
    // Vehicles the player can take anywhere: a few by the start and cars parked along the streets.
    Json units = Object("PlayerUnitsMain", {0, 0, 0});
    const Vec3 start = pPlan.BlockCentre(4, 4);
    const double street = pPlan.blockSize / 2 + pPlan.streetWidth / 2;
    const std::vector<std::string> main = pPlanJson["playerUnits"];
    for (std::size_t k = 0; k < main.size(); ++k)
        Add(units, Instance("Vehicles/" + main[k] + "_Prefab", main[k] + "_Prefab",
                            {start[0] - 30 + 12.0 * static_cast<double>(k), 0.2, start[2] - street + 6}, 90));
    const std::vector<std::string> parked = pPlanJson["parkedCars"];
    for (int i = 0; i < pPlan.blocks; i += 2) {
        for (int j = 1; j < pPlan.blocks; j += 3) {
            const Vec3 c = pPlan.BlockCentre(i, j);
            const std::string& car = parked[pRandom.Next() % parked.size()];
            Add(units, Instance("Vehicles/" + car + "_Prefab", car + "_Prefab",
                                {c[0] + pRandom.Range(-30, 30), 0.2, c[2] + street - 6.5}, 270));
        }
    }
    return units;
}

Json Generator::Signs() {
    // Shown by bought shop items: the tailor's sign and the parking lot with its vehicles.
    Json signs = Json::array();
    const Vec3 start = pPlan.BlockCentre(4, 4);
    const double street = pPlan.blockSize / 2 + pPlan.streetWidth / 2;
    Json outfit = Object("OutfitSigns", {start[0] + 20, 0, start[2] - street + 11});
    Json outfitSign = Instance("Props/OutfitSign_Prefab", "OutfitSign", {0, 0.15, 0}, 0);
    outfitSign["active"] = false;
    Add(outfit, std::move(outfitSign));
    signs.push_back(std::move(outfit));
    Json parking = Object("ParkingSigns", {start[0] - 30, 0, start[2] - pPlan.blockSize / 2 + 14});
    Json parkingSign = Instance("Props/ParkingSign_Prefab", "ParkingSign", {0, 0.15, 0}, 0);
    parkingSign["active"] = false;
    const std::vector<std::string> vehicles = pPlanJson["parkingSignUnits"];
    for (std::size_t k = 0; k < vehicles.size(); ++k)
        Add(parkingSign,
            Instance("Vehicles/" + vehicles[k] + "_Prefab", vehicles[k] + "_Prefab",
                     {8.0 + 10.0 * static_cast<double>(k), vehicles[k] == "Helicopter" ? 0.3 : 0.0, 6}, 0));
    Add(parking, std::move(parkingSign));
    signs.push_back(std::move(parking));
    return signs;
}

Json Generator::MapObject() {
    // The map: its camera (orthographic, looking down, in a corner of the screen) flies high above
    // the city following the hero at the map object's height, the icons sit above what they mark,
    // and the plane with the city's picture lies under the ground, where only the map camera,
    // which draws the map layer alone, sees it.
    const double extent = pPlan.Extent();
    const double height = 300;
    Json map = Object("Map", {0, height, 0}, kMap);
    Components(map, Json::array({{{"kind", "Map"}}}));
    Json plane = Object("MapPlane", {0, -height - 50, 0}, kMap);
    Components(
        plane,
        Json::array(
            {{{"kind", "MeshFilter"}, {"primitive", "Plane"}, {"size", content::ToJson({extent, 0, extent})}},
             {{"kind", "MeshRenderer"}, {"material", "World/CityMap_Material"}}}));
    Add(map, std::move(plane));
    Json camera = Object("MapCamera", {0, 0, 0}, kMap, {90, 0, 0});
    Components(camera, Json::array({{{"kind", "Camera"},
                                     {"orthographic", true},
                                     {"orthographicSize", 70.0},
                                     {"farClipPlane", height + 100},
                                     {"cullingMask", 1 << kMap},
                                     {"rect", Json::array({0.8, 0.64, 0.18, 0.32})},
                                     {"clearFlags", "Depth"},
                                     {"depth", 1.0}}}));
    Add(map, std::move(camera));
    Add(map, Object("MapIcons", {0, 0, 0}, kMap));
    return map;
}

Json Generator::World() {
    Json objects = Json::array();
    Json level = Object("Level", {0, 0, 0});
    Components(level, Json::array({{{"kind", "LevelScript"}}}));
    objects.push_back(std::move(level));
    Json sun = Object("SunLight", {0, 200, 0}, 0, {50, 330, 0});
    Components(
        sun, Json::array(
                 {{{"kind", "Light"}, {"color", Json::array({1.0, 0.96, 0.88, 1.0})}, {"intensity", 1.0}}}));
    objects.push_back(std::move(sun));
    Json sky = Object("Skybox_Prefab", {0, 0, 0}, 8);
    Components(sky, Json::array(
                        // Turned inside out (one axis negative, so the picture keeps its up): the sky camera
                        // inside it sees its faces.
                        {{{"kind", "MeshFilter"},
                          {"primitive", "Sphere"},
                          {"size", content::ToJson({-3000, 3000, 3000})}},
                         {{"kind", "MeshRenderer"}, {"material", "World/Skybox_Material"}}}));
    objects.push_back(std::move(sky));
    Json skyCamera = Object("SkyboxCamera", {0, 0, 0}, 8);
    Components(
        skyCamera,
        Json::array({{{"kind", "Camera"}, {"cullingMask", 1 << 8}, {"depth", -1.0}, {"farClipPlane", 3000.0}},
                     {{"kind", "SkyboxCameraScript"}, {"verticalOffset", 0.0}}}));
    objects.push_back(std::move(skyCamera));
    // Where the menus point the camera.
    const Vec3 start = pPlan.BlockCentre(4, 4);
    const struct {
        const char* name;
        Vec3 at;
        Vec3 turn;
    } cameras[] = {
        {"StartMenuCamera_Dummy", {start[0] - 60, 45, start[2] - 90}, {18, 30, 0}},
        {"MenuCamera_Dummy", {start[0] - 40, 25, start[2] - 70}, {12, 35, 0}},
        {"EndMenuCamera_Dummy", {0, 320, -520}, {32, 0, 0}},
        {"MissionSelectCamera_Dummy", {0, 420, 0}, {90, 0, 0}},
        {"ShopCamera_Dummy", {start[0] + 12, 3, start[2] - 62}, {5, 160, 0}},
        {"AchievementsCamera_Dummy", {start[0] + 60, 80, start[2] + 60}, {30, 225, 0}},
        {"CreditsCamera_Dummy", {-400, 150, -400}, {20, 45, 0}},
        {"SettingsCamera_Dummy", {start[0] - 25, 8, start[2] - 63}, {8, 70, 0}},
        {"HelpCamera_Dummy", {start[0] + 30, 12, start[2] - 66}, {10, 300, 0}},
    };
    for (const auto& camera : cameras) objects.push_back(Object(camera.name, camera.at, 0, camera.turn));
    objects.push_back(Object("TolvekSpawnDefault",
                             {start[0], 0.2, start[2] - pPlan.blockSize / 2 - pPlan.streetWidth / 2}));
    Json menu = Object("MenuObjects", {start[0] - 20, 0.15, start[2] - 58});
    Add(menu, Instance("Props/Bench_Prefab", "MenuBench", {0, 0, 0}, 180));
    Add(menu, Instance("Props/StreetLamp_Prefab", "MenuLamp", {2.5, 0, 0.5}, 180));
    objects.push_back(std::move(menu));
    for (const char* service :
         {"Advertisement", "Analytics", "AnalyticsFailedLevel", "AnalyticsAds", "AnalyticsDailyReward"}) {
        Json holder = Object(service, {0, 0, 0});
        Components(holder,
                   Json::array({{{"kind", std::string(service) == "Advertisement" ? "AdsManager"
                                                                                  : "AnalyticsTracker"}}}));
        objects.push_back(std::move(holder));
    }
    Json edit = Object("MyEdit", {0, 0, 0});
    Components(edit, Json::array({{{"kind", "Ads"}}, {{"kind", "RewardedVideosMain"}}}));
    objects.push_back(std::move(edit));
    objects.push_back(DailyRewards());
    for (Json branch : {Streets(), Buildings(), StreetProps()}) {
        MarkStatic(branch);
        objects.push_back(std::move(branch));
    }
    objects.push_back(PlayerUnits());
    for (Json& sign : Signs()) objects.push_back(std::move(sign));
    objects.push_back(Missions());
    objects.push_back(MapObject());
    // Menus and play share the scene: the interface layout's canvas with every panel.
    Json interface = Instance("Interface/Interface", "Interface", {0, 0, 0}, 0);
    AddComponents(interface, Json::array({{{"kind", "InterfaceScript"}}}));
    objects.push_back(std::move(interface));
    return objects;
}

void Generator::WriteScenes(const Json& aGame) {
    content::WriteFile(pOut, "Scenes/Game.json", content::Dump(Json{{"objects", aGame}}, false));
    Json startUp = Json::array();
    Json holder = Object("StartUp", {0, 0, 0});
    Components(holder, Json::array({{{"kind", "StartUpCode"}}}));
    startUp.push_back(std::move(holder));
    content::WriteFile(pOut, "Scenes/StartUp.json", content::Dump(Json{{"objects", startUp}}, true));
    Json loading = Json::array();
    // The loader's canvas and preloader panel come from the interface layout.
    Json loader = Instance("Interface/Loading", "Loader", {0, 0, 0}, 0);
    AddComponents(loader, Json::array({{{"kind", "LoaderScript"}}}));
    loading.push_back(std::move(loader));
    Json camera = Object("LoadingCamera", {0, 0, -10});
    Components(camera, Json::array({{{"kind", "Camera"}}}));
    loading.push_back(std::move(camera));
    content::WriteFile(pOut, "Scenes/Loading.json", content::Dump(Json{{"objects", loading}}, true));
    content::WriteFile(pOut, "Scenes/BuildList.json",
                       content::Dump(Json{{"scenes", Json::array({"StartUp", "Loading", "Game"})}}, true));
}

void Generator::Run() {
    // The skies of the ambient styles; a style puts its sky on the sky's material.
    if (pPlanJson.contains("skies")) {
        for (const auto& [name, source] : pPlanJson["skies"].items())
            content::WriteFile(pOut, "Textures/World/Skybox" + name + "_Texture.png",
                               city::SkyPng(source, {"City.json", "/skies/" + name}));
    }
    const Json game = World();
    WriteScenes(game);
    content::WriteFile(pOut, "Textures/World/CityMap_Texture.png", pMap.Png(512));
    Json sky{{"kind", "Unlit"},
             {"color", Json::array({1.0, 1.0, 1.0, 1.0})},
             {"mainTexture", "Textures/World/SkyboxDay_Texture"}};
    content::WriteFile(pOut, "Materials/World/Skybox_Material.material", content::Dump(sky, true));
    Json material{{"kind", "Unlit"}, {"mainTexture", "Textures/World/CityMap_Texture"}};
    content::WriteFile(pOut, "Materials/World/CityMap_Material.material", content::Dump(material, true));
}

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
        Generator generator(plan, palette, kinds, options["--out"]);
        generator.Run();
        std::cout << "[CityGen] Game: " << generator.objectCount() << " objects, "
                  << generator.buildingMeshes() << " building meshes\n";
    } catch (const std::exception& error) {
        std::cerr << "[CityGen] " << error.what() << "\n";
        return 1;
    }
    return 0;
}
