/*
 * Steps the held abilities once a frame: two steer the global time scale, one the hero's jump
 * height. The time powers read back the scale they set last, so Destroy must put it to 1 when they
 * are dropped.
 */
#include "characters/Power.h"

#include <algorithm>

#include "characters/Tolvek.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterMotor.h"

void Power::Initialize(platform::SceneObject& aParent) {
    type = pClassName;
    InitializeSpecific(aParent);
}

bool PowerFastMo::Update(bool aPowerOn) {
    // Held from 1, the scale goes 1.1, 1.21 and so on, and meets the limit of 3 in the twelfth
    // frame.
    const float scale = platform::Time::timeScale() * (aPowerOn ? 1.1f : 0.9f);
    platform::Time::SetTimeScale(std::clamp(scale, 1.0f, 3.0f));
    return aPowerOn;
}

void PowerFastMo::Destroy() { platform::Time::SetTimeScale(1.0f); }

bool PowerSlowMo::Update(bool aPowerOn) {
    const float scale = platform::Time::timeScale() * (aPowerOn ? 0.9f : 1.1f);
    platform::Time::SetTimeScale(std::clamp(scale, 0.3f, 1.0f));
    return aPowerOn;
}

void PowerSlowMo::Destroy() { platform::Time::SetTimeScale(1.0f); }

void PowerSuperJump::InitializeSpecific(platform::SceneObject& aParent) {
    parentScript = platform::Ref<Tolvek>(aParent.GetComponent<Tolvek>());
}

bool PowerSuperJump::Update(bool aPowerOn) {
    // The added 0.001 gets the growth going from zero.
    jumpboost = aPowerOn ? jumpboost * 1.15f + 0.001f : jumpboost * 0.9f;
    jumpboost = std::clamp(jumpboost, 0.001f, 100.0f);
    Tolvek* hero = parentScript.Get();
    platform::CharacterMotor* walker = hero ? hero->motor.Get() : nullptr;
    if (walker != nullptr) {
        // Runs after the hero has copied his own jump input to the motor, so this jump is not
        // overwritten.
        if (!aPowerOn && previousOn) walker->inputJump = true;
        walker->jumping.baseHeight = hero->characterData.jumpHeight + jumpboost;
    }
    previousOn = aPowerOn;
    return aPowerOn;
}
