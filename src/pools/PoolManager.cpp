/*
 * Routes requests by template name to the matching PoolData through one static map. Initialize
 * belongs before CreatePool, because new pools put their holders under poolHolder and are listed
 * in poolVisualizer.
 */
#include "pools/PoolManager.h"

// Calling this again reuses the "Pools" object and its visualizer but still empties the map.
void PoolManager::Initialize() {
    platform::SceneObject* found = platform::SceneObject::Find("Pools");
    platform::SceneObject& holder = found ? *found : platform::SceneObject::Create("Pools");
    poolHolder = holder;
    PoolVisualizer* visualizer = holder.GetComponent<PoolVisualizer>();
    poolVisualizer = visualizer ? visualizer : &holder.AddComponent<PoolVisualizer>();
    availablePools.clear();
}

std::shared_ptr<PoolData> PoolManager::CreatePool(std::string_view aPath, std::string_view aTemplate,
                                                  int anAmount) {
    auto pool = std::make_shared<PoolData>();
    pool->Initialize(aPath, aTemplate, anAmount);
    // A replaced pool drops out of the map, yet the visualizer's list still shares ownership of
    // its PoolData.
    availablePools.insert_or_assign(std::string(aTemplate), pool);
    if (PoolVisualizer* visualizer = poolVisualizer.Get()) visualizer->allPoolData.push_back(pool);
    return pool;
}

bool PoolManager::DoesPoolExist(std::string_view aPoolName) {
    return availablePools.find(aPoolName) != availablePools.end();
}

platform::SceneObject* PoolManager::GetObjectFromPool(std::string_view aPoolName) {
    const auto found = availablePools.find(aPoolName);
    return found != availablePools.end() ? found->second->GetObject() : nullptr;
}

// Only an unknown pool name destroys the object; a known pool that does not have it in use just
// logs.
void PoolManager::ReturnObjectToPool(std::string_view aPoolName, platform::SceneObject* anObject) {
    const auto found = availablePools.find(aPoolName);
    if (found != availablePools.end()) {
        found->second->ReturnObject(anObject);
    } else {
        platform::Destroy(anObject);
    }
}
