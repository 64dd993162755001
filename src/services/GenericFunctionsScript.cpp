/*
 * Free functions without state of their own: walks over the scene graph, a downward ray, text
 * formatting, easing polynomials and a skippable wait. The path lookup is built on the
 * direct-child lookup, and the millisecond formatter on the seconds one. The layer query and the
 * wait use whichever world is current when they run.
 */
#include "services/GenericFunctionsScript.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace GenericFunctionsScript {

using platform::SceneObject;
using platform::Transform;

namespace {
constexpr int kSpaceKey = 32;
// Bounds the climb in FindTopParentInCurrentLayer: an object with 20 ancestors on the layer gets
// the 14th.
constexpr int kMostParentSteps = 14;
}  // namespace

SceneObject* FindChild(SceneObject* aObject, std::string_view aName) {
    if (!aObject || aName.empty()) return nullptr;
    for (int i = aObject->childCount() - 1; i >= 0; --i) {
        SceneObject* child = aObject->GetChild(i);
        // Recursing before the name test decides which of several equal names along one branch
        // wins; swapping the two steps would hand callers a different object.
        if (SceneObject* found = FindChild(child, aName)) return found;
        if (child->name() == aName) return child;
    }
    return nullptr;
}

SceneObject* FindChildSimple(SceneObject* aObject, std::string_view aName) {
    if (!aObject) return nullptr;
    for (int i = aObject->childCount() - 1; i >= 0; --i) {
        SceneObject* child = aObject->GetChild(i);
        if (child->name() == aName) return child;
    }
    return nullptr;
}

SceneObject* FindChildAbsolute(SceneObject* aObject, const std::vector<std::string>& aNames) {
    if (aNames.empty()) return nullptr;
    SceneObject* current = aObject;
    for (const std::string& name : aNames) {
        // There is no backtracking: with two children named "A", the later one alone is searched
        // for "B", even if just the earlier one has it. A null aObject ends here at the first
        // step.
        current = FindChildSimple(current, name);
        if (!current) return nullptr;
    }
    return current;
}

// Unlike FindChild it can return the starting node, and it does not reject an empty name.
Transform* Search(Transform* aTransform, std::string_view aName) {
    if (!aTransform) return nullptr;
    if (aTransform->sceneObject().name() == aName) return aTransform;
    for (int i = 0; i < aTransform->childCount(); ++i)
        if (Transform* found = Search(aTransform->GetChild(i), aName)) return found;
    return nullptr;
}

std::optional<std::vector<SceneObject*>> FindSceneObjectsWithLayer(int aLayer) {
    const std::vector<SceneObject*> objects = platform::World::Current().Objects();
    std::vector<SceneObject*> found;
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        if ((*object)->activeInHierarchy() && (*object)->layer() == aLayer) found.push_back(*object);
    // An engaged result therefore holds at least one object.
    if (found.empty()) return std::nullopt;
    return found;
}

SceneObject* FindTopParentInCurrentLayer(SceneObject* aObject, int aLayer) {
    SceneObject* current = aObject;
    for (int step = 0; current && step < kMostParentSteps; ++step) {
        SceneObject* parent = current->parent();
        // The layer of aObject itself is not tested. A parent on another layer ends the climb even
        // if a grandparent is on aLayer again.
        if (!parent || parent->layer() != aLayer) break;
        current = parent;
    }
    return current;
}

platform::Transform* GetParentBelow(platform::Vector3 aPosition, const SceneObject* aSelf) {
    constexpr float kLift = 0.025f;
    constexpr float kReach = 100.0f;
    platform::RaycastHit hit;
    // The lift puts a surface exactly at aPosition ahead of the ray instead of at its origin; the
    // ray then ends 99.975 below aPosition.
    const platform::Vector3 origin = aPosition + platform::Vector3::Up() * kLift;
    if (!platform::Physics::Raycast(origin, -platform::Vector3::Up(), hit, kReach,
                                    platform::Physics::kAllLayers, aSelf) ||
        !hit.sceneObject)
        return nullptr;
    return &hit.sceneObject->transform();
}

std::string ConvertTimeToStringMSS(float aSeconds) {
    const double whole = std::floor(static_cast<double>(aSeconds));
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    if (!(whole >= 0.0)) return "0:00";
    // Must come before the cast: converting a double outside the range of int is undefined.
    // Infinity ends here too.
    if (whole >= 600.0) return "9:59";
    const int t = static_cast<int>(whole);
    const int seconds = t % 60;
    return std::to_string(t / 60) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

std::string ConvertTimeToStringMSS(int aMilliseconds) {
    return ConvertTimeToStringMSS(static_cast<float>(aMilliseconds) * 0.001f);
}

std::string AddSeparatorInInt(int aValue, std::string_view aSeparator) {
    const std::string text = std::to_string(aValue);
    const bool negative = !text.empty() && text.front() == '-';
    // The sign is cut from the text rather than by negating the number, which would overflow for
    // the smallest int.
    std::string digits = negative ? text.substr(1) : text;
    // Going from right to left keeps the remaining positions valid for a separator of any length:
    // 1234567 is split at 4, then at 1, giving "1,234,567". "123" starts at 0 and gets none;
    // shorter numbers start below 0, hence the signed type.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), aSeparator);
    return negative ? "-" + digits : digits;
}

// Flat at both ends: 0.25 gives 2.5 * 0.0625 = 0.15625. Input is not clamped, so 2 gives -4.
float StandardSCurve(float aX) { return (3.0f - 2.0f * aX) * aX * aX; }
float StandardSCurveInverseY(float aX) { return 1.0f - (3.0f - 2.0f * aX) * aX * aX; }
float StandardParabole(float aX) { return aX * aX; }
// Not one minus StandardParabole: it rises from 0 to 1, fast at first, so 0.5 gives 0.75.
float StandardParaboleInverseY(float aX) { return 1.0f - (aX - 1.0f) * (aX - 1.0f); }

platform::Sequence WaitForSecondsSkippable(float aSeconds) {
    // The reference is held across suspensions, so this world must outlive the sequence.
    platform::World& world = platform::World::Current();
    const double due = world.clock().time + static_cast<double>(aSeconds);
    while (!world.clock().HasReached(due)) {
        // A frame passes before the key is read, so a release in the frame where the wait begins
        // does not end it.
        co_await platform::WaitFrames(1);
        if (world.input().GetKeyUp(kSpaceKey)) co_return;
    }
}

const platform::TypeRegistry::Kind* GetType(std::string_view aName) {
    return platform::TypeRegistry::Find(aName);
}

void Fade(std::string_view aPreset) {
    platform::Log::Info("GenericFunctionsScript Fade received: " + std::string(aPreset) +
                        ", DISABLED FOR NOW!!!");
}

void Medal(int aNumber) {
    platform::Log::Info("GenericFunctionsScript Medal received: " + std::to_string(aNumber) +
                        ", DISABLED FOR NOW!!!");
}

}  // namespace GenericFunctionsScript
