/*
 * Moves objects between two queues: GetObject takes from the front of freeObjects and appends to
 * inUseObjects, and ReturnObject does the reverse. Initialize comes first, because it sets the
 * holder that free objects are parked under and the source that later copies are made from.
 * Objects can be destroyed while the lists still refer to them, so GetObject prunes both lists
 * before it chooses.
 */
#include "pools/PoolData.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/resources/ObjectTree.h"
#include "pools/PoolManager.h"
#include "services/Loader.h"
#include "services/TransformExtensions.h"

using platform::Ref;
using platform::SceneObject;

void PoolData::Initialize(std::string_view aPath, std::string_view aTemplate, int anAmount) {
    templateName = std::string(aTemplate);
    SceneObject& newHolder = SceneObject::Create(templateName + "_Pool");
    holder = newHolder;
    SceneObject* pools = PoolManager::poolHolder.Get();
    TransformExtensions::ResetToParent(newHolder.transform(), pools ? &pools->transform() : nullptr);
    freeObjects.clear();
    inUseObjects.clear();
    SceneObject* first = Loader::LoadSceneObject(std::string(aPath) + templateName + "_Prefab");
    source = first;
    if (first) {
        TransformExtensions::ResetToParent(first->transform(), &newHolder.transform());
        freeObjects.emplace_back(first);
        // Counting starts at 1 because the template itself is the first pooled object: an amount
        // of 5 makes 4 clones, and 0 still leaves one object.
        for (int i = 1; i < anAmount; ++i) CreateObject(*first);
    } else {
        platform::Log::Warning("[PoolData] Pool " + templateName + " has no template and hands out nothing.");
    }
    newHolder.SetActive(false);
}

void PoolData::CreateObject(SceneObject& aSourceObject) {
    SceneObject& copy = platform::Clone(aSourceObject);
    if (SceneObject* model = source.Get()) copy.SetName(model->name());
    if (SceneObject* parent = holder.Get())
        TransformExtensions::ResetToParent(copy.transform(), &parent->transform());
    lastClone = copy;
    freeObjects.emplace_back(copy);
}

// A reference can still resolve while its object is being destroyed, so an empty check alone would
// let such an object be handed out.
void PoolData::Prune() {
    std::erase_if(freeObjects,
                  [](const Ref<SceneObject>& aObject) { return !aObject || aObject->isDestroying(); });
    std::erase_if(inUseObjects,
                  [](const Ref<SceneObject>& aObject) { return !aObject || aObject->isDestroying(); });
}

SceneObject* PoolData::GetObject() {
    Prune();
    if (freeObjects.empty()) {
        if (allowNew && source) {
            CreateObject(*source);
        } else if (forceReturn && !inUseObjects.empty()) {
            // A copy of the reference, since the listeners and Prune may change the list it came
            // from.
            const Ref<SceneObject> oldest = inUseObjects.front();
            if (SceneObject* object = oldest.Get()) {
                for (PoolReclaimListener* user : object->GetComponents<PoolReclaimListener>())
                    user->OnReclaimedByPool();
            }
            Prune();  // a user may have destroyed the object
            // A listener may already have returned or destroyed the object, so it is returned here
            // only if it still heads the list. The repeated call then takes the freed object or,
            // if A was destroyed while A and B were in use, goes on to reclaim B.
            if (!inUseObjects.empty() && inUseObjects.front() == oldest) ReturnObject(oldest.Get());
            return GetObject();
        }
    }
    if (freeObjects.empty()) return nullptr;
    SceneObject* object = freeObjects.front().Get();
    freeObjects.erase(freeObjects.begin());
    if (!object) return nullptr;
    // Leaves the inactive holder before being activated, as an object under an inactive parent
    // would stay inactive.
    object->SetParent(nullptr, true);
    object->SetActive(true);
    inUseObjects.emplace_back(object);
    return object;
}

void PoolData::ReturnObject(SceneObject* anObject) {
    if (!anObject) return;
    const auto found = std::find(inUseObjects.begin(), inUseObjects.end(), anObject);
    if (found == inUseObjects.end()) {
        platform::Log::Warning("[PoolData] " + anObject->name() + " is not in use in pool " + templateName +
                               "; it is not taken back.");
        return;
    }
    // Removed before any component is destroyed, so a hook that returns the same object again ends
    // at the warning above instead of filing it as free twice.
    inUseObjects.erase(found);
    for (platform::Component* component : anObject->components()) {
        const std::string kind = component->TypeName();
        if (std::find(ignoreComponents.begin(), ignoreComponents.end(), kind) == ignoreComponents.end())
            platform::Destroy(component);  // leaves the object's lookups and steps at once
    }
    SceneObject* parent = holder.Get();
    TransformExtensions::ResetToParent(anObject->transform(), parent ? &parent->transform() : nullptr);
    anObject->SetActive(false);
    freeObjects.emplace_back(anObject);
}
