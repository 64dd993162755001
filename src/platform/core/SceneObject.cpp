/*
 * Implements a scene object's lookups, hierarchy links, component access and event delivery. Finds
 * scan the current world's object list and see only objects active in the hierarchy. Changes to
 * the active flag or the parent are made first and then passed to the world's RefreshSubtree,
 * while destruction is handed to the world entirely. Event delivery runs component code that may
 * change or free the object, so it works through Refs instead of raw pointers.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

SceneObject::SceneObject(World& aWorld, std::string aName, std::uint32_t aCreationOrder)
    : pWorld(&aWorld), pName(std::move(aName)), pCreationOrder(aCreationOrder), pTransform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string aName) {
    return World::Current().CreateObject(std::move(aName));
}

SceneObject& SceneObject::Create(std::string aName, Vector3 aPosition, Quaternion aRotation) {
    SceneObject& object = World::Current().CreateObject(std::move(aName));
    // The pose is set as local values once CreateObject has returned, so nothing that runs during
    // creation sees it.
    object.transform().SetLocalPositionAndRotation(aPosition, aRotation);
    return object;
}

namespace {

// Whether aObject's own name and its ancestors' names spell aPath ("a/b/c" ends at c).
bool MatchesPath(const SceneObject& aObject, std::string_view aPath) {
    // A leading slash pins the path to a root: "/a/b" needs an a without a parent, while "a/b"
    // also matches deeper in a tree.
    const bool anchored = !aPath.empty() && aPath.front() == '/';
    if (anchored) aPath.remove_prefix(1);
    const SceneObject* current = &aObject;
    while (true) {
        // Names are compared from the end. For "b/c" the object itself must be called c, then the
        // path shrinks to "b" and is compared with the parent. A trailing slash leaves an empty
        // last name, which only an object with an empty name matches.
        const std::size_t slash = aPath.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? aPath : aPath.substr(slash + 1);
        // current is null when the path has more names than the object has ancestors.
        if (!current || current->name() != last) return false;
        if (slash == std::string_view::npos) return !anchored || current->parent() == nullptr;
        aPath = aPath.substr(0, slash);
        current = current->parent();
    }
}

}  // namespace

// Global finds walk the world's list in place: they run no game code, so it cannot change.
SceneObject* SceneObject::Find(std::string_view aNameOrPath) {
    if (aNameOrPath.empty()) return nullptr;
    const bool isPath = aNameOrPath.find('/') != std::string_view::npos;
    // Names need not be unique; the first match in list order wins.
    for (const auto& object : World::Current().pObjects) {
        if (!object || !object->pActiveInHierarchy) continue;
        if (isPath ? MatchesPath(*object, aNameOrPath) : object->pName == aNameOrPath) return object.get();
    }
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view aTag) {
    for (const auto& object : World::Current().pObjects)
        if (object && object->pActiveInHierarchy && object->pTag == aTag) return object.get();
    return nullptr;
}

// The result holds raw pointers in list order, so use it at once or turn the entries into Refs.
std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view aTag) {
    std::vector<SceneObject*> result;
    for (const auto& object : World::Current().pObjects)
        if (object && object->pActiveInHierarchy && object->pTag == aTag) result.push_back(object.get());
    return result;
}

void SceneObject::SetLayer(int aLayer) {
    // A refused layer leaves the old one in place.
    if (aLayer < 0 || aLayer >= Layer::Count) {
        Log::Error("[SceneObject] Layer " + std::to_string(aLayer) + " refused for " + pName +
                   ": layers run from 0 to 31.");
        return;
    }
    pLayer = aLayer;
}

// Sets only the object's own switch; finds and events test pActiveInHierarchy instead. The switch
// is written before the refresh so that the refresh works from the new value.
void SceneObject::SetActive(bool aActive) {
    if (pActiveSelf == aActive) return;
    pActiveSelf = aActive;
    pWorld->RefreshSubtree(*this);
}

void SceneObject::MarkPersistent() {
    if (pParent) {
        Log::Warning("[SceneObject] Only a root object can be persistent; " + pName + " has a parent.");
        return;
    }
    pPersistent = true;
}

// A marked ancestor is enough, so a child reports true even when its own flag is not set.
bool SceneObject::isDestroying() const {
    for (const SceneObject* object = this; object; object = object->pParent)
        if (object->pDestroying) return true;
    return false;
}

SceneObject& SceneObject::root() {
    SceneObject* object = this;
    while (object->pParent) object = object->pParent;
    return *object;
}

// A null aParent makes the object a root. When the parent does not change, this returns true at
// once and aWorldPositionStays has no effect.
bool SceneObject::SetParent(SceneObject* aParent, bool aWorldPositionStays) {
    if (aParent == pParent) return true;
    // A cycle would leave the loops that climb pParent, such as root(), without an end.
    if (aParent && (aParent == this || aParent->IsDescendantOf(*this))) {
        Log::Warning("[SceneObject] " + pName + " cannot become a child of " + aParent->pName +
                     ": that object is part of its own subtree.");
        return false;
    }
    // Only pFreeing blocks a move; an object that is merely marked pDestroying can still change
    // parent.
    if ((aParent && aParent->pFreeing) || pFreeing) {
        Log::Warning("[SceneObject] " + pName + " cannot be moved: " + (pFreeing ? pName : aParent->pName) +
                     " is being destroyed.");
        return false;
    }
    // Read before Detach, while the world pose still comes from the old parent.
    const Vector3 position = pTransform.position();
    const Quaternion rotation = pTransform.rotation();
    const Vector3 scale = pTransform.lossyScale();
    pWorld->Detach(*this);
    pWorld->AttachTo(*this, aParent);
    if (aWorldPositionStays) {
        pTransform.SetPositionAndRotation(position, rotation);
        // The local scale is the old world scale divided by the new parent's, axis by axis: 6
        // under a parent of 2 becomes 3. On an axis where the parent's scale is 0 the world value
        // is kept, which avoids a division by zero.
        const Vector3 parentScale = aParent ? aParent->transform().lossyScale() : Vector3::One();
        auto divide = [](float aValue, float aBy) { return aBy == 0.0f ? aValue : aValue / aBy; };
        pTransform.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // Comes last, when links and pose are settled, since the new parent may differ in active
    // state.
    pWorld->RefreshSubtree(*this);
    return true;
}

SceneObject* SceneObject::GetChild(int aIndex) const {
    if (aIndex < 0 || aIndex >= childCount()) return nullptr;
    return pChildren[static_cast<std::size_t>(aIndex)];
}

// Lists the object first and each parent before its children, siblings in order. Children go onto
// the stack reversed so that the first is popped next: with children A (holding A1) and B the
// result is this, A, A1, B.
std::vector<SceneObject*> SceneObject::Subtree() {
    std::vector<SceneObject*> result;
    std::vector<SceneObject*> stack{this};
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        result.push_back(object);
        stack.insert(stack.end(), object->pChildren.rbegin(), object->pChildren.rend());
    }
    return result;
}

// An object missing from its list also reads as 0.
int SceneObject::siblingIndex() const {
    const std::vector<SceneObject*>& siblings = pParent ? pParent->pChildren : pWorld->pRoots;
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    return found == siblings.end() ? 0 : static_cast<int>(found - siblings.begin());
}

void SceneObject::SetSiblingIndex(int aIndex) {
    std::vector<SceneObject*>& siblings = pParent ? pParent->pChildren : pWorld->pRoots;
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    if (found == siblings.end()) return;
    siblings.erase(found);
    // The index counts positions after the object has been taken out. In [A, B, C], moving A to 1
    // gives [B, A, C], and any index of 2 or more puts it last.
    const int clamped = std::clamp(aIndex, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

// An object is not its own descendant, which is why SetParent checks for itself separately.
bool SceneObject::IsDescendantOf(const SceneObject& aAncestor) const {
    for (const SceneObject* object = pParent; object; object = object->pParent)
        if (object == &aAncestor) return true;
    return false;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> aComponent) {
    // Taken before the move empties aComponent, which must not be null.
    Component& component = *aComponent;
    pWorld->Attach(*this, std::move(aComponent));
    return component;
}

// Removed components can still sit in pComponents, so they are filtered out here.
std::vector<Component*> SceneObject::components() const {
    std::vector<Component*> result;
    for (const auto& component : pComponents)
        if (!component->pRemoved) result.push_back(component.get());
    return result;
}

template <class Event>
void SceneObject::SendToComponents(const Event& aEvent) {
    // A copy of the list, because an event may add or remove components while it runs. Components
    // added meanwhile do not get this event.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : pComponents)
        if (!component->pRemoved) receivers.emplace_back(component.get());
    Ref<SceneObject> self(this);
    for (const Ref<Component>& receiver : receivers) {
        // An earlier receiver may have freed or deactivated this object. self must be tested
        // first, as pActiveInHierarchy cannot be read once the object is gone.
        if (!self || !pActiveInHierarchy) return;
        Component* component = receiver.Get();
        if (!component || component->pRemoved) continue;
        // A std::exception from one component is logged and the rest still get the event; anything
        // else thrown leaves this function.
        try {
            aEvent(*component);
        } catch (const std::exception& error) {
            Log::Error("[" + component->TypeName() + "] An event on " + pName +
                       " ended with an error: " + error.what());
        }
    }
}

void SceneObject::SendTriggerEnter(Collider& aOther) {
    SendToComponents([&aOther](Component& aComponent) { aComponent.OnTriggerEnter(aOther); });
}

void SceneObject::SendCollision(const Collision& aCollision) {
    SendToComponents([&aCollision](Component& aComponent) { aComponent.OnCollision(aCollision); });
}

// The views are not copied into strings, so their text must stay valid until the last component
// has returned.
void SceneObject::SendAnimationEvent(std::string_view aName, std::string_view aArgument) {
    SendToComponents(
        [aName, aArgument](Component& aComponent) { aComponent.OnAnimationEvent(aName, aArgument); });
}

// These helpers ignore null and use the target's own world, which need not be World::Current().
void Destroy(SceneObject* aObject) {
    if (aObject) aObject->world().Destroy(*aObject);
}
void Destroy(SceneObject* aObject, float aSeconds) {
    if (aObject) aObject->world().Destroy(*aObject, aSeconds);
}
// A component reaches its world through its scene object.
void Destroy(Component* aComponent) {
    if (aComponent) aComponent->sceneObject().world().Destroy(*aComponent);
}
void DestroyImmediate(SceneObject* aObject) {
    if (aObject) aObject->world().DestroyImmediate(*aObject);
}
void DestroyImmediate(Component* aComponent) {
    if (aComponent) aComponent->sceneObject().world().DestroyImmediate(*aComponent);
}

}  // namespace platform
