/*
 * Copies world placements from one rig's objects to two bones each frame, looking up whatever
 * reference is still empty.
 */
#include "characters/HandPosition.h"

#include <string>

#include "platform/core/Log.h"
#include "services/GenericFunctionsScript.h"

using platform::SceneObject;

SceneObject* HandPosition::Look(std::string_view aName) const {
    // The model's own child wins over an object of the same name elsewhere in the scene.
    if (SceneObject* own = GenericFunctionsScript::FindChild(&sceneObject(), aName)) return own;
    return SceneObject::Find(aName);
}

void HandPosition::Start() {
    pHand.bone = Look(kHand);
    pHand.source = Look(kHandSource);
}

void HandPosition::Follow(Pair& aPair, std::string_view aBone, std::string_view aSource) {
    // Start looks up only the hand pair; the spine pair is found here, on its first frame.
    if (!aPair.bone) aPair.bone = Look(aBone);
    if (!aPair.source) aPair.source = Look(aSource);
    SceneObject* bone = aPair.bone.Get();
    SceneObject* source = aPair.source.Get();
    if (bone == nullptr || source == nullptr) return;
    if (source->IsDescendantOf(*bone)) {
        // The flag keeps a lasting wrong set-up from filling the log every frame.
        if (!aPair.warned)
            platform::Log::Warning("[HandPosition] " + std::string(aSource) + " hangs under " +
                                   std::string(aBone) + ": the bone is left where it is.");
        aPair.warned = true;
        return;
    }
    bone->transform().SetPositionAndRotation(source->transform().position(), source->transform().rotation());
}

void HandPosition::LateUpdate() {
    Follow(pHand, kHand, kHandSource);
    Follow(pSpine, kSpine, kSpineSource);
}
