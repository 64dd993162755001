/*
 * Plays an AnimatorController on the objects below its own: each Evaluate moves the layers' states
 * on, checks transitions, mixes the poses and writes them to the bones. Each layer holds a current
 * state and, during a fade, the previous one; their times are normalised, 1 being one full length.
 * Bind must match bones to objects before any pose is written, and runs on first need. Events and
 * root travel are gathered while states advance; events go out last, when the pose stands and the
 * layers are no longer being walked.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// A local static is made at first use, so it exists whenever an animator is enabled, whatever the
// order of static initialisation.
std::vector<Ref<Animator>>& LiveList() {
    static std::vector<Ref<Animator>> live;
    return live;
}

// At most this many passes of a looping clip raise events in one evaluation (a huge step over a
// short clip would otherwise raise hundreds).
constexpr int kMaxPasses = 8;

// Rounds down, so negative values wrap too: -0.25 gives 0.75.
float Fraction(float aValue) { return aValue - std::floor(aValue); }

// The clip time of a normalised state time.
float ClipTime(const AnimationClip& aClip, float aTime) {
    // A looping clip of 2 s at state time 2.25 is at 0.5 s; one that does not loop stays at its
    // end, 2 s. At exactly 1 a looping clip is back at 0.
    if (aClip.loop) return Fraction(aTime) * aClip.length;
    return std::clamp(aTime, 0.0f, 1.0f) * aClip.length;
}

}  // namespace

// An empty path takes the controller away.
void Animator::SetControllerPath(std::string aPath) {
    pControllerPath = std::move(aPath);
    SetController(pControllerPath.empty() ? nullptr : AnimatorController::Load(pControllerPath));
}

// Old layers and parameters are dropped before the null check, so without a controller
// layerCount-based calls find nothing to work on. Layers and parameters have the same indices as
// the controller's own lists. Clearing pBound makes the next Evaluate match the bones of the new
// controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> aController) {
    pController = std::move(aController);
    pBound = false;
    pLayers.clear();
    pParameters.clear();
    if (!pController) return;
    pParameters.resize(pController->parameters.size());
    pLayers.resize(pController->layers.size());
    ResetLayers();
}

// Puts parameters, states and weights back to the controller's defaults, so weights given by
// SetLayerWeight are lost. The base layer gets 1 whatever its document says.
void Animator::ResetLayers() {
    for (std::size_t i = 0; i < pParameters.size(); ++i)
        pParameters[i] = pController->parameters[i].defaultValue;
    for (std::size_t l = 0; l < pLayers.size(); ++l) {
        LayerState& layer = pLayers[l];
        layer = LayerState{};
        layer.weight = l == 0 ? 1.0f : pController->layers[l].weight;
        layer.current.state = pController->layers[l].defaultState;
    }
}

void Animator::OnEnable() { LiveList().push_back(Ref<Animator>(this)); }

// Sweeps out references to animators that are gone along with this one.
void Animator::OnDisable() {
    auto& live = LiveList();
    live.erase(std::remove_if(live.begin(), live.end(),
                              [this](const Ref<Animator>& aRef) { return !aRef || aRef.Get() == this; }),
               live.end());
}

// Returns a copy: events sent during the walk may enable or disable animators, which changes the
// list itself.
std::vector<Ref<Animator>> Animator::Live() { return LiveList(); }

// -1 stands for an unknown name as well as for no controller. The setters then do nothing and the
// getters give false or 0, without a message.
int Animator::ParameterIndex(std::string_view aName) const {
    return pController ? pController->FindParameter(aName) : -1;
}

// Bools and triggers share the float list with numbers, as 1 and 0.
void Animator::SetBool(std::string_view aName, bool aValue) {
    const int i = ParameterIndex(aName);
    if (i >= 0) pParameters[static_cast<std::size_t>(i)] = aValue ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view aName) const {
    const int i = ParameterIndex(aName);
    return i >= 0 && pParameters[static_cast<std::size_t>(i)] != 0.0f;
}
void Animator::SetFloat(std::string_view aName, float aValue) {
    const int i = ParameterIndex(aName);
    // Infinite and NaN values are refused, and the old value stays.
    if (i >= 0 && std::isfinite(aValue)) pParameters[static_cast<std::size_t>(i)] = aValue;
}
float Animator::GetFloat(std::string_view aName) const {
    const int i = ParameterIndex(aName);
    return i >= 0 ? pParameters[static_cast<std::size_t>(i)] : 0.0f;
}
// A trigger is a bool that CheckTransitions clears when a transition using it is taken; until then
// it stays set.
void Animator::SetTrigger(std::string_view aName) { SetBool(aName, true); }
void Animator::ResetTrigger(std::string_view aName) { SetBool(aName, false); }
bool Animator::HasParameter(std::string_view aName) const { return ParameterIndex(aName) >= 0; }

// Remembers each text for this animator, so a call repeated every frame is logged once.
void Animator::WarnOnce(const std::string& aWhat) {
    if (std::find(pWarned.begin(), pWarned.end(), aWhat) != pWarned.end()) return;
    pWarned.push_back(aWhat);
    Log::Warning("[Animator] " + (isAttached() ? sceneObject().name() + ": " : std::string()) + aWhat);
}

// Cuts to the state without a fade. A negative layer searches all layers and plays in the first
// that has the state; otherwise only the given layer is tried. The start time is normalised, so
// 0.5 begins halfway, and negative times become 0.
void Animator::Play(std::string_view aState, int aLayer, float aNormalizedTime) {
    if (!pController) return;
    for (int l = aLayer < 0 ? 0 : aLayer; l < layerCount(); ++l) {
        const int state = pController->FindState(l, aState);
        if (state >= 0) {
            Enter(pLayers[static_cast<std::size_t>(l)], state, 0.0f, std::max(aNormalizedTime, 0.0f));
            return;
        }
        if (aLayer >= 0) break;
    }
    WarnOnce("no state \"" + std::string(aState) + "\"" +
             (aLayer >= 0 ? " in layer " + std::to_string(aLayer) : std::string()) + " to play.");
}

// Chooses the layer as Play does, but starts the state at 0 and keeps the old one going beside it
// for aSeconds. With 0 seconds or less it is a plain cut.
void Animator::CrossFade(std::string_view aState, float aSeconds, int aLayer) {
    if (!pController) return;
    for (int l = aLayer < 0 ? 0 : aLayer; l < layerCount(); ++l) {
        const int state = pController->FindState(l, aState);
        if (state >= 0) {
            Enter(pLayers[static_cast<std::size_t>(l)], state, std::max(aSeconds, 0.0f), 0.0f);
            return;
        }
        if (aLayer >= 0) break;
    }
    WarnOnce("no state \"" + std::string(aState) + "\" to fade into.");
}

void Animator::RestartCurrentState(int aLayer) {
    if (aLayer < 0 || aLayer >= layerCount()) return;
    LayerState& layer = pLayers[static_cast<std::size_t>(aLayer)];
    // Entering without a fade also ends a fade in progress, and events at time 0 are raised again.
    Enter(layer, layer.current.state, 0.0f, 0.0f);
}

float Animator::GetLayerWeight(int aLayer) const {
    return aLayer >= 0 && aLayer < layerCount() ? pLayers[static_cast<std::size_t>(aLayer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int aLayer, float aWeight) {
    if (aLayer <= 0 || aLayer >= layerCount() || !std::isfinite(aWeight)) return;  // the base layer is whole
    pLayers[static_cast<std::size_t>(aLayer)].weight = std::clamp(aWeight, 0.0f, 1.0f);
}

// The view points into the controller, so it must not be kept beyond a change of controller.
std::string_view Animator::currentStateName(int aLayer) const {
    if (aLayer < 0 || aLayer >= layerCount()) return {};
    const int state = pLayers[static_cast<std::size_t>(aLayer)].current.state;
    return pController->layers[static_cast<std::size_t>(aLayer)].states[static_cast<std::size_t>(state)].name;
}

float Animator::normalizedTime(int aLayer) const {
    return aLayer >= 0 && aLayer < layerCount() ? pLayers[static_cast<std::size_t>(aLayer)].current.time
                                                : 0.0f;
}

// A previous state exists only while a fade runs.
bool Animator::IsInTransition(int aLayer) const {
    return aLayer >= 0 && aLayer < layerCount() &&
           pLayers[static_cast<std::size_t>(aLayer)].previous.state >= 0;
}

// Binds first, because the marks live in pBones and Bind would wipe marks set earlier. A Rebind or
// a new controller clears them for the same reason.
void Animator::SetBoneExcluded(const SceneObject& aBone, bool aExcluded) {
    if (!pBound) Bind();
    for (Bone& bone : pBones)
        if (bone.object.Get() == &aBone) bone.excluded = aExcluded;
}

// Parameters and states return to their defaults at once; the bones are matched again on the next
// Evaluate. That match takes the bones' placements at that moment as the new rest pose.
void Animator::Rebind() {
    pBound = false;
    if (pController) ResetLayers();
}

// Matches the controller's bone names to objects in the subtree and records their present local
// placements as the rest pose. pBones keeps the controller's bone order, which tracks and masks
// index.
void Animator::Bind() {
    pBound = true;
    pBones.clear();
    if (!pController || !isAttached()) return;
    const std::size_t count = pController->bones.size();
    std::unordered_map<std::string_view, SceneObject*> byName;
    // When two objects share a name, emplace keeps the first one met.
    for (SceneObject* object : sceneObject().Subtree()) byName.emplace(object->name(), object);
    pBones.resize(count);
    for (std::size_t b = 0; b < count; ++b) {
        const auto found = byName.find(pController->bones[b]);
        if (found == byName.end()) {
            WarnOnce("no bone \"" + pController->bones[b] + "\"; its keys are left out.");
            // The slot stays with an empty object reference, so the later indices still fit and
            // WritePose passes it over.
            continue;
        }
        const Transform& transform = found->second->transform();
        pBones[b] = {Ref<SceneObject>(found->second), transform.localPosition(), transform.localRotation(),
                     transform.localScale(), false};
    }
    // Notes which channels have keys in at least one clip. WritePose leaves the others alone, so
    // other code may move them.
    pMovesPosition.assign(count, false);
    pMovesRotation.assign(count, false);
    pMovesScale.assign(count, false);
    for (const AnimationClip& clip : pController->clips)
        for (const AnimationClip::Track& track : clip.tracks) {
            const auto b = static_cast<std::size_t>(track.bone);
            if (!track.positions.empty()) pMovesPosition[b] = true;
            if (!track.rotations.empty()) pMovesRotation[b] = true;
            if (!track.scales.empty()) pMovesScale[b] = true;
        }
    pOutPosition.resize(count);
    pOutRotation.resize(count);
    pOutScale.resize(count);
}

// During a fade the outgoing state becomes previous; if a fade was already running, its older
// state is dropped, since a layer mixes two at most. The new state is marked fresh so that Advance
// also raises events lying exactly on its start time.
void Animator::Enter(LayerState& aLayer, int aState, float aFade, float aTime) {
    if (aFade > 0.0f && aLayer.current.state >= 0) {
        aLayer.previous = aLayer.current;
        aLayer.fade = 0.0f;
        aLayer.fadeDuration = aFade;
    } else {
        aLayer.previous = Playing{};
        aLayer.fadeDuration = 0.0f;
    }
    aLayer.current = Playing{aState, aTime, true};
}

// Seconds for one pass of the state. A blend takes its motions' lengths by weight: 1 s and 2 s at
// equal weights give 1.5 s. The fallback of 1 keeps the division in Advance away from zero.
float Animator::StateLength(const AnimatorState& aState) const {
    if (aState.clip >= 0) return pController->clips[static_cast<std::size_t>(aState.clip)].length;
    if (!aState.IsBlend()) return 1.0f;
    std::vector<float> weights;
    BlendWeights(aState, weights);
    float length = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i)
        length += weights[i] * pController->clips[static_cast<std::size_t>(aState.motions[i].clip)].length;
    return length > 0.0f ? length : 1.0f;
}

// Inverse-distance weights over the motions' points: a motion at the parameters' point plays
// alone, and the weights change smoothly between points.
void Animator::BlendWeights(const AnimatorState& aState, std::vector<float>& aWeights) const {
    const Vector2 at{pParameters[static_cast<std::size_t>(aState.blendX)],
                     pParameters[static_cast<std::size_t>(aState.blendY)]};
    aWeights.assign(aState.motions.size(), 0.0f);
    float total = 0.0f;
    for (std::size_t i = 0; i < aState.motions.size(); ++i) {
        const float dx = at.x - aState.motions[i].at.x;
        const float dy = at.y - aState.motions[i].at.y;
        const float distance2 = dx * dx + dy * dy;
        // Also avoids dividing by zero below.
        if (distance2 < 1e-8f) {
            std::fill(aWeights.begin(), aWeights.end(), 0.0f);
            aWeights[i] = 1.0f;
            return;
        }
        // The fourth power of the distance favours near motions strongly: distances 1 and 2 give 1
        // and 0.0625, or about 0.94 and 0.06 once divided by the total.
        aWeights[i] = 1.0f / (distance2 * distance2);
        total += aWeights[i];
    }
    for (float& weight : aWeights) weight /= total;
}

bool Animator::Holds(const AnimatorTransition& aTransition, const LayerState& aLayer) const {
    // A negative exit time means the transition need not wait. Otherwise it is compared with the
    // whole state time, not its fraction, so 1.5 on a looping clip waits until the middle of the
    // second pass.
    if (aTransition.exitTime >= 0.0f && aLayer.current.time < aTransition.exitTime) return false;
    // All conditions must hold; a transition without conditions depends on the exit time alone.
    for (const AnimatorCondition& condition : aTransition.when) {
        const float value = pParameters[static_cast<std::size_t>(condition.parameter)];
        using Test = AnimatorCondition::Test;
        switch (condition.test) {
            case Test::True:
            case Test::Trigger:
                if (value == 0.0f) return false;
                break;
            case Test::False:
                if (value != 0.0f) return false;
                break;
            case Test::Greater:
                if (!(value > condition.a)) return false;
                break;
            case Test::Less:
                if (!(value < condition.a)) return false;
                break;
            case Test::Between:
                if (value < condition.a || value > condition.b) return false;
                break;
        }
    }
    return true;
}

// Takes the first transition in list order that holds, and at most one per call. A negative from
// means any state; such a transition is barred while the state is not interruptible and does not
// re-enter the state already playing.
void Animator::CheckTransitions(int aLayer) {
    LayerState& layer = pLayers[static_cast<std::size_t>(aLayer)];
    const AnimatorLayer& source = pController->layers[static_cast<std::size_t>(aLayer)];
    const bool interruptible = source.states[static_cast<std::size_t>(layer.current.state)].interruptible;
    for (const AnimatorTransition& transition : source.transitions) {
        if (transition.from < 0 && !interruptible) continue;
        if (transition.from >= 0 ? transition.from != layer.current.state
                                 : transition.to == layer.current.state)
            continue;
        if (!Holds(transition, layer)) continue;
        for (const AnimatorCondition& condition : transition.when) {
            const AnimatorParameter& parameter =
                pController->parameters[static_cast<std::size_t>(condition.parameter)];
            // Only the triggers of the transition taken are used up. Those of transitions that did
            // not hold remain set for a later frame.
            if (parameter.type == AnimatorParameterType::Trigger)
                pParameters[static_cast<std::size_t>(condition.parameter)] = 0.0f;
        }
        Enter(layer, transition.to, transition.duration, 0.0f);
        return;
    }
}

// Moves a playing state on; collects the events it passes (each once per pass of its time, also
// across the wrap of a loop) and the root bone's travel.
void Animator::Advance(const AnimatorLayer& aLayer, Playing& aPlaying, float aDeltaTime, float aWeight,
                       bool aEvents) {
    const AnimatorState& state = aLayer.states[static_cast<std::size_t>(aPlaying.state)];
    const float from = aPlaying.time;
    const bool fresh = aPlaying.fresh;
    aPlaying.fresh = false;
    // A state with no motion keeps its time and has no events or travel.
    if (state.clip < 0 && !state.IsBlend()) return;
    // A step of 0.5 s at speed 1 in a state 2 s long moves the time on by 0.25.
    const float to = from + aDeltaTime * state.speed * pSpeed / StateLength(state);
    aPlaying.time = to;

    // The clip whose events and root travel count: the clip, or the blend's heaviest motion
    // (the root travel takes every motion by its weight).
    pWeights.clear();
    // pWeights is shared with SampleState. It was cleared because the travel loop at the end runs
    // over it, and a plain clip state must not see weights left by a blend.
    int eventClip = state.clip;
    if (state.IsBlend()) {
        BlendWeights(state, pWeights);
        eventClip = state
                        .motions[static_cast<std::size_t>(std::max_element(pWeights.begin(), pWeights.end()) -
                                                          pWeights.begin())]
                        .clip;
    }
    // Splits the step wherever a loop wraps. From 0.75 to 2.25 in a looping clip of 2 s the
    // segments are 1.5 to 2, 0 to 2 and 0 to 0.5.
    const auto passes = [&](const AnimationClip& aClip, auto aVisit) {
        // aVisit(start, end, startIncluded) over clip-time segments of this step.
        if (!aClip.loop) {
            const float start = ClipTime(aClip, from), end = ClipTime(aClip, to);
            // Once a clip that does not loop has reached its end, start equals end and nothing
            // more is visited.
            if (end > start || fresh) aVisit(start, end, fresh);
            return;
        }
        const float first = std::floor(from), last = std::floor(to);
        const int count = std::min(static_cast<int>(last - first), kMaxPasses);
        for (int k = 0; k <= count; ++k) {
            const bool isFirst = k == 0, isLast = k == count;
            const float start = isFirst ? Fraction(from) * aClip.length : 0.0f;
            const float end = isLast ? Fraction(to) * aClip.length : aClip.length;
            // A pass after a wrap includes its start, so an event at 0 is raised in each new pass.
            // The first segment leaves its start out unless the state is fresh, because the step
            // before included it as its end.
            aVisit(start, end, isFirst ? fresh : true);
        }
    };
    if (aEvents && eventClip >= 0) {
        const AnimationClip& clip = pController->clips[static_cast<std::size_t>(eventClip)];
        passes(clip, [&](float aStart, float aEnd, bool aIncluded) {
            for (const AnimationEvent& event : clip.events) {
                float at = event.time;
                // In a loop the end and the start are the same moment, so an event on the end is
                // raised at the start of the next pass.
                if (clip.loop && at >= clip.length) at = 0.0f;
                const bool after = aIncluded ? at >= aStart : at > aStart;
                const bool before = clip.loop && aEnd >= clip.length ? at < clip.length : at <= aEnd;
                if (after && before) pEvents.push_back({&event});
            }
        });
    }
    if (pApplyRootMotion && pController->rootBone >= 0 && aWeight > 0.0f) {
        const auto travel = [&](int aClip, float aShare) {
            const AnimationClip& clip = pController->clips[static_cast<std::size_t>(aClip)];
            // Measured per segment, so the root's jump from the end of a loop back to its start
            // does not count as travel.
            passes(clip, [&](float aStart, float aEnd, bool) {
                Vector3 a, b;
                if (clip.SamplePosition(pController->rootBone, aStart, a) &&
                    clip.SamplePosition(pController->rootBone, aEnd, b))
                    pRootTravel = pRootTravel + (b - a) * (aShare * aWeight);
            });
        };
        if (state.clip >= 0) travel(state.clip, 1.0f);
        for (std::size_t i = 0; i < pWeights.size(); ++i) travel(state.motions[i].clip, pWeights[i]);
    }
}

// Samples the motions of a blend at the same normalised time, which keeps clips of different
// lengths in step with each other.
void Animator::SampleState(const AnimatorState& aState, float aTime, float aWeight) {
    if (aWeight <= 0.0f) return;
    if (aState.clip >= 0) {
        const AnimationClip& clip = pController->clips[static_cast<std::size_t>(aState.clip)];
        clip.Sample(ClipTime(clip, aTime), aWeight, pPose);
        return;
    }
    if (!aState.IsBlend()) return;
    BlendWeights(aState, pWeights);
    for (std::size_t i = 0; i < pWeights.size(); ++i) {
        const AnimationClip& clip = pController->clips[static_cast<std::size_t>(aState.motions[i].clip)];
        clip.Sample(ClipTime(clip, aTime), aWeight * pWeights[i], pPose);
    }
}

// Negative steps count as 0. Each layer is advanced, checked for transitions, sampled and laid
// over the result of the layers below, starting from the rest pose.
void Animator::Evaluate(float aDeltaTime) {
    if (!pController || !isAttached()) return;
    if (!pBound) Bind();
    const float step = std::max(aDeltaTime, 0.0f);
    pEvents.clear();
    pRootTravel = {};
    pDeltaPosition = {};
    const std::size_t bones = pBones.size();
    for (std::size_t b = 0; b < bones; ++b) {
        pOutPosition[b] = pBones[b].restPosition;
        pOutRotation[b] = pBones[b].restRotation;
        pOutScale[b] = pBones[b].restScale;
    }
    for (std::size_t l = 0; l < pLayers.size(); ++l) {
        LayerState& layer = pLayers[l];
        const AnimatorLayer& source = pController->layers[l];
        const float weight = l == 0 ? 1.0f : layer.weight;
        float share = 1.0f;  // of the state faded into
        if (layer.previous.state >= 0) {
            layer.fade += step;
            // With a fade of 0.2 s, 0.05 s in, the new state has a share of 0.25 and the old one
            // 0.75.
            share = layer.fadeDuration > 0.0f ? std::min(layer.fade / layer.fadeDuration, 1.0f) : 1.0f;
            Advance(source, layer.previous, step, weight * (1.0f - share), true);
            // Dropped only after its last Advance, so events in the final step of the fade are
            // still raised.
            if (share >= 1.0f) layer.previous = Playing{};
        }
        Advance(source, layer.current, step, weight * share, true);
        const int before = layer.current.state;
        CheckTransitions(static_cast<int>(l));
        // Advance has just cleared the mark, so a fresh state here was entered by
        // CheckTransitions, even if it is the same state again.
        if (layer.current.state != before || layer.current.fresh) {
            // A new state starts now: its first pass begins with this frame's pose.
            share = layer.previous.state >= 0 ? 0.0f : 1.0f;
        }
        // The pose holds one layer at a time; its states are mixed by share, and the layer's
        // weight comes in only at BlendInto.
        pPose.Reset(bones);
        if (layer.previous.state >= 0)
            SampleState(source.states[static_cast<std::size_t>(layer.previous.state)], layer.previous.time,
                        1.0f - share);
        SampleState(source.states[static_cast<std::size_t>(layer.current.state)], layer.current.time, share);
        // A layer without weight adds nothing to the pose, but its time, transitions and events
        // have gone on as usual.
        if (weight <= 0.0f) continue;
        for (std::size_t b = 0; b < bones; ++b) {
            if (source.masked && !source.mask[b]) continue;
            pPose.BlendInto(static_cast<int>(b), weight, pOutPosition[b], pOutRotation[b], pOutScale[b]);
        }
    }
    WritePose();
    DeliverEvents();
}

// Writes a channel only if some clip has keys for it and its value has changed. Excluded bones,
// and those whose object is gone, are skipped.
void Animator::WritePose() {
    const int root = pController->rootBone;
    for (std::size_t b = 0; b < pBones.size(); ++b) {
        Bone& bone = pBones[b];
        SceneObject* object = bone.object.Get();
        if (!object || bone.excluded) continue;
        Transform& transform = object->transform();
        Vector3 position = pOutPosition[b];
        if (pApplyRootMotion && static_cast<int>(b) == root) {
            // The travel goes to the object; the bone keeps its rest place across the ground.
            position.x = bone.restPosition.x;
            position.z = bone.restPosition.z;
        }
        if (pMovesPosition[b] && !(transform.localPosition() == position))
            transform.SetLocalPosition(position);
        if (pMovesRotation[b] && !(transform.localRotation() == pOutRotation[b]))
            transform.SetLocalRotation(pOutRotation[b]);
        if (pMovesScale[b] && !(transform.localScale() == pOutScale[b]))
            transform.SetLocalScale(pOutScale[b]);
    }
    if (pApplyRootMotion && root >= 0 && pBones[static_cast<std::size_t>(root)].object) {
        const Transform* parent = pBones[static_cast<std::size_t>(root)].object->transform().parent();
        // The travel was measured in the space of the root bone's parent, so it is turned into
        // world space before it moves the object. Height is removed afterwards: root motion moves
        // the object across the ground only.
        Vector3 travel = parent ? parent->TransformVector(pRootTravel) : pRootTravel;
        travel.y = 0.0f;
        if (travel.SqrMagnitude() > 0.0f) {
            Transform& self = transform();
            self.SetPosition(self.position() + travel);
            pDeltaPosition = travel;
        }
    }
}

// Runs last in Evaluate, because receivers may call Play or swap the controller, which would upset
// the loops over layers and bones.
void Animator::DeliverEvents() {
    if (pEvents.empty()) return;
    // A receiver may destroy or switch off this animator's object, so both references are tested
    // before each event and the rest are dropped.
    const Ref<Animator> self(this);
    const Ref<SceneObject> object(&sceneObject());
    // Copies: a receiver may change the controller or play states.
    const std::vector<PendingEvent> events = pEvents;
    // The pending events point into the controller's clips; holding the shared pointer keeps them
    // alive if a receiver sets another controller.
    const auto controller = pController;
    for (const PendingEvent& pending : events) {
        if (!self || !object || !object->activeInHierarchy() || object->isDestroying() ||
            self->isDestroying())
            return;
        object->SendAnimationEvent(pending.event->function, pending.event->parameter);
    }
}

}  // namespace platform
