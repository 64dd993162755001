#pragma once
// SceneObject: a named node of the scene with a layer, a tag, an active flag, a parent, ordered
// children, one Transform and its components. The world owns every object; hold a
// Ref<SceneObject> for anything kept past the current call.
//
// Activity: an object is active in the hierarchy when it and all its ancestors are active.
// Inactive objects get no hooks, their sequences stop, and global finds do not see them; child
// lookups do.
//
// Removal: Destroy(object) takes effect at the end of the frame; until then the object is still
// there, counted among its parent's children and findable. DestroyImmediate removes it at once.
// Destroying an object destroys its subtree.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class World;

class SceneObject : public detail::HandleTarget {
public:
    // A new active object at the scene root of the current world.
    static SceneObject& Create(std::string aName = "SceneObject");
    static SceneObject& Create(std::string aName, Vector3 aPosition,
                               Quaternion aRotation = Quaternion::Identity());
    // The first active object (in creation order) with this name. A name with "/" is a path:
    // "Boss/Dummies/Stage1" names an object "Stage1" whose parent is "Dummies" under "Boss"; a
    // leading "/" anchors the path at the scene root.
    static SceneObject* Find(std::string_view aNameOrPath);
    static SceneObject* FindWithTag(std::string_view aTag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view aTag);

    ~SceneObject();

    const std::string& name() const { return pName; }
    void SetName(std::string aName) { pName = std::move(aName); }
    int layer() const { return pLayer; }
    // Layers run from 0 to 31; other numbers are refused (logged).
    void SetLayer(int aLayer);
    const std::string& tag() const { return pTag; }
    void SetTag(std::string aTag) { pTag = std::move(aTag); }
    bool CompareTag(std::string_view aTag) const { return pTag == aTag; }

    bool activeSelf() const { return pActiveSelf; }
    bool activeInHierarchy() const { return pActiveInHierarchy; }
    void SetActive(bool aActive);
    // A persistent object survives scene loads while it is a root (only a root can be marked).
    bool isPersistent() const { return pPersistent; }
    void MarkPersistent();
    // Destroy was called on it or an ancestor: it goes away at the end of the frame.
    bool isDestroying() const;

    Transform& transform() { return pTransform; }
    const Transform& transform() const { return pTransform; }
    World& world() const { return *pWorld; }

    SceneObject* parent() const { return pParent; }
    SceneObject& root();
    // Refused (logged, false) when aParent is this object or one of its descendants, or when either
    // is being torn down. The object goes to the end of the new parent's children; nullptr moves
    // it to the scene root.
    bool SetParent(SceneObject* aParent, bool aWorldPositionStays = true);
    int childCount() const { return static_cast<int>(pChildren.size()); }
    // nullptr when out of range.
    SceneObject* GetChild(int aIndex) const;
    // A copy of the child list: safe to walk while the hierarchy changes.
    std::vector<SceneObject*> children() const { return pChildren; }
    // The object and all descendants, parents before children, children in order (a copy).
    std::vector<SceneObject*> Subtree();
    int siblingIndex() const;
    void SetSiblingIndex(int aIndex);
    bool IsDescendantOf(const SceneObject& aAncestor) const;

    // Components. AddComponent runs OnCreate and OnEnable before it returns when the object is
    // active in the hierarchy (a kind that destroys itself at once in those hooks leaves the
    // returned reference dangling: keep a Ref when that can happen).
    template <class T, class... Args>
    T& AddComponent(Args&&... aArguments);
    Component& AddComponent(std::unique_ptr<Component> aComponent);
    // Components being removed are not returned by lookups.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // These include the object itself; descendants in pre-order. Inactive objects are skipped
    // unless aIncludeInactive.
    template <class T>
    T* GetComponentInChildren(bool aIncludeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool aIncludeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool aIncludeInactive = false) const;
    std::vector<Component*> components() const;

    // Events from physics and animation; delivered to every component (enabled or not) while the
    // object is active. A receiver that deactivates the object stops the delivery.
    void SendTriggerEnter(Collider& aOther);
    void SendCollision(const Collision& aCollision);
    // Whether any component may want the event (a component whose kind does not override it is
    // found out on its first delivery): physics skips pairs that nobody receives.
    static constexpr std::uint8_t kTriggerEvent = 1;
    static constexpr std::uint8_t kCollisionEvent = 2;
    bool MayReceive(std::uint8_t aEvent) const {
        for (const auto& component : pComponents)
            if (!component->pRemoved && !(component->pUnusedEvents & aEvent)) return true;
        return false;
    }
    void SendAnimationEvent(std::string_view aName, std::string_view aArgument);

    // Creation order in the world (lower is older).
    std::uint32_t creationOrder() const { return pCreationOrder; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    SceneObject(World& aWorld, std::string aName, std::uint32_t aCreationOrder);
    template <class T>
    void CollectInChildren(std::vector<T*>& aOut, bool aIncludeInactive, bool aFirstOnly) const;
    template <class Event>
    void SendToComponents(const Event& aEvent);

    World* pWorld;
    std::string pName;
    std::string pTag;
    int pLayer = 0;
    bool pActiveSelf = true;
    bool pActiveInHierarchy = true;
    bool pPersistent = false;
    bool pDestroying = false;
    bool pFreeing = false;
    bool pUnderConstruction = false;
    std::uint32_t pCreationOrder;
    std::size_t pIndex = 0;  // position in the world's object list
    SceneObject* pParent = nullptr;
    std::vector<SceneObject*> pChildren;
    std::vector<std::unique_ptr<Component>> pComponents;
    Transform pTransform;
};

// Removal at the end of the frame; after aSeconds of scaled time; or at once. nullptr is ignored.
void Destroy(SceneObject* aObject);
void Destroy(SceneObject* aObject, float aSeconds);
void Destroy(Component* aComponent);
void DestroyImmediate(SceneObject* aObject);
void DestroyImmediate(Component* aComponent);
inline void Destroy(SceneObject& aObject) { Destroy(&aObject); }
inline void Destroy(SceneObject& aObject, float aSeconds) { Destroy(&aObject, aSeconds); }
inline void Destroy(Component& aComponent) { Destroy(&aComponent); }
inline void DestroyImmediate(SceneObject& aObject) { DestroyImmediate(&aObject); }
inline void DestroyImmediate(Component& aComponent) { DestroyImmediate(&aComponent); }

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... aArguments) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component kind");
    auto component = std::make_unique<T>(std::forward<Args>(aArguments)...);
    T& result = *component;
    AddComponent(std::unique_ptr<Component>(std::move(component)));
    return result;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : pComponents) {
        if (component->pRemoved) continue;
        if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : pComponents) {
        if (component->pRemoved) continue;
        if (T* found = dynamic_cast<T*>(component.get())) result.push_back(found);
    }
    return result;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& aOut, bool aIncludeInactive, bool aFirstOnly) const {
    if (!aIncludeInactive && !pActiveInHierarchy) return;
    for (const auto& component : pComponents) {
        if (component->pRemoved) continue;
        if (T* found = dynamic_cast<T*>(component.get())) {
            aOut.push_back(found);
            if (aFirstOnly) return;
        }
    }
    for (const SceneObject* child : pChildren) {
        child->CollectInChildren(aOut, aIncludeInactive, aFirstOnly);
        if (aFirstOnly && !aOut.empty()) return;
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool aIncludeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, aIncludeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool aIncludeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, aIncludeInactive, false);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool aIncludeInactive) const {
    for (const SceneObject* object = this; object; object = object->pParent) {
        if (!aIncludeInactive && !object->pActiveInHierarchy) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return pObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool aIncludeInactive) const {
    return pObject->GetComponentInChildren<T>(aIncludeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool aIncludeInactive) const {
    return pObject->GetComponentsInChildren<T>(aIncludeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool aIncludeInactive) const {
    return pObject->GetComponentInParent<T>(aIncludeInactive);
}

}  // namespace platform
