// The HUD's kill-streak count, hit indicator, touch-stick layouts and rope button.
#include "ui/GamePanel.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "characters/RopeRaycast.h"
#include "characters/Tolvek.h"
#include "characters/WeaponManager.h"
#include "data/Data.h"
#include "data/DataError.h"
#include "data/GameData.h"
#include "economy/MedalsManager.h"
#include "economy/PickUpData.h"
#include "economy/PickUpManager.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "missions/KillStreak.h"
#include "missions/MissionManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AtlasManager.h"
#include "services/GenericFunctionsScript.h"
#include "tweens/ValueTweens.h"
#include "ui/GamePanelParts.h"
#include "ui/HudRules.h"
#include "ui/Minimap.h"
#include "ui/PanelParts.h"

using platform::Log;
using platform::SceneObject;

using namespace hud;

// ---------------------------------------------------------------------------------------------
// The kill streak, the hit indicator and the touch layouts

void GamePanel::ShowKillStreak(int aCount) {
    // A call while the streak is already on screen leaves the object as it is, since Show acts
    // only on a change, so a growing streak just gets new text, as in "x4", and both tweens from
    // their start.
    killStreakAmount = aCount;
    Show(killStreak, true);
    SetText(killStreakText, "x" + std::to_string(aCount));
    Restart(killStreakTweenScale);
    Restart(killStreakTweenAlpha);
}

// Takes 1 to 3 for a single flash, -1 for the low-health loop and 0 to stop. While the loop runs,
// a hit adds only its sound and a second -1 changes nothing, so damage at low health does not cut
// the loop short. Otherwise the running flash is stopped and a new one takes its place.
void GamePanel::ActivateHit(int anAmount) {
    hitAmount = anAmount;
    const bool looping = hitLooping && pHitSequence.IsRunning();
    if (anAmount == 0 || !looping) {
        StopSequence(pHitSequence);
        pHitSequence = {};
        // A sequence stopped halfway never reaches its own clean-up, so the image is switched off
        // and hitLooping cleared here.
        if (platform::Image* image = hitImage.Get()) image->SetEnabled(false);
        hitLooping = false;
    }
    if (anAmount >= 1) PlaySound("Interface/Hit");
    // While the panel is inactive in the scene no sequence starts, though a hit of 1 or more has
    // still played its sound.
    if (anAmount != 0 && !looping && sceneObject().activeInHierarchy())
        pHitSequence = StartSequence(HitSequence(anAmount));
}

// The amount picks the first sprite, and each run ends on Hit3. An amount of 3 shows Hit1, Hit2
// and Hit3, while 1 starts at 4 - 1 = 3 and shows Hit3 alone. Each sprite stays for 0.25 seconds,
// followed by 0.25 seconds with the image off.
platform::Sequence GamePanel::HitSequence(int anAmount) {
    if (anAmount == -1) {
        hitLooping = true;
        // Not endless: a round takes 3 * 0.25 + 0.25 = 1 second, so 9999 rounds last about 2.8
        // hours unless ActivateHit(0) stops them first.
        hitTimes = 9999;
        anAmount = 3;
    } else {
        hitLooping = false;
        hitTimes = 1;
        anAmount = std::clamp(anAmount, 1, 3);
    }
    for (int round = 0; round < hitTimes; ++round) {
        if (platform::Image* image = hitImage.Get()) image->SetEnabled(true);
        for (int frame = 4 - anAmount; frame <= 3; ++frame) {
            SetSprite(hitImage, tolvek2InterfaceAtlas, "Hit" + std::to_string(frame), false);
            co_await platform::WaitSeconds(0.25f);
        }
        if (platform::Image* image = hitImage.Get()) image->SetEnabled(false);
        co_await platform::WaitSeconds(0.25f);
    }
    hitLooping = false;
    Log::Info("HitSequence ended!");
}

// Normal puts back both sticks and the layout. Car and Plane hide the right stick and leave the
// left one and the layout as they were.
void GamePanel::UpdateJoystickSet(JoystickSets aSet) {
    joystickSet = aSet;
    switch (aSet) {
        case JoystickSets::Normal:
            SetJoystick(Joysticks::Left, true);
            SetJoystick(Joysticks::Right, true);
            SetJoystickLayout(JoystickLayout::Normal);
            break;
        case JoystickSets::Car:
        case JoystickSets::Plane: SetJoystick(Joysticks::Right, false); break;
        case JoystickSets::Turret:
            SetJoystick(Joysticks::Left, false);
            // Flipped moves the right stick, the one not hidden here, to the left corner.
            SetJoystickLayout(JoystickLayout::Flipped);
            break;
    }
}

void GamePanel::SetJoystick(Joysticks aJoystick, bool aState) {
    Show(aJoystick == Joysticks::Left ? joystickLeft : joystickRight, aState);
}

void GamePanel::SetJoystickLayout(JoystickLayout aLayout) {
    joystickLayout = aLayout;
    const auto place = [](const ObjectRef& aStick, bool aLeftCorner) {
        SceneObject* stick = aStick.Get();
        auto* rect = stick ? stick->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) return;
        const platform::Vector2 at = rect->anchoredPosition();
        const platform::Vector2 corner{aLeftCorner ? 0.0f : 1.0f, 0.0f};
        rect->SetAnchors(corner, corner);
        // The sign of x follows the corner, so a stick at x = 120 goes to -120 from the right edge
        // and back to 120 from the left. Because fabs drops the old sign, applying the same layout
        // twice gives the same place.
        rect->SetAnchoredPosition({aLeftCorner ? std::fabs(at.x) : -std::fabs(at.x), at.y});
        // The stick's knob goes back to the centre of its new place.
        if (platform::TouchControls* touch = platform::Input::touchControls())
            if (const auto* found = touch->FindJoystick(stick->name()))
                touch->MoveJoystick(stick->name(), found->center);
    };
    const bool normal = aLayout == JoystickLayout::Normal;
    place(joystickLeft, normal);
    place(joystickRight, !normal);
}

void GamePanel::ShootTheRope() {
    // The hero's rope (the first one made); a hero without one: the button does nothing.
    RopeRaycast* rope = RopeRaycast::instance.Get();
    if (!rope) {
        Log::Info("[GamePanel] The hero has no rope to shoot.");
        return;
    }
    rope->ShootTheRope();
}
