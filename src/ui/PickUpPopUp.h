#pragma once
// What a pick-up pop-up of the HUD says and how it looks: the header and description texts, their
// colours, the icon, the sound and which HUD element it animates. The pop-up only shows: the
// score, the cash, the hidden package and the medals of a pick-up or an award are counted by the
// pick-ups and the mission before it is shown.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Vector.h"

class PickUpData;

namespace hud {

enum class PopUpKind {
    Other,  // names without an entry (the skins): the record's texts, no colours, no animation
    Score,
    Health,
    Cash,
    Silver,
    Gold,
    Ruby,
    Diamond,
    Weapon,
    Explosive,
    Gadget,
    GadgetBonus,
    HiddenPackage,
    ColdOne,
    OneKill,
    DoubleKill,
    TripleKill,
    MultiKill,
    UltraKill,
    GodLikeKill,
};

// The kind of a pop-up name ("CashBig" -> Cash); the table is built on first use.
PopUpKind PopUpKindOf(std::string_view aName);

// The HUD element a pop-up animates.
enum class PopUpAnimation { None, Score, Health, Cash, Weapon, Explosive };

struct PopUpContent {
    std::string header;
    std::string description;
    std::string icon = "None";   // an interface-atlas sprite, or "None"
    std::string sound = "None";  // the record's sound, or "None"
    platform::Color headerColor = platform::Color::White();
    platform::Color headerOutline{1.0f, 1.0f, 1.0f, 0.0f};
    platform::Color descriptionColor = platform::Color::White();
    platform::Color descriptionOutline{1.0f, 1.0f, 1.0f, 0.0f};
    bool show = true;  // "OneKill" shows nothing
    PopUpAnimation animation = PopUpAnimation::None;
    bool showExplosive = false;  // an explosive pick-up brings the explosive panel back
};

// The pop-up of aName with its "PickUps" record aRecord. aScore is what a "Score" pop-up shows;
// aCash the cash a cash or jewel pick-up paid (its value times the cash multiplier).
PopUpContent ComposePopUp(std::string_view aName, std::int32_t aScore, const PickUpData& aRecord,
                          std::int32_t aCash);

}  // namespace hud
