/*
 * Builds a jointed set of physics bodies on a skeleton and hands the bones back and forth between
 * animation and simulation. Build walks a fixed table of roles, matches them to bones by name and
 * stores the resulting components, all disabled, in pParts. SetActive builds on first use, then
 * flips the parts, the animator's exclusions and the object's other colliders together. While
 * active, FixedUpdate watches the speeds and puts the bodies to sleep once they have settled.
 * pSilenced holds just the colliders this component turned off, so that switching back or being
 * destroyed restores no others.
 */
#include "platform/animation/Ragdoll.h"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

enum class Shape { Box, Capsule };

// Row order matters beyond parents: the pelvis must stay row 0, because Build requires bones[0]
// and root() returns the first part, and each calf must follow its own thigh, whose measured
// length it borrows.
struct Role {
    const char* name;
    int parent;        // index into the table, -1 for the root
    const char* next;  // the bone that gives the part its length, or nullptr
    Shape shape;
    float width;  // box width (x) or capsule radius
    float share;  // of the mass
    Joint::Kind joint;
    float a, b, c;  // hinge low/high, or cone swing 1, swing 2, twist (degrees)
};

// Parents come before their children.
const Role kRoles[] = {
    {"Pelvis", -1, nullptr, Shape::Box, 0.32f, 0.16f, Joint::Kind::ConeTwist, 0, 0, 0},
    {"Spine1", 0, "Spine2", Shape::Box, 0.34f, 0.12f, Joint::Kind::ConeTwist, 20, 20, 15},
    {"Spine2", 1, "Neck", Shape::Box, 0.42f, 0.16f, Joint::Kind::ConeTwist, 20, 20, 15},
    {"Neck", 2, nullptr, Shape::Box, 0.26f, 0.08f, Joint::Kind::ConeTwist, 40, 40, 30},
    {"R UpperArm", 2, "R Forearm", Shape::Capsule, 0.055f, 0.03f, Joint::Kind::ConeTwist, 80, 80, 40},
    {"R Forearm", 4, "R Hand", Shape::Capsule, 0.045f, 0.025f, Joint::Kind::Hinge, -140, 5, 0},
    {"L UpperArm", 2, "L Forearm", Shape::Capsule, 0.055f, 0.03f, Joint::Kind::ConeTwist, 80, 80, 40},
    {"L Forearm", 6, "L Hand", Shape::Capsule, 0.045f, 0.025f, Joint::Kind::Hinge, -140, 5, 0},
    {"R Thigh", 0, "R Calf", Shape::Capsule, 0.08f, 0.1f, Joint::Kind::ConeTwist, 60, 40, 20},
    {"R Calf", 8, nullptr, Shape::Capsule, 0.07f, 0.055f, Joint::Kind::Hinge, -5, 140, 0},
    {"L Thigh", 0, "L Calf", Shape::Capsule, 0.08f, 0.1f, Joint::Kind::ConeTwist, 60, 40, 20},
    {"L Calf", 10, nullptr, Shape::Capsule, 0.07f, 0.055f, Joint::Kind::Hinge, -5, 140, 0},
};
constexpr int kRoleCount = static_cast<int>(sizeof(kRoles) / sizeof(kRoles[0]));

// "Tolvek R Thigh", "Bip001 Neck", "Final:Final:Character1_Spine2" end with their role.
bool Plays(std::string_view aName, std::string_view aRole) {
    // The role must be the whole name or follow a space or underscore, so "Bip001 Neck" plays
    // "Neck" but "LongNeck" does not.
    if (aName.size() < aRole.size() || aName.substr(aName.size() - aRole.size()) != aRole) return false;
    if (aName.size() == aRole.size()) return true;
    const char before = aName[aName.size() - aRole.size() - 1];
    return before == ' ' || before == '_';
}

SceneObject* FindRole(const std::vector<SceneObject*>& aObjects, std::string_view aRole) {
    // The first match in list order wins when several names end in the same role.
    for (SceneObject* object : aObjects)
        if (Plays(object->name(), aRole)) return object;
    return nullptr;
}

// The axis (0 x, 1 y, 2 z) a vector mostly points along.
int MainAxis(Vector3 aVector) {
    const float x = std::fabs(aVector.x), y = std::fabs(aVector.y), z = std::fabs(aVector.z);
    // Ties go to x, then y. The sign is ignored: (0, -0.42, 0) gives 1.
    return x >= y && x >= z ? 0 : (y >= z ? 1 : 2);
}

}  // namespace

void Ragdoll::SetMass(float aMass) {
    // Zero, negative, infinite and NaN values are ignored and the previous mass stays. Build reads
    // the mass when it makes the bodies.
    if (aMass > 0.0f && std::isfinite(aMass)) pMass = aMass;
}
// fmax returns the other operand for NaN, so both NaN and negative drag become 0.
void Ragdoll::SetDrag(float aDrag) { pDrag = std::fmax(aDrag, 0.0f); }
void Ragdoll::SetAngularDrag(float aDrag) { pAngularDrag = std::fmax(aDrag, 0.0f); }

// Works in two passes: the first settles which roles exist and sums their shares, the second adds
// the components. A missing pelvis returns before anything is added, so a failed call leaves the
// object unchanged and can be repeated.
bool Ragdoll::Build() {
    if (isBuilt()) return true;
    const std::vector<SceneObject*> objects = sceneObject().Subtree();
    SceneObject* bones[kRoleCount] = {};
    float total = 0.0f;
    for (int r = 0; r < kRoleCount; ++r) {
        bones[r] = FindRole(objects, kRoles[r].name);
        if (bones[r] && (kRoles[r].parent < 0 || bones[kRoles[r].parent])) total += kRoles[r].share;
        else bones[r] = nullptr;  // a part whose parent part is missing is left out
    }
    if (!bones[0]) {
        Log::Warning("[Ragdoll] " + sceneObject().name() + ": no pelvis bone; no ragdoll is made.");
        return false;
    }
    // Maps a table row to its place in pParts, which shifts when roles are missing: without a
    // neck, row 4 (the right upper arm) is stored at 3.
    int index[kRoleCount];
    float thigh = 0.42f;
    for (int r = 0; r < kRoleCount; ++r) {
        index[r] = -1;
        if (!bones[r]) continue;
        const Role& role = kRoles[r];
        SceneObject& bone = *bones[r];
        Part part;
        part.bone = &bone;
        part.restPosition = bone.transform().localPosition();
        part.restRotation = bone.transform().localRotation();
        // Length and direction: towards the next bone (in this bone's space).
        Vector3 along{0, -thigh, 0};
        if (role.next) {
            // Searching below this bone keeps the match on the same limb. If nothing is found, the
            // default downward vector stays.
            const SceneObject* next = FindRole(bone.Subtree(), role.next);
            if (next && next != &bone)
                along = bone.transform().InverseTransformPoint(next->transform().position());
        }
        if (std::string_view(role.name).find("Thigh") != std::string_view::npos) thigh = along.Magnitude();
        // The floor of 0.1 keeps a collider from collapsing when two bones nearly coincide.
        const float length = std::fmax(along.Magnitude(), 0.1f);
        if (role.shape == Shape::Box) {
            auto& box = bone.AddComponent<BoxCollider>();
            if (r == 0) {
                part.center = {0, 0, 0};
                box.SetSize({role.width, 0.18f, 0.22f});
            } else if (!role.next) {  // the head, above the neck
                part.center = {0, 0.22f, 0};
                box.SetSize({role.width, 0.32f, role.width});
            } else {
                part.center = along * 0.5f;
                box.SetSize({role.width, length, 0.22f});
            }
            box.SetCenter(part.center);
            part.collider = &box;
        } else {
            auto& capsule = bone.AddComponent<CapsuleCollider>();
            part.center = along * 0.5f;
            // A capsule can lie only along a local axis, so the one closest to the bone's
            // direction is taken.
            capsule.SetDirection(MainAxis(along));
            capsule.SetRadius(role.width);
            // The height is never less than the diameter: a thigh of radius 0.08 gets at least
            // 0.16.
            capsule.SetHeight(std::fmax(length, 2.0f * role.width));
            capsule.SetCenter(part.center);
            part.collider = &capsule;
        }
        auto& body = bone.AddComponent<Rigidbody>();
        // Dividing by the sum of the shares found makes the parts add up to pMass whatever is
        // missing. With all twelve the sum is 0.94, so a 70 kg body has a pelvis of 70 * 0.16 /
        // 0.94, about 11.9 kg.
        body.SetMass(pMass * role.share / total);
        body.SetDrag(pDrag);
        body.SetAngularDrag(pAngularDrag);
        part.body = &body;
        if (role.parent >= 0) {
            auto& joint = bone.AddComponent<Joint>();
            joint.SetKind(role.joint);
            // The parent's index is valid here: the first pass dropped parts without a parent, and
            // parents are stored earlier.
            joint.SetConnectedBody(pParts[static_cast<std::size_t>(index[role.parent])].body.Get());
            joint.SetAnchor({0, 0, 0});
            if (role.joint == Joint::Kind::Hinge) {
                joint.SetAxis({1, 0, 0});
                joint.SetHingeLimits(role.a, role.b);
            } else {
                joint.SetAxis(along);
                joint.SetConeLimits(role.a, role.b, role.c);
            }
            joint.SetEnabled(false);
            part.joint = &joint;
        }
        part.collider->SetEnabled(false);
        body.SetEnabled(false);
        index[r] = static_cast<int>(pParts.size());
        pParts.push_back(part);
    }
    return true;
}

// Repeating the current state does nothing, which keeps pSilenced from being cleared and losing
// the colliders to restore. If Build fails the ragdoll stays inactive.
void Ragdoll::SetActive(bool aActive) {
    if (aActive == pActive) return;
    if (aActive && !Build()) return;
    pActive = aActive;
    pStill = 0.0f;
    Animator* animator = GetComponent<Animator>();
    if (aActive) {
        pSilenced.clear();
        for (Collider* collider : GetComponentsInChildren<Collider>(true)) {
            bool own = false;
            for (const Part& part : pParts) own = own || part.collider.Get() == collider;
            // Colliders that were already off are not recorded, so they stay off after switching
            // back.
            if (!own && collider->enabled()) {
                collider->SetEnabled(false);
                pSilenced.emplace_back(collider);
            }
        }
    }
    for (Part& part : pParts) {
        if (!aActive && part.bone) {
            // Returns the bone to the local pose recorded by Build, not the one it had when it
            // went limp.
            part.bone->transform().SetLocalPosition(part.restPosition);
            part.bone->transform().SetLocalRotation(part.restRotation);
        }
        if (part.collider) part.collider->SetEnabled(aActive);
        if (part.body) {
            part.body->SetEnabled(aActive);
            if (aActive) {
                // Each activation starts from rest, without speed left from an earlier one. An
                // impulse therefore has to come after SetActive(true).
                part.body->SetVelocity({});
                part.body->SetAngularVelocity({});
            }
        }
        if (part.joint) part.joint->SetEnabled(aActive);
        if (animator && part.bone) animator->SetBoneExcluded(*part.bone, aActive);
    }
    if (!aActive) {
        for (const Ref<Collider>& collider : pSilenced)
            if (collider) collider->SetEnabled(true);
        pSilenced.clear();
    }
}

void Ragdoll::AddImpulse(Vector3 aImpulse, Vector3 aPoint) {
    if (!pActive) return;
    Rigidbody* nearest = nullptr;
    float best = 0.0f;
    for (const Part& part : pParts) {
        if (!part.bone || !part.body) continue;
        // Distance is measured to the collider's centre in world space. Squared values are enough
        // for comparing.
        const float distance = (part.bone->transform().TransformPoint(part.center) - aPoint).SqrMagnitude();
        if (!nearest || distance < best) {
            nearest = part.body.Get();
            best = distance;
        }
    }
    // One part takes the whole impulse, and the joints pass the motion on.
    if (nearest) nearest->AddForceAtPosition(aImpulse, aPoint, ForceMode::Impulse);
}

bool Ragdoll::IsSleeping() const {
    if (!pActive) return false;
    // Parts whose body is gone are skipped.
    for (const Part& part : pParts)
        if (part.body && !part.body->IsSleeping()) return false;
    return true;
}

Rigidbody* Ragdoll::root() const { return pParts.empty() ? nullptr : pParts.front().body.Get(); }

void Ragdoll::FixedUpdate() {
    if (!pActive || pParts.empty()) return;
    // Both flags hold only if every remaining body meets them, so one moving limb restarts the
    // count.
    bool slow = true, asleep = true;
    for (const Part& part : pParts) {
        const Rigidbody* body = part.body.Get();
        if (!body) continue;
        asleep = asleep && body->IsSleeping();
        slow = slow && body->velocity().Magnitude() < settleSpeed &&
               body->angularVelocity().Magnitude() < settleSpin;
    }
    if (asleep || !slow) {
        pStill = 0.0f;
        return;
    }
    // With steps of 0.02 s, about 50 slow steps in a row reach settleTime.
    pStill += Time::deltaTime();
    if (pStill < settleTime) return;
    for (const Part& part : pParts)
        if (part.body) part.body->Sleep();
    // After being woken, the body has to be slow for the full time again.
    pStill = 0.0f;
}

void Ragdoll::OnDestroy() {
    // The parts go with the bones; only the other colliders need to come back on (pools).
    if (pActive)
        for (const Ref<Collider>& collider : pSilenced)
            if (collider) collider->SetEnabled(true);
}

}  // namespace platform
