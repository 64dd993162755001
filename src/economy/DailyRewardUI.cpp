/*
 * Fills one reward tile and colours its background. The window sets day and reward before
 * Initialize, which writes the texts and picture, and sets state before each Refresh.
 */
#include "economy/DailyRewardUI.h"

#include "economy/Reward.h"
#include "platform/ui/AssetSprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void DailyRewardUI::Wake() {
    if (pAwake) return;
    pAwake = true;
    // Done once, before Refresh first recolours the image; a later reading could take colorClaim
    // for the unclaimed colour.
    if (!imageRewardBackground) imageRewardBackground = GetComponent<platform::Image>();
    if (imageRewardBackground) colorUnclaimed = imageRewardBackground->color();
}

void DailyRewardUI::Initialize() {
    Wake();
    if (textDay) textDay->SetText("Day " + std::to_string(day));
    const Reward* prize = reward.Get();
    if (!prize) return;
    if (textReward) {
        // A reward of 100 shows "100" plus the unit, if names are shown; one below 1 shows the
        // unit alone.
        std::string text = prize->reward < 1 ? prize->unit : std::to_string(prize->reward);
        if (prize->reward >= 1 && showRewardName) text += " " + prize->unit;
        textReward->SetText(text);
    }
    if (imageReward && !prize->sprite.empty()) imageReward->SetSprite(platform::SpriteFromKey(prize->sprite));
}

void DailyRewardUI::Refresh() {
    Wake();
    if (!imageRewardBackground) return;
    imageRewardBackground->SetColor(state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed
                                                                                     : colorClaim);
}
