#pragma once
// One pool of copies of a template. A pooled object is either free (inactive, under the pool's
// holder, in freeObjects) or in use (active, in inUseObjects), never both, and never handed out
// twice. An empty pool creates a new object when allowNew, else takes back its oldest object in
// use when forceReturn (the default), else hands out nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

// A component on a pooled object that must hear when the pool takes its object back while it is
// still in use (forceReturn): it ends its work at once, without effects (a projectile removes its
// trail). Implement it beside Component.
class PoolReclaimListener {
public:
    virtual ~PoolReclaimListener() = default;
    virtual void OnReclaimedByPool() = 0;
};

class PoolData {
public:
    std::string templateName;  // the template the pool was created for
    platform::Ref<platform::SceneObject> holder;
    std::vector<platform::Ref<platform::SceneObject>> freeObjects;   // taken from the front
    std::vector<platform::Ref<platform::SceneObject>> inUseObjects;  // oldest first
    bool allowNew = false;
    bool forceReturn = true;
    platform::Ref<platform::SceneObject> source;
    platform::Ref<platform::SceneObject> lastClone;
    // Component kinds an object keeps when it is returned.
    std::vector<std::string> ignoreComponents{"Transform", "MeshFilter", "MeshRenderer", "ParticleSystem"};

    // A holder aTemplate + "_Pool" under PoolManager's "Pools", the template aPath + aTemplate +
    // "_Prefab" as the first object and anAmount - 1 copies of it; the holder is then inactive.
    void Initialize(std::string_view aPath, std::string_view aTemplate, int anAmount);
    void CreateObject(platform::SceneObject& aSourceObject);
    // A free object, detached to the scene root and active; nothing when none can be had.
    platform::SceneObject* GetObject();
    // Takes an object in use back: the components its users added go (kinds not in
    // ignoreComponents), it returns under the holder, inactive. An object that is not in use here
    // is left alone (logged). Safe inside the returned object's own hooks.
    void ReturnObject(platform::SceneObject* anObject);

private:
    void Prune();
};
