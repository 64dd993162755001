/*
 * Turns a held button into lift. Update reads the input once a frame into jetpackOn, FixedUpdate
 * turns that wish into climb speed, and jetpackState remembers the last physics step so that the
 * sounds start and stop only on a change. Initialize has to run first: without a hero reference no
 * thrust is given.
 */
#include "characters/Jetpack.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "characters/Tolvek.h"
#include "data/Data.h"
#include "game/Scripts.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/render/ParticleSystem.h"
#include "services/Loader.h"

using platform::SceneObject;

namespace {

AudioManager* Audio() { return Scripts::audioManager.get(); }

}  // namespace

void Jetpack::Initialize() {
    Tolvek* hero = Scripts::tolvek.Get();
    tolvek = hero;
    if (hero == nullptr) {
        platform::Log::Warning("[Jetpack] There is no hero to wear the jetpack.");
        return;
    }
    SceneObject* bone = hero->spine.Get();
    // A hero without the bone wears the pack on his root object.
    if (bone == nullptr) bone = &hero->sceneObject();
    if (SceneObject* pack = Loader::LoadSceneObject("Effects/Jetpack_Prefab")) {
        pack->transform().SetParent(&bone->transform(), false);
        pack->transform().SetLocalScale({0.6f, 0.6f, 0.6f});
        pack->transform().SetLocalPosition({-0.029f, 0.017f, 0.0f});
        pack->transform().SetLocalEulerAngles({0.0f, 0.0f, 89.77f});
        jetpack = *pack;
    }
    SetEmission(false);
    animator = hero->animator;
}

void Jetpack::SetEmission(bool anOn) {
    SceneObject* pack = jetpack.Get();
    if (pack == nullptr) return;
    for (platform::ParticleSystem* particles : pack->GetComponentsInChildren<platform::ParticleSystem>(true))
        particles->SetEmissionEnabled(anOn);
}

void Jetpack::Update() {
    if (platform::Animator* anim = animator.Get()) anim->SetApplyRootMotion(false);
    const Tolvek* hero = tolvek.Get();
    jetpackOn = !Data::pause && hero != nullptr && hero->allowInput && !hero->isDead() &&
                platform::Input::GetButton("Jump");
}

void Jetpack::Cut() {
    SetEmission(false);
    if (AudioManager* audio = Audio()) {
        audio->StopSFX("JetPackThrust");
        audio->PlaySFX("Effects/JetPackOff");
    }
    jetpackState = false;
}

void Jetpack::FixedUpdate() {
    Tolvek* hero = tolvek.Get();
    platform::CharacterMotor* walker = hero ? hero->motor.Get() : nullptr;
    // Cut runs only in the first step without thrust, so the cut-off sound plays once.
    if (!jetpackOn || walker == nullptr) {
        if (jetpackState) Cut();
        return;
    }
    if (!jetpackState) {
        if (AudioManager* audio = Audio()) {
            audio->PlaySFX("Effects/JetPackThrust", 1.0f, -1);
            audio->PlaySFX("Effects/JetPackIgnition");
        }
        jetpackState = true;
    }
    // Cleared on every step of thrust, so that the motor treats him as airborne.
    walker->grounded = false;
    // A fall is slowed before he climbs: -10 becomes -7, then -4. Near the top, 14 + 3 = 17 is cut
    // to 15.
    walker->velocity.y = std::min(walker->velocity.y + kClimbStep, kMaxClimb);
    SetEmission(true);
}

void Jetpack::OnDisable() {
    // The hero gets into a vehicle or is gone: the thrust stops with him.
    jetpackOn = false;
    if (jetpackState) Cut();
}
