#pragma once
// The scene-graph lookups, value formatters, curves and small sequences every part of the game
// uses. The lookups have fixed search orders that decide which object wins when names repeat;
// child lookups see inactive objects too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataFunctions.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace GenericFunctionsScript {

// Depth first over all descendants: children from the last to the first, each child's subtree
// before the child's own name. A later child's match wins; a matching descendant wins over its
// matching ancestor. Nothing for a null object or an empty name.
platform::SceneObject* FindChild(platform::SceneObject* aObject, std::string_view aName);
// The direct children only, from the last to the first.
platform::SceneObject* FindChildSimple(platform::SceneObject* aObject, std::string_view aName);
// Follows aNames one level at a time, each level scanned from the last child to the first.
// Nothing when a step finds nothing or the path is empty.
platform::SceneObject* FindChildAbsolute(platform::SceneObject* aObject,
                                         const std::vector<std::string>& aNames);
// Pre-order: the node itself, then its children from the first to the last.
platform::Transform* Search(platform::Transform* aTransform, std::string_view aName);
// Every active object of the layer, from the newest to the oldest; nothing instead of an empty list.
std::optional<std::vector<platform::SceneObject*>> FindSceneObjectsWithLayer(int aLayer);
// Climbs while the parent is on aLayer, at most 14 steps; the highest object reached.
platform::SceneObject* FindTopParentInCurrentLayer(platform::SceneObject* aObject, int aLayer);
// The transform of the first collider a ray finds straight down from aPosition + 0.025 up, at
// most 100 units, on all layers; nothing when it finds none. Colliders of aSelf and its
// descendants are passed over, so that an object is never found below itself.
platform::Transform* GetParentBelow(platform::Vector3 aPosition,
                                    const platform::SceneObject* aSelf = nullptr);

// "m:ss" of whole seconds; 600 seconds or more read "9:59", negative times "0:00".
std::string ConvertTimeToStringMSS(float aSeconds);
// The same for a time in milliseconds.
std::string ConvertTimeToStringMSS(int aMilliseconds);
// The decimal digits with aSeparator every three digits from the right; the sign stays in front
// ("-123,456").
std::string AddSeparatorInInt(int aValue, std::string_view aSeparator);

float StandardSCurve(float aX);
float StandardSCurveInverseY(float aX);
float StandardParabole(float aX);
float StandardParaboleInverseY(float aX);

// Ends when aSeconds of game time have passed or when the space key is released, checked once
// per frame.
platform::Sequence WaitForSecondsSkippable(float aSeconds);

// The registered kind of that name (components and classes created from names), or nothing.
const platform::TypeRegistry::Kind* GetType(std::string_view aName);

// Fades and medals are handled by the interface and the medals manager; these only log.
void Fade(std::string_view aPreset);
void Medal(int aNumber);

}  // namespace GenericFunctionsScript
