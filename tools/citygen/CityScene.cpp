/*
 * Makes the JSON objects that the placements return and answers what the plan says about a block.
 * An object starts empty in Object or as a copied template in Instance, gets its components
 * through the filter of registered kinds, and is hung under a parent with Add. Both makers keep
 * the count the tool prints, so an object put together by hand would be missing from it.
 */
#include "CityScene.h"

#include <utility>

namespace city {

namespace fs = std::filesystem;

// The plan, the palette and the kinds are held by reference and must outlive the scene.
CityScene::CityScene(const Json& aPlan, const content::Palette& aPalette, const content::Kinds& aKinds,
                     fs::path aOut)
    : planJson(aPlan),
      palette(aPalette),
      out(std::move(aOut)),
      random(aPlan.value("seed", 1u)),
      pKinds(aKinds) {
    plan.blocks = aPlan.value("blocks", 10);
    plan.blockSize = aPlan.value("blockSize", 100.0);
    plan.streetWidth = aPlan.value("streetWidth", 20.0);
    plan.sidewalk = aPlan.value("sidewalk", 4.0);
    // The map can only get its real size once the plan is read: by default 10 * 120 + 20 = 1220
    // metres.
    map = CityMap(plan.Extent());
}

Json CityScene::Object(const std::string& aName, const Vec3& aPosition, int aLayer, const Vec3& aEuler) {
    ++pObjects;
    Json object{{"name", aName}, {"layer", aLayer}, {"position", content::ToJson(aPosition)}};
    if (aEuler != Vec3{0, 0, 0}) object["rotation"] = content::ToJson(aEuler);
    return object;
}

// Overwrites a list that is already there, so instances of templates use AddComponents. When the
// filter keeps nothing, the object is left as it was.
void CityScene::Components(Json& aObject, const Json& aComponents) const {
    Json kept = pKinds.Filter(aComponents);
    if (!kept.empty()) aObject["components"] = kept;
}

void CityScene::AddComponents(Json& aObject, const Json& aComponents) const {
    for (Json& component : pKinds.Filter(aComponents)) aObject["components"].push_back(std::move(component));
}

void CityScene::Add(Json& aParent, Json aChild) {
    if (!aParent.contains("children")) aParent["children"] = Json::array();
    aParent["children"].push_back(std::move(aChild));
}

// A template is read from the output folder once and then copied for each instance, so changes to
// an instance do not reach the next one. A yaw of 0 keeps the template's own rotation; another yaw
// replaces it whole.
Json CityScene::Instance(const std::string& aTemplate, const std::string& aName, const Vec3& aPosition,
                         double aYaw) {
    auto found = pTemplates.find(aTemplate);
    if (found == pTemplates.end()) {
        const fs::path file = out / "Prefabs" / (aTemplate + ".json");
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
    // The whole tree counts: a template with two children adds 3.
    pObjects += Count(instance);
    return instance;
}

void CityScene::MarkStatic(Json& aObject) {
    if (aObject.contains("components"))
        for (Json& component : aObject["components"])
            if (component.value("kind", "") == "MeshRenderer") component["isStatic"] = true;
    if (aObject.contains("children"))
        for (Json& child : aObject["children"]) MarkStatic(child);
}

int CityScene::Count(const Json& aObject) {
    int count = 1;
    if (aObject.contains("children"))
        for (const Json& child : aObject["children"]) count += Count(child);
    return count;
}

Json CityScene::Spawner(const std::string& aRecord, const Vec3& aPosition, const std::string& aName) {
    Json spawner = Object(aName.empty() ? aRecord : aName, aPosition);
    Components(spawner, Json::array({{{"kind", "Spawner"}, {"spawner", aRecord}}}));
    return spawner;
}

Json CityScene::Trigger(const std::string& aName, const Vec3& aPosition, const Vec3& aSize,
                        const Json& aComponents) {
    Json trigger = Object(aName, aPosition, kIgnoreRaycast);
    // The centre is raised by half the height, so a volume 6 high reaches from 0 to 6 above its
    // position.
    Json components = Json::array({{{"kind", "BoxCollider"},
                                    {"center", content::ToJson({0, aSize[1] / 2, 0})},
                                    {"size", content::ToJson(aSize)},
                                    {"isTrigger", true}}});
    for (const Json& component : aComponents) components.push_back(component);
    Components(trigger, components);
    return trigger;
}

// The first district that holds the block wins, so the order in the plan settles overlaps. Both
// corners are included: from 0,0 to 2,1 covers six blocks. aStyle may be null.
std::string CityScene::District(int aI, int aJ, std::string* aStyle) const {
    for (const Json& district : planJson["districts"]) {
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

bool CityScene::IsPark(int aI, int aJ) const {
    for (const Json& park : planJson["parks"])
        if (park[0] == aI && park[1] == aJ) return true;
    return false;
}

bool CityScene::IsBossArena(int aI, int aJ) const {
    for (const Json& mission : planJson["missions"])
        if (mission.contains("boss") && mission["block"][0] == aI && mission["block"][1] == aJ) return true;
    return false;
}

}  // namespace city
