#pragma once
// The description of a tree of scene objects as a template or scene document gives it, read once
// and built as often as needed. Document form of one object (every member optional):
//
//     { "name": "Tank_Prefab", "layer": "Vehicles" (or 15), "tag": "Enemy", "active": true,
//       "position": [0, 0, 0], "rotation": [0, 90, 0] (Euler degrees), "scale": [1, 1, 1],
//       "components": [ { "kind": "Tank", "enabled": true, "mass": 1500, "turret": "Turret" } ],
//       "children": [ ...objects... ] }
//
// A component's other members are the fields its kind declares (KindFields.h); any other name is
// an error. A reference field names an object of the same document by a path of names: in a
// template from the root object ("Turret/Barrel"; "." is the root itself), in a scene from the
// scene's top ("Level/Spawners"). A path that starts with "./" or "../" (or is "..") starts at
// the object holding the component ("./Knob", "../Sibling/Child") and so means the same in a
// template and in a scene that embeds it. The first match in child order wins.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/KindFields.h"
#include "platform/core/Quaternion.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace platform {

class SceneObject;
struct DocumentValue;

struct ComponentNode {
    const TypeRegistry::Kind* kind = nullptr;
    std::shared_ptr<const KindFieldTable> fields;  // kept alive: the fields below point into it
    bool enabled = true;
    std::vector<std::pair<const KindField*, FieldValue>> values;
    std::vector<std::pair<const KindField*, int>> references;  // node index, -1 for none
};

struct ObjectNode {
    std::string name = "SceneObject";
    int layer = 0;
    std::string tag = "Untagged";
    bool active = true;
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    int parent = -1;
    std::vector<ComponentNode> components;
};

class ObjectTree {
public:
    // Reads one object (a template) or an array of objects (a scene) with all their descendants.
    // Throws DocumentError.
    static ObjectTree FromObject(const DocumentValue& aObject);
    static ObjectTree FromArray(const DocumentValue& aObjects);

    // Builds the objects at the scene root (or under aParent) and returns the roots. Every
    // object's OnCreate runs after the whole tree, fields and references included, is in place.
    std::vector<SceneObject*> Build(SceneObject* aParent = nullptr) const;

    // Objects in pre-order: parents before children, children in document order.
    const std::vector<ObjectNode>& nodes() const { return pNodes; }
    std::size_t rootCount() const { return pRootCount; }

private:
    struct PendingReference;
    void ReadObject(const DocumentValue& aObject, int aParent, std::vector<PendingReference>& aReferences);
    void ResolveReferences(std::vector<PendingReference>& aReferences, bool aFromRoot);
    // The node a path names, or -1.
    int Resolve(std::string_view aPath, bool aFromRoot, int aHolder) const;

    std::vector<ObjectNode> pNodes;
    std::size_t pRootCount = 0;
};

// A copy of aOriginal and its subtree at the scene root (or under aParent), keeping its world
// placement and its name. Components are copied through their kinds' declared fields; references
// into the copied subtree point at the copies. OnCreate runs before it returns.
SceneObject& Clone(const SceneObject& aOriginal, SceneObject* aParent = nullptr);

}  // namespace platform
