#pragma once
// AnimatorController: what an Animator plays, read from a controller document
// (Animations/<path>.json, written by the model kit; the format is in docs/content.md):
// parameters, layers of states with transitions, the clips the states play, and the bones the
// clips move. Shared by every animator that names the same document; never changed once read.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Vector.h"

namespace platform {

class JsonValue;

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // a Float's value; a Bool or Trigger is set when non-zero
};

struct AnimatorCondition {
    enum class Test { True, False, Trigger, Greater, Less, Between };
    int parameter = -1;
    Test test = Test::True;
    float a = 0.0f;
    float b = 0.0f;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state (never to the state already playing)
    int to = -1;
    std::vector<AnimatorCondition> when;  // all must hold
    float exitTime = -1.0f;               // normalised time from which it may be taken; < 0: any time
    float duration = 0.15f;               // cross-fade, seconds
};

struct BlendMotion {
    int clip = -1;
    Vector2 at;  // the point in the blend parameters' plane where this clip plays alone
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // -1 with no motions: an empty state (the layer lets what is below show)
    float speed = 1.0f;
    // False: transitions from "Any" do not leave it (a death stays a death); its own still do.
    bool interruptible = true;
    // A 2D blend over two Float parameters (clip is -1 then).
    int blendX = -1;
    int blendY = -1;
    std::vector<BlendMotion> motions;
    bool IsBlend() const { return !motions.empty(); }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    bool masked = false;
    std::vector<bool> mask;  // by bone: the layer writes only these bones (when masked)
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
};

// A malformed controller document: the message names the document and the place in it.
class AnimatorControllerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AnimatorController {
public:
    std::string path;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationClip> clips;
    std::vector<std::string> bones;  // every bone a clip or mask names
    int rootBone = -1;               // the bone whose motion is root motion; -1: none

    int FindParameter(std::string_view aName) const;
    int FindState(int aLayer, std::string_view aName) const;
    int FindClip(std::string_view aName) const;

    // Reads a controller document; throws AnimatorControllerError naming aDocument.
    static std::shared_ptr<const AnimatorController> Parse(const JsonValue& aDocument,
                                                           const std::string& aName);
    // The controller at resource path "Animations/" + aPath (read once, then shared). A missing
    // document is logged as a warning, a malformed one as an error (the program quits with
    // status 1, as for other broken content); both give nothing.
    static std::shared_ptr<const AnimatorController> Load(std::string_view aPath);
    static void ClearCache();
};

}  // namespace platform
