/*
 * Reads object trees from JSON, builds scene objects from them, and clones live objects. Reading
 * flattens the tree into pNodes with a parent ahead of its children, and collects object
 * references as paths that are turned into node indices once the tree is complete. Build and Clone
 * both work in two passes between BeginConstruction and EndConstruction: first the objects, then
 * the references between them, since a reference may point to an object made later. Kinds and
 * their fields come from TypeRegistry, which supplies the functions that create a component and
 * get or set its fields.
 */
#include "platform/resources/ObjectTree.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/DocumentReader.h"

namespace platform {

// A reference whose path is still to be resolved. It locates its slot by indices, because pointers
// into the node and component vectors would break as they grow; where keeps the place in the
// document for the fault message.
struct ObjectTree::PendingReference {
    int node;
    std::size_t component;
    std::size_t reference;
    std::string path;
    DocumentValue where;
};

namespace {

FieldValue ReadField(const KindField& aField, const DocumentValue& aValue) {
    switch (aField.type) {
        case FieldType::Bool: return aValue.Bool();
        case FieldType::Int: return aValue.Int();
        case FieldType::Float: return aValue.Float();
        case FieldType::String: return aValue.String();
        case FieldType::Vector2: return aValue.ReadVector2();
        case FieldType::Vector3: return aValue.ReadVector3();
        case FieldType::Color: return aValue.ReadColor();
        case FieldType::StringList: return aValue.Strings();
        case FieldType::Curve: return aValue.ReadCurve();
        case FieldType::Enum: {
            const std::string& name = aValue.String();
            // The name is stored as a string once it matches an enumerator exactly; otherwise the
            // fault lists the accepted ones.
            for (const std::string& enumerator : aField.enumerators)
                if (enumerator == name) return name;
            std::string known;
            for (const std::string& enumerator : aField.enumerators)
                known += (known.empty() ? "" : ", ") + enumerator;
            aValue.Fail("\"" + name + "\" is not one of " + known);
        }
        // References do not come through here: ReadObject sets them aside because their target may
        // not have been read yet.
        case FieldType::ObjectRef: break;
    }
    aValue.Fail("this field cannot be read from a document");
}

int ReadLayer(const DocumentValue& aValue) {
    // A layer is given by name or by number, and both forms end as a checked index.
    if (aValue.value->IsString()) {
        const int layer = NameToLayer(aValue.String());
        if (layer < 0) aValue.Fail("no layer is called \"" + aValue.String() + "\"");
        return layer;
    }
    const int layer = aValue.Int();
    if (layer < 0 || layer >= Layer::Count) aValue.Fail("layers run from 0 to 31");
    return layer;
}

}  // namespace

ObjectTree ObjectTree::FromObject(const DocumentValue& aObject) {
    ObjectTree tree;
    std::vector<PendingReference> references;
    tree.ReadObject(aObject, -1, references);
    tree.pRootCount = 1;
    // Resolved after the whole tree is read, so a path may name an object further down the
    // document. The flag makes plain paths start below the single root.
    tree.ResolveReferences(references, true);
    return tree;
}

ObjectTree ObjectTree::FromArray(const DocumentValue& aObjects) {
    ObjectTree tree;
    std::vector<PendingReference> references;
    const JsonValue::Array& objects = aObjects.Array();
    for (std::size_t i = 0; i < objects.size(); ++i) tree.ReadObject(aObjects.Element(i), -1, references);
    tree.pRootCount = objects.size();
    // With several roots a plain path starts above them, so its first name picks the root.
    tree.ResolveReferences(references, false);
    return tree;
}

void ObjectTree::ReadObject(const DocumentValue& aObject, int aParent,
                            std::vector<PendingReference>& aReferences) {
    const JsonValue::Object& members = aObject.Object(
        {"name", "layer", "tag", "active", "position", "rotation", "scale", "components", "children"});
    // The node is known by its index, since reading the children appends to pNodes and may move
    // its elements.
    const int index = static_cast<int>(pNodes.size());
    pNodes.emplace_back();
    pNodes.back().parent = aParent;
    std::optional<DocumentValue> children;
    for (const JsonMember& member : members) {
        const DocumentValue value = aObject.Member(member);
        ObjectNode& node = pNodes[static_cast<std::size_t>(index)];
        if (member.name == "name") node.name = value.String();
        else if (member.name == "layer") node.layer = ReadLayer(value);
        else if (member.name == "tag") node.tag = value.String();
        else if (member.name == "active") node.active = value.Bool();
        else if (member.name == "position") node.position = value.ReadVector3();
        else if (member.name == "rotation") node.rotation = Quaternion::Euler(value.ReadVector3());
        else if (member.name == "scale") node.scale = value.ReadVector3();
        else if (member.name == "children") {
            // Checked here but read after the loop: reading a child at this point would grow
            // pNodes and could leave node dangling.
            value.Array();
            children = value;
        } else {  // components
            const JsonValue::Array& components = value.Array();
            for (std::size_t c = 0; c < components.size(); ++c) {
                const DocumentValue component = value.Element(c);
                const JsonValue::Object& fields = component.Object();
                const JsonValue* kindName = component.value->Find("kind");
                if (!kindName) component.Fail("a component needs a \"kind\"");
                const DocumentValue kindValue{component.file, kindName, component.pointer + "/kind"};
                const TypeRegistry::Kind* kind = TypeRegistry::Find(kindValue.String());
                if (!kind || !kind->IsComponent())
                    kindValue.Fail("no component kind is called \"" + kindName->AsString() + "\"");
                ComponentNode read;
                read.kind = kind;
                // This may be null for a kind without declared fields; then a member other than
                // "kind" and "enabled" is an unknown field.
                read.fields = kind->fields;
                for (const JsonMember& field : fields) {
                    const DocumentValue fieldValue = component.Member(field);
                    if (field.name == "kind") continue;
                    if (field.name == "enabled") {
                        read.enabled = fieldValue.Bool();
                        continue;
                    }
                    const KindField* declared = read.fields ? read.fields->Find(field.name) : nullptr;
                    if (!declared) fieldValue.Fail("unknown field");
                    if (declared->type != FieldType::ObjectRef) {
                        read.values.emplace_back(declared, ReadField(*declared, fieldValue));
                    } else if (field.value.IsNull()) {
                        // An explicit null is kept as target -1, and Build sets the field to null.
                        // A field that is absent is not set at all and keeps what the component
                        // was created with.
                        read.references.emplace_back(declared, -1);
                    } else {
                        read.references.emplace_back(declared, -1);
                        // The component is pushed only after its fields are read, so the present
                        // size of the list is the index it will get. The reference's own entry was
                        // just added, hence size() - 1.
                        aReferences.push_back({index,
                                               pNodes[static_cast<std::size_t>(index)].components.size(),
                                               read.references.size() - 1, fieldValue.String(), fieldValue});
                    }
                }
                pNodes[static_cast<std::size_t>(index)].components.push_back(std::move(read));
            }
        }
    }
    if (children) {
        const std::size_t count = children->value->Size();
        for (std::size_t i = 0; i < count; ++i) ReadObject(children->Element(i), index, aReferences);
    }
}

void ObjectTree::ResolveReferences(std::vector<PendingReference>& aReferences, bool aFromRoot) {
    for (PendingReference& reference : aReferences) {
        // The path is taken relative to the node that holds the reference when it starts with "./"
        // or "../", or is "..".
        const int target = Resolve(reference.path, aFromRoot, reference.node);
        if (target < 0) reference.where.Fail("no object of this document is at \"" + reference.path + "\"");
        pNodes[static_cast<std::size_t>(reference.node)]
            .components[reference.component]
            .references[reference.reference]
            .second = target;
    }
}

// Walks a path of object names and returns the node's index, or -1 when a step finds nothing. For
// a holder Turret under Tank, "../Wheel" climbs to Tank, leaves "Wheel" and looks for it among
// Tank's children. The plain path "Turret/Gun" starts at the root's children for a single object,
// or at the roots themselves for an array.
int ObjectTree::Resolve(std::string_view aPath, bool aFromRoot, int aHolder) const {
    if (pNodes.empty()) return -1;
    int current = -1;  // the top of the document: its roots are the children
    if (aPath == ".." || aPath.starts_with("./") || aPath.starts_with("../")) {
        // From the object that holds the reference: "." stays, ".." climbs to the parent.
        current = aHolder;
        while (aPath == ".." || aPath.starts_with("./") || aPath.starts_with("../")) {
            const bool up = aPath[1] == '.';
            if (up) current = pNodes[static_cast<std::size_t>(current)].parent;
            // Climbing above a root fails, even in an array; another root is reached by a plain
            // path instead.
            if (current < 0) return -1;
            // Takes off "../" or "./". The minimum covers a final "..", which has two characters
            // rather than three.
            aPath.remove_prefix(std::min(aPath.size(), up ? std::size_t{3} : std::size_t{2}));
        }
        if (aPath.empty()) return current;
    } else if (aFromRoot) {
        current = 0;
        if (aPath == ".") return 0;
    }
    // An empty path names nothing; one that became empty after its dots has already returned the
    // object it climbed to.
    if (aPath.empty()) return -1;
    while (!aPath.empty()) {
        const std::size_t slash = aPath.find('/');
        const std::string_view name = aPath.substr(0, slash);
        aPath = slash == std::string_view::npos ? std::string_view() : aPath.substr(slash + 1);
        int found = -1;
        // The scan runs in document order, so the first of several siblings with the same name is
        // taken.
        for (std::size_t i = 0; i < pNodes.size() && found < 0; ++i)
            if (pNodes[i].parent == current && pNodes[i].name == name) found = static_cast<int>(i);
        if (found < 0) return -1;
        current = found;
    }
    return current;
}

// Creates the objects under aParent, or without a parent when it is null, and returns just the top
// ones in document order. The tree is left unchanged, so it can be built again.
std::vector<SceneObject*> ObjectTree::Build(SceneObject* aParent) const {
    World& world = World::Current();
    world.BeginConstruction();
    std::vector<SceneObject*> created;
    created.reserve(pNodes.size());
    std::vector<SceneObject*> roots;
    try {
        for (const ObjectNode& node : pNodes) {
            SceneObject& object = world.CreateObject(node.name);
            // Parents come before their children in pNodes, so the parent's entry in created is
            // already there.
            SceneObject* parent = node.parent >= 0 ? created[static_cast<std::size_t>(node.parent)] : aParent;
            if (parent) object.SetParent(parent, false);
            if (node.parent < 0) roots.push_back(&object);
            object.SetLayer(node.layer);
            object.SetTag(node.tag);
            object.transform().SetLocalPosition(node.position);
            object.transform().SetLocalRotation(node.rotation);
            object.transform().SetLocalScale(node.scale);
            if (!node.active) object.SetActive(false);
            for (const ComponentNode& description : node.components) {
                // Attached before its fields are set, so that a setter may name its object (a
                // missing asset's warning does); the object is under construction, so no hook runs.
                Component& component = object.AddComponent(
                    std::unique_ptr<Component>(static_cast<Component*>(description.kind->create())));
                for (const auto& [field, value] : description.values) field->set(component, value);
                if (!description.enabled) component.SetEnabled(false);
            }
            // Added once per node in the same order, which lets node indices, including reference
            // targets, index this list.
            created.push_back(&object);
        }
        // References are set in a second pass, when the objects they may point to exist.
        for (std::size_t i = 0; i < pNodes.size(); ++i) {
            std::size_t componentIndex = 0;
            const std::vector<Component*> components = created[i]->components();
            for (const ComponentNode& description : pNodes[i].components) {
                // Components are matched by position, so components() has to list them in the
                // order the first pass added them.
                Component* component = components[componentIndex++];
                for (const auto& [field, target] : description.references)
                    field->set(*component, target >= 0 ? created[static_cast<std::size_t>(target)] : nullptr);
            }
        }
    } catch (...) {
        // Construction is ended on this path too, so that a throwing setter does not leave the
        // world in that state.
        world.EndConstruction();
        throw;
    }
    world.EndConstruction();
    return roots;
}

namespace {

// What a copied component still needs once every component of the copy exists: its references
// (a reference to a component is found on its object, which may be copied later) and the kind's
// own copying of the rest.
struct PendingCopy {
    const Component* original;
    Component* copy;
    const TypeRegistry::Kind* kind;
    // Values are already redirected to the copies where the target was copied as well.
    std::vector<std::pair<const KindField*, FieldValue>> references;
};

// Copies one object's components onto its copy. Ordinary fields are carried over at once through
// the kind's get and set functions; references and the kind's own copying are left in aPending for
// FinishCopies. aCopies must already hold the whole tree, or references inside it would keep
// pointing at the originals.
void CopyComponents(const SceneObject& aFrom, SceneObject& aTo,
                    const std::unordered_map<const SceneObject*, SceneObject*>& aCopies,
                    std::vector<PendingCopy>& aPending) {
    for (Component* original : aFrom.components()) {
        const std::string kindName = original->TypeName();
        const TypeRegistry::Kind* kind = TypeRegistry::Find(kindName);
        if (!kind || !kind->IsComponent()) {
            Log::Warning("[SceneObject] " + kindName + " on " + aFrom.name() +
                         " is not a registered kind and is left out of the copy.");
            continue;
        }
        std::unique_ptr<Component> copy(static_cast<Component*>(kind->create()));
        PendingCopy pending{original, copy.get(), kind, {}};
        if (kind->fields) {
            for (const KindField& field : kind->fields->fields()) {
                FieldValue value = field.get(*original);
                if (SceneObject** target = std::get_if<SceneObject*>(&value)) {
                    const auto inside = aCopies.find(*target);
                    // A target inside the cloned tree is swapped for its copy. A target outside
                    // it, or null, is not in the map and stays as it is, so the copy then shares
                    // it with the original.
                    if (inside != aCopies.end()) *target = inside->second;
                    pending.references.emplace_back(&field, value);
                    continue;
                }
                field.set(*copy, value);
            }
        }
        if (!original->enabled()) copy->SetEnabled(false);
        aTo.AddComponent(std::move(copy));
        // The raw pointer in pending was taken before the move, as copy is empty by now.
        aPending.push_back(std::move(pending));
    }
}

// Has to run after CopyComponents has gone through the whole tree. Within a component the
// references are set before the kind's copyRest, which therefore finds them in place.
void FinishCopies(const std::vector<PendingCopy>& aPending) {
    for (const PendingCopy& pending : aPending) {
        for (const auto& [field, value] : pending.references) field->set(*pending.copy, value);
        if (pending.kind->fields && pending.kind->fields->copyRest()) {
            pending.kind->fields->copyRest()(*pending.original, *pending.copy);
        }
    }
}

}  // namespace

// Copies aOriginal and everything below it, and returns the copied top object. The top one keeps
// its place in the world, while the objects below keep their local placement under their copied
// parents.
SceneObject& Clone(const SceneObject& aOriginal, SceneObject* aParent) {
    World& world = World::Current();
    std::vector<const SceneObject*> originals{&aOriginal};
    // The list grows while it is walked, which is why it goes by index. An object A with children
    // B and C, and D under B, gives A, B, C, D. It is complete before the first copy is made, so
    // copies placed under one of the originals are not cloned in turn.
    for (std::size_t i = 0; i < originals.size(); ++i) {
        const SceneObject& object = *originals[i];
        for (int child = 0; child < object.childCount(); ++child) originals.push_back(object.GetChild(child));
    }
    world.BeginConstruction();
    std::unordered_map<const SceneObject*, SceneObject*> copies;
    SceneObject* root = nullptr;
    for (const SceneObject* original : originals) {
        SceneObject& copy = world.CreateObject(original->name());
        copy.SetLayer(original->layer());
        copy.SetTag(original->tag());
        if (original == &aOriginal) {
            root = &copy;
            // The world pose and overall scale are used because aParent need not be the original's
            // parent. They are set before the copy is attached, while its local scale is still its
            // overall one.
            const Transform& placement = original->transform();
            copy.transform().SetPositionAndRotation(placement.position(), placement.rotation());
            copy.transform().SetLocalScale(placement.lossyScale());
            if (aParent) copy.SetParent(aParent, true);
        } else {
            // The lookup cannot miss: the list puts a parent ahead of its children, so its copy is
            // already in the map.
            copy.SetParent(copies.at(original->parent()), false);
            const Transform& placement = original->transform();
            copy.transform().SetLocalPosition(placement.localPosition());
            copy.transform().SetLocalRotation(placement.localRotation());
            copy.transform().SetLocalScale(placement.localScale());
        }
        if (!original->activeSelf()) copy.SetActive(false);
        copies.emplace(original, &copy);
    }
    std::vector<PendingCopy> pending;
    // Components wait until the map is complete, because a field may refer to an object anywhere
    // in the tree.
    for (const SceneObject* original : originals)
        CopyComponents(*original, *copies.at(original), copies, pending);
    FinishCopies(pending);
    world.EndConstruction();
    return *root;
}

}  // namespace platform
