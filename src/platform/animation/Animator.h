#pragma once
// Animator: plays a controller's clips on the bones under its object. Each frame (the frame
// loop's animation phase, after the per-frame steps, so parameters set there count in the same
// frame) every layer
//   1. moves its playing state on by the frame time (scaled by the time scale, or real time with
//      UpdateMode::UnscaledTime; time scale 0 freezes it) and collects the events it passed;
//   2. takes the first transition whose conditions hold (from the playing state, or from "Any"
//      to another state), starting a cross-fade and using up the triggers it tested;
//   3. samples its state (a clip or a 2D blend of clips) and any state it fades from.
// The layers are laid over the bones' rest placement in order, each by its weight and within
// its mask, and the bones are written through their transforms' local setters; a bone that a
// caller excluded (a ragdoll's) is left alone. Root motion, when applied, moves the object by the
// root bone's horizontal travel instead of the bone. Last, the events are sent to the object
// (SceneObject::SendAnimationEvent: every component's OnAnimationEvent), until the object is
// deactivated or being destroyed or the animator goes away.
//
// Unknown parameters, states and layers are harmless: setting reads nothing, getting reads
// false or 0, playing logs one warning per name and changes nothing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/PoseBuffer.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace platform {

class Animator final : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    // The controller document under Animations/ ("Tolvek/Tolvek_Controller"); setting it loads it.
    const std::string& controllerPath() const { return pControllerPath; }
    void SetControllerPath(std::string aPath);
    void SetController(std::shared_ptr<const AnimatorController> aController);
    const AnimatorController* controller() const { return pController.get(); }

    bool applyRootMotion() const { return pApplyRootMotion; }
    void SetApplyRootMotion(bool aApply) { pApplyRootMotion = aApply; }
    UpdateMode updateMode() const { return pUpdateMode; }
    void SetUpdateMode(UpdateMode aMode) { pUpdateMode = aMode; }
    float speed() const { return pSpeed; }
    void SetSpeed(float aSpeed) { pSpeed = aSpeed < 0.0f ? 0.0f : aSpeed; }

    void SetBool(std::string_view aName, bool aValue);
    bool GetBool(std::string_view aName) const;
    void SetFloat(std::string_view aName, float aValue);
    float GetFloat(std::string_view aName) const;
    void SetTrigger(std::string_view aName);
    void ResetTrigger(std::string_view aName);
    bool HasParameter(std::string_view aName) const;

    // Plays a state from aNormalizedTime at once (no fade); layer -1 takes the first layer that
    // has a state of that name.
    void Play(std::string_view aState, int aLayer = -1, float aNormalizedTime = 0.0f);
    // Fades into a state over aSeconds.
    void CrossFade(std::string_view aState, float aSeconds, int aLayer = -1);
    // Plays the layer's state again from its beginning (a weapon's firing clip at each shot).
    void RestartCurrentState(int aLayer);

    int layerCount() const { return static_cast<int>(pLayers.size()); }
    float GetLayerWeight(int aLayer) const;
    void SetLayerWeight(int aLayer, float aWeight);
    // The state a layer plays (the one it fades into during a cross-fade); "" when none.
    std::string_view currentStateName(int aLayer) const;
    bool IsInState(int aLayer, std::string_view aState) const { return currentStateName(aLayer) == aState; }
    // Time in the playing state: 1 is the end of its first pass (a looping state goes on past 1).
    float normalizedTime(int aLayer) const;
    bool IsInTransition(int aLayer) const;

    // The object's travel by root motion in the last evaluation (zero when not applied).
    Vector3 deltaPosition() const { return pDeltaPosition; }

    // Bones the animator leaves alone (a ragdoll's, while it is on).
    void SetBoneExcluded(const SceneObject& aBone, bool aExcluded);
    // Finds the bones again (after the skeleton changed) and returns every layer to its default
    // state and every parameter to its default value.
    void Rebind();

    // One evaluation by aDeltaTime seconds; the animation system calls it for every live animator.
    void Evaluate(float aDeltaTime);
    // Live animators (enabled, on active objects) in the order they became live.
    static std::vector<Ref<Animator>> Live();

private:
    struct Playing {
        int state = -1;
        float time = 0.0f;  // normalised
        bool fresh = true;  // nothing evaluated yet: events at the very start are due
    };
    struct LayerState {
        Playing current;
        Playing previous;  // being faded out; state -1 when no fade
        float fade = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
    };
    struct Bone {
        Ref<SceneObject> object;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale{1, 1, 1};
        bool excluded = false;
    };
    struct PendingEvent {
        const AnimationEvent* event;
    };

    void OnEnable() override;
    void OnDisable() override;

    void Bind();
    void ResetLayers();
    int ParameterIndex(std::string_view aName) const;
    bool Holds(const AnimatorTransition& aTransition, const LayerState& aLayer) const;
    void CheckTransitions(int aLayer);
    void Enter(LayerState& aLayer, int aState, float aFade, float aTime);
    float StateLength(const AnimatorState& aState) const;
    void BlendWeights(const AnimatorState& aState, std::vector<float>& aWeights) const;
    void Advance(const AnimatorLayer& aLayer, Playing& aPlaying, float aDeltaTime, float aWeight,
                 bool aEvents);
    void SampleState(const AnimatorState& aState, float aTime, float aWeight);
    void WritePose();
    void DeliverEvents();
    void WarnOnce(const std::string& aWhat);

    std::string pControllerPath;
    std::shared_ptr<const AnimatorController> pController;
    bool pApplyRootMotion = false;
    UpdateMode pUpdateMode = UpdateMode::Normal;
    float pSpeed = 1.0f;

    bool pBound = false;
    std::vector<float> pParameters;
    std::vector<LayerState> pLayers;
    std::vector<Bone> pBones;
    std::vector<bool> pMovesPosition, pMovesRotation, pMovesScale;  // by bone, over all clips
    PoseBuffer pPose;
    std::vector<Vector3> pOutPosition, pOutScale;
    std::vector<Quaternion> pOutRotation;
    std::vector<float> pWeights;
    std::vector<PendingEvent> pEvents;
    Vector3 pRootTravel;  // the root bone's local travel in this evaluation
    Vector3 pDeltaPosition;
    std::vector<std::string> pWarned;
};

}  // namespace platform
