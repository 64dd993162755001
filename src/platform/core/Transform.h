#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent, and
// the world values they compose to. y is up, z forward, x right (left-handed); see Quaternion.h
// for the rotation conventions. Every scene object has exactly one, reached with transform().
//
// World placements are cached: a change of a local value or of the parent marks the transform and
// its subtree as changed, and a read recomputes only what changed since (from the nearest cached
// ancestor), so repeated reads of a still object cost nothing and never walk the parent chain.
// The cached values are exactly the ones a walk up the chain gives.
#include <cstdint>
#include <string_view>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace platform {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& aOwner) : pOwner(&aOwner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *pOwner; }
    Transform* parent() const;
    Transform& root() const;
    int childCount() const;
    Transform* GetChild(int aIndex) const;
    // Keeps the world placement unless aWorldPositionStays is false; refused (false) when it would
    // make a cycle. nullptr moves the object to the scene root.
    bool SetParent(Transform* aParent, bool aWorldPositionStays = true);
    // A descendant by relative path ("Turret/Barrel"), inactive ones included; the first match in
    // child order wins.
    Transform* Find(std::string_view aPath) const;
    bool IsChildOf(const Transform& aAncestor) const;

    Vector3 localPosition() const { return pLocalPosition; }
    Quaternion localRotation() const { return pLocalRotation; }
    Vector3 localScale() const { return pLocalScale; }
    Vector3 localEulerAngles() const { return pLocalRotation.EulerAngles(); }
    void SetLocalPosition(Vector3 aPosition);
    void SetLocalRotation(Quaternion aRotation);
    void SetLocalScale(Vector3 aScale);
    // Any angles are accepted (364.145 or -322.318); they read back in [0, 360).
    void SetLocalEulerAngles(Vector3 aDegrees);
    void SetLocalPositionAndRotation(Vector3 aPosition, Quaternion aRotation);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    // The world scale as far as a scale can express it (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    void SetPosition(Vector3 aPosition);
    void SetRotation(Quaternion aRotation);
    void SetEulerAngles(Vector3 aDegrees) { SetRotation(Quaternion::Euler(aDegrees)); }
    void SetPositionAndRotation(Vector3 aPosition, Quaternion aRotation);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    // Turns the object so that its forward is aDirection (world up kept as up).
    void SetForward(Vector3 aDirection) { SetRotation(Quaternion::LookRotation(aDirection)); }

    // Local point to world point (with scale, rotation and position of the whole chain).
    Vector3 TransformPoint(Vector3 aPoint) const;
    Vector3 InverseTransformPoint(Vector3 aPoint) const;
    // Directions are only rotated; vectors are rotated and scaled.
    Vector3 TransformDirection(Vector3 aDirection) const { return rotation() * aDirection; }
    Vector3 InverseTransformDirection(Vector3 aDirection) const;
    Vector3 TransformVector(Vector3 aVector) const;
    Vector3 InverseTransformVector(Vector3 aVector) const;
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    // Moves by aTranslation along the own axes (Space::Self, unscaled) or the world axes.
    void Translate(Vector3 aTranslation, Space aSpace = Space::Self);
    // Euler angles applied z, x, y, about the own axes (Space::Self) or the world axes.
    void Rotate(Vector3 aEulerDegrees, Space aSpace = Space::Self);
    void Rotate(Vector3 aAxis, float aDegrees, Space aSpace = Space::Self);
    // Turns about a world axis through a world point, moving and turning the object.
    void RotateAround(Vector3 aPoint, Vector3 aAxis, float aDegrees);
    // Turns the forward towards a world point; the up towards aWorldUp. Looking at the own
    // position changes nothing.
    void LookAt(Vector3 aPoint, Vector3 aWorldUp = Vector3::Up());
    void LookAt(const Transform& aTarget, Vector3 aWorldUp = Vector3::Up()) {
        LookAt(aTarget.position(), aWorldUp);
    }

    // Local position zero, rotation identity, scale one.
    void ResetLocal();

    // Counts the changes of the world placement of this transform (its own, its ancestors' and
    // reparenting): equal counts mean an unchanged placement.
    std::uint32_t changeCount() const { return pChanges; }

private:
    friend class World;  // reparenting marks the subtree

    // Marks this transform and its subtree as changed. A changed transform's descendants are all
    // changed too (a read refreshes the ancestors first), so the walk stops at a changed one.
    void Changed();
    void MarkSubtree();
    void Refresh() const;

    SceneObject* pOwner;
    Vector3 pLocalPosition;
    Quaternion pLocalRotation;
    Vector3 pLocalScale = Vector3::One();

    mutable Vector3 pWorldPosition;
    mutable Quaternion pWorldRotation;
    mutable Vector3 pWorldScale = Vector3::One();
    mutable Matrix4x4 pWorldMatrix;
    mutable bool pDirty = true;
    mutable bool pMatrixDirty = true;
    std::uint32_t pChanges = 0;
};

}  // namespace platform
