#pragma once
// The object pools of the current game scene, by template name. Pools live until the scene is
// discarded, which takes the "Pools" object and every pooled object with it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "pools/PoolData.h"
#include "pools/PoolVisualizer.h"

class PoolManager {
public:
    PoolManager() = delete;

    static inline platform::Ref<platform::SceneObject> poolHolder;
    static inline std::map<std::string, std::shared_ptr<PoolData>, std::less<>> availablePools;
    static inline platform::Ref<PoolVisualizer> poolVisualizer;

    // "Pools" (found, or created at the root) with its visualizer, and no pools.
    static void Initialize();
    // A pool of anAmount copies of aPath + aTemplate + "_Prefab", replacing an earlier pool of
    // that template in the map (its objects stay in the scene).
    static std::shared_ptr<PoolData> CreatePool(std::string_view aPath, std::string_view aTemplate,
                                                int anAmount);
    static bool DoesPoolExist(std::string_view aPoolName);
    static platform::SceneObject* GetObjectFromPool(std::string_view aPoolName);
    // Without such a pool the object is destroyed.
    static void ReturnObjectToPool(std::string_view aPoolName, platform::SceneObject* anObject);
    // No pools (part of the run state's reset; the pooled objects go with their scene).
    static void Reset() {
        poolHolder.Reset();
        availablePools.clear();
        poolVisualizer.Reset();
    }
};
