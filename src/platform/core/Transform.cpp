/*
 * Converts between local and world placements along the scene object tree. Setters store local
 * values, converted from world space where needed, and call Changed(), which marks the subtree.
 * Getters such as position() call Refresh() when pDirty is set, and that brings the ancestors up
 * to date first. The world matrix has its own flag, pMatrixDirty, so it is built only when asked
 * for. Code that writes a local value must end in Changed(), or readers keep the old placement.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace platform {
namespace {

// A scale of 0 gives 0 instead of infinity, so undoing a flattened axis yields 0: x = 6 with scale
// 2 gives 3, with scale 0 gives 0.
float SafeInverse(float aValue) { return aValue == 0.0f ? 0.0f : 1.0f / aValue; }

Vector3 DivideScale(Vector3 aValue, Vector3 aScale) {
    return {aValue.x * SafeInverse(aScale.x), aValue.y * SafeInverse(aScale.y),
            aValue.z * SafeInverse(aScale.z)};
}

}  // namespace

Transform* Transform::parent() const {
    SceneObject* parentObject = pOwner->parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

Transform& Transform::root() const { return pOwner->root().transform(); }

int Transform::childCount() const { return pOwner->childCount(); }

Transform* Transform::GetChild(int aIndex) const {
    SceneObject* child = pOwner->GetChild(aIndex);
    return child ? &child->transform() : nullptr;
}

bool Transform::SetParent(Transform* aParent, bool aWorldPositionStays) {
    return pOwner->SetParent(aParent ? &aParent->sceneObject() : nullptr, aWorldPositionStays);
}

// A transform counts as a child of itself here; callers that need a strict descendant must rule
// that out first.
bool Transform::IsChildOf(const Transform& aAncestor) const {
    return pOwner == aAncestor.pOwner || pOwner->IsDescendantOf(*aAncestor.pOwner);
}

namespace {

// Matches one path segment per level: "Turret/Barrel" splits at index 6 into "Turret" and
// "Barrel". When a matching child lacks the rest of the path, the loop goes on to the next sibling
// of the same name. A trailing slash leaves an empty rest, which returns the child itself.
const SceneObject* FindPath(const SceneObject& aFrom, std::string_view aPath) {
    if (aPath.empty()) return &aFrom;
    const std::size_t slash = aPath.find('/');
    const std::string_view head = aPath.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : aPath.substr(slash + 1);
    for (int i = 0; i < aFrom.childCount(); ++i) {
        const SceneObject* child = aFrom.GetChild(i);
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (const SceneObject* found = FindPath(*child, rest)) return found;
    }
    return nullptr;
}

}  // namespace

Transform* Transform::Find(std::string_view aPath) const {
    if (aPath.empty()) return nullptr;
    const SceneObject* found = FindPath(*pOwner, aPath);
    return found ? &const_cast<SceneObject*>(found)->transform() : nullptr;
}

void Transform::SetLocalPositionAndRotation(Vector3 aPosition, Quaternion aRotation) {
    pLocalPosition = aPosition;
    pLocalRotation = aRotation.Normalized();
    Changed();
}

void Transform::SetLocalPosition(Vector3 aPosition) {
    pLocalPosition = aPosition;
    Changed();
}

void Transform::SetLocalRotation(Quaternion aRotation) {
    pLocalRotation = aRotation.Normalized();
    Changed();
}

void Transform::SetLocalScale(Vector3 aScale) {
    pLocalScale = aScale;
    Changed();
}

void Transform::SetLocalEulerAngles(Vector3 aDegrees) {
    pLocalRotation = Quaternion::Euler(aDegrees);
    Changed();
}

void Transform::Changed() {
    if (!pDirty) MarkSubtree();
}

// Children go through Changed() so that branches already marked are not walked again: ten writes
// with no read in between cost one walk.
void Transform::MarkSubtree() {
    pDirty = true;
    pMatrixDirty = true;
    ++pChanges;
    for (SceneObject* child : pOwner->pChildren) child->pTransform.Changed();
}

void Transform::Refresh() const {
    const Transform* up = parent();
    if (!up) {
        pWorldPosition = pLocalPosition;
        pWorldRotation = pLocalRotation;
        pWorldScale = pLocalScale;
    } else {
        // The parent first: a refreshed transform always has refreshed ancestors.
        if (up->pDirty) up->Refresh();
        pWorldPosition = up->TransformPoint(pLocalPosition);
        pWorldRotation = up->pWorldRotation * pLocalRotation;
        pWorldScale = Vector3::Scale(up->pWorldScale, pLocalScale);
    }
    pDirty = false;
}

Vector3 Transform::position() const {
    if (pDirty) Refresh();
    return pWorldPosition;
}

Quaternion Transform::rotation() const {
    if (pDirty) Refresh();
    return pWorldRotation;
}

Vector3 Transform::lossyScale() const {
    if (pDirty) Refresh();
    return pWorldScale;
}

void Transform::SetPosition(Vector3 aPosition) {
    const Transform* up = parent();
    pLocalPosition = up ? up->InverseTransformPoint(aPosition) : aPosition;
    Changed();
}

void Transform::SetRotation(Quaternion aRotation) {
    const Transform* up = parent();
    pLocalRotation = (up ? Quaternion::Inverse(up->rotation()) * aRotation : aRotation).Normalized();
    Changed();
}

void Transform::SetPositionAndRotation(Vector3 aPosition, Quaternion aRotation) {
    SetPosition(aPosition);
    SetRotation(aRotation);
}

// Applies scale, then rotation, then position, and hands the result to the parent. With local
// position (1, 0, 0), scale 2, no rotation and no parent, (3, 0, 0) becomes (7, 0, 0). It reads no
// cached world value, so Refresh() can call it on the parent.
Vector3 Transform::TransformPoint(Vector3 aPoint) const {
    const Vector3 inParent = pLocalRotation * Vector3::Scale(pLocalScale, aPoint) + pLocalPosition;
    const Transform* up = parent();
    return up ? up->TransformPoint(inParent) : inParent;
}

// Undoes the outermost ancestor first and this transform last, taking off position, rotation and
// scale in that order: x = 7 from the example above gives (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 aPoint) const {
    const Transform* up = parent();
    const Vector3 inParent = up ? up->InverseTransformPoint(aPoint) : aPoint;
    return DivideScale(Quaternion::Inverse(pLocalRotation) * (inParent - pLocalPosition), pLocalScale);
}

Vector3 Transform::InverseTransformDirection(Vector3 aDirection) const {
    return Quaternion::Inverse(rotation()) * aDirection;
}

Vector3 Transform::TransformVector(Vector3 aVector) const {
    const Vector3 inParent = pLocalRotation * Vector3::Scale(pLocalScale, aVector);
    const Transform* up = parent();
    return up ? up->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 aVector) const {
    const Transform* up = parent();
    const Vector3 inParent = up ? up->InverseTransformVector(aVector) : aVector;
    return DivideScale(Quaternion::Inverse(pLocalRotation) * inParent, pLocalScale);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    // Refresh() must run even though its results are not used here: it clears pDirty. With pDirty
    // left set, a later Changed() would return early without setting pMatrixDirty, and the matrix
    // would go stale.
    if (pDirty) Refresh();
    if (pMatrixDirty) {
        const Matrix4x4 local = Matrix4x4::TRS(pLocalPosition, pLocalRotation, pLocalScale);
        const Transform* up = parent();
        pWorldMatrix = up ? up->localToWorldMatrix() * local : local;
        pMatrixDirty = false;
    }
    return pWorldMatrix;
}

void Transform::Translate(Vector3 aTranslation, Space aSpace) {
    // Self moves in world units along the turned axes: (0, 0, 1) under a scale of 2 still moves 1
    // unit.
    SetPosition(position() + (aSpace == Space::Self ? TransformDirection(aTranslation) : aTranslation));
}

void Transform::Rotate(Vector3 aEulerDegrees, Space aSpace) {
    const Quaternion turn = Quaternion::Euler(aEulerDegrees);
    if (aSpace == Space::Self) {
        SetLocalRotation(pLocalRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 aAxis, float aDegrees, Space aSpace) {
    const Quaternion turn = Quaternion::AngleAxis(aDegrees, aAxis);
    if (aSpace == Space::Self) {
        SetLocalRotation(pLocalRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(Vector3 aPoint, Vector3 aAxis, float aDegrees) {
    const Quaternion turn = Quaternion::AngleAxis(aDegrees, aAxis);
    // The offset from the pivot is turned: half a turn about y through the origin takes (1, 0, 0)
    // to (-1, 0, 0).
    SetPosition(aPoint + turn * (position() - aPoint));
    SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 aPoint, Vector3 aWorldUp) {
    const Vector3 direction = aPoint - position();
    // Closer than 1e-6 units (the square root of 1e-12) the direction is too short to use, so the
    // rotation stays.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, aWorldUp));
}

void Transform::ResetLocal() {
    pLocalPosition = Vector3::Zero();
    pLocalRotation = Quaternion::Identity();
    pLocalScale = Vector3::One();
    Changed();
}

}  // namespace platform
