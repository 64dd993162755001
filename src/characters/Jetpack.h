#pragma once
// The jetpack the shop sells ("ShopItem1"): while the player holds "Jump" (and the hero takes
// input) it lifts him. Each physics step of thrust takes him off the ground and adds 3 to his
// climb, up to 15 units a second however long it is held; let go, he falls and lands as after a
// jump. The pack's model sits on the hero's neck bone, its thrust particles and the thrust sound
// run while it lifts; the ignition and cut-off sounds mark the changes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {
class Animator;
}
class Tolvek;

class Jetpack : public platform::Component {
public:
    static constexpr float kClimbStep = 3.0f;  // added each physics step
    static constexpr float kMaxClimb = 15.0f;

    platform::Ref<Tolvek> tolvek;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::SceneObject> jetpack;  // the model
    bool jetpackOn = false;                        // thrust wanted this frame
    bool jetpackState = false;                     // thrust in the last physics step

    // Takes the scene's hero, puts the model "Effects/Jetpack_Prefab" on his neck bone (emission off)
    // and takes his animator. The shop's jetpack item adds the component and calls this.
    void Initialize();

private:
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void SetEmission(bool anOn);
    void Cut();
};
