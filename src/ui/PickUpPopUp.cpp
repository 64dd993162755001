/*
 * Turns a pick-up name and its record into the finished content of a pop-up. ComposePopUp fills
 * the texts and the sound first, then gets the kind from PopUpKindOf and lets a switch choose
 * colours, icon and animation. Two steps after the switch append amounts and replace the animation
 * for cash, jewels and names containing "Kill", so they have to stay behind it. Nothing is kept
 * between calls except the constant name table.
 */
#include "ui/PickUpPopUp.h"

#include <map>

#include "economy/PickUpData.h"
#include "localization/VLocalization.h"

namespace hud {

namespace {

using platform::Color;

// Colour channels run from 0 to 255 and are scaled to 0 to 1, so 51 becomes 0.2; alpha is already
// given as 0 to 1.
constexpr Color Rgb(int aR, int aG, int aB, float aA = 1.0f) {
    return {static_cast<float>(aR) / 255.0f, static_cast<float>(aG) / 255.0f, static_cast<float>(aB) / 255.0f,
            aA};
}

// The pop-ups' palette.
constexpr Color kOrange = Rgb(253, 82, 21);
constexpr Color kGreen = Rgb(0, 197, 85);
constexpr Color kBlue = Rgb(50, 100, 170);
constexpr Color kYellow = Rgb(255, 210, 84);
constexpr Color kRed = Rgb(188, 28, 28);
constexpr Color kPink = Rgb(255, 85, 213);
constexpr Color kPurple = Rgb(177, 35, 172);
constexpr Color kWhite = Color::White();
constexpr Color kBlack = Color::Black();
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color kPureRed{1.0f, 0.0f, 0.0f, 1.0f};

// The jewels are separate kinds because each has its own colours, but they share the amount and
// the animation of cash.
bool IsJewel(PopUpKind aKind) {
    return aKind == PopUpKind::Silver || aKind == PopUpKind::Gold || aKind == PopUpKind::Ruby ||
           aKind == PopUpKind::Diamond;
}

}  // namespace

// Names match exactly, including case, and several can share a kind: "AK47" and "Rpg" both give
// Weapon. The keys are views of string literals, which live as long as the program, so the static
// table can hold them without copies.
PopUpKind PopUpKindOf(std::string_view aName) {
    static const std::map<std::string_view, PopUpKind, std::less<>> kKinds = {
        {"Score", PopUpKind::Score},
        {"HealthSmall", PopUpKind::Health},
        {"HealthBig", PopUpKind::Health},
        {"CashSmall", PopUpKind::Cash},
        {"CashMedium", PopUpKind::Cash},
        {"CashBig", PopUpKind::Cash},
        {"CashBriefcase", PopUpKind::Cash},
        {"Silver", PopUpKind::Silver},
        {"Gold", PopUpKind::Gold},
        {"Ruby", PopUpKind::Ruby},
        {"Diamond", PopUpKind::Diamond},
        {"Weapon", PopUpKind::Weapon},
        {"AK47", PopUpKind::Weapon},
        {"Remington", PopUpKind::Weapon},
        {"Rpg", PopUpKind::Weapon},
        {"DesertEagle", PopUpKind::Weapon},
        {"Explosive", PopUpKind::Explosive},
        {"Gadget", PopUpKind::Gadget},
        {"Pigeon", PopUpKind::Gadget},
        {"RapidFire", PopUpKind::Gadget},
        {"TimeFreeze", PopUpKind::Gadget},
        {"CashForKills", PopUpKind::Gadget},
        {"Magnet", PopUpKind::Gadget},
        {"GadgetBonus", PopUpKind::GadgetBonus},
        {"HiddenPackage", PopUpKind::HiddenPackage},
        {"ColdOne", PopUpKind::ColdOne},
        {"OneKill", PopUpKind::OneKill},
        {"DoubleKill", PopUpKind::DoubleKill},
        {"TripleKill", PopUpKind::TripleKill},
        {"MultiKill", PopUpKind::MultiKill},
        {"UltraKill", PopUpKind::UltraKill},
        {"GodLikeKill", PopUpKind::GodLikeKill},
    };
    const auto found = kKinds.find(aName);
    // An unknown name is not an error; it falls back to Other.
    return found != kKinds.end() ? found->second : PopUpKind::Other;
}

PopUpContent ComposePopUp(std::string_view aName, std::int32_t aScore, const PickUpData& aRecord,
                          std::int32_t aCash) {
    PopUpContent popUp;
    const std::string name(aName);
    // The name becomes part of the text key: "CashBig" looks up "PickUpCashBigHeaderText" and
    // "PickUpCashBigDescriptionText".
    popUp.header = VLocalization::Get("PickUp" + name + "HeaderText");
    popUp.description = VLocalization::Get("PickUp" + name + "DescriptionText");
    // A record without a sound keeps the default "None".
    if (!aRecord.sound.empty()) popUp.sound = aRecord.sound;
    const std::string value = std::to_string(aRecord.value);
    // Sets the header only; the description keeps its default white with a fully transparent
    // outline unless a case changes it.
    const auto colours = [&popUp](Color aHeader, Color aHeaderOutline) {
        popUp.headerColor = aHeader;
        popUp.headerOutline = aHeaderOutline;
    };
    // The streak awards also name an icon, which the other kinds leave at "None".
    const auto streak = [&](Color aHeader, Color aHeaderOutline, std::string_view anIcon) {
        colours(aHeader, aHeaderOutline);
        popUp.descriptionColor = kWhite;
        popUp.icon = std::string(anIcon);
    };
    const PopUpKind kind = PopUpKindOf(aName);
    switch (kind) {
        case PopUpKind::Score:
            // A score pop-up drops both looked-up texts: the header stays empty and the
            // description is just the number, so an aScore of 250 shows "+250".
            popUp.header.clear();
            popUp.description = "+" + std::to_string(aScore);
            popUp.animation = PopUpAnimation::Score;
            break;
        case PopUpKind::Health:
            colours(kRed, kBlack);
            popUp.animation = PopUpAnimation::Health;
            break;
        case PopUpKind::Cash: colours(kGreen, kBlack); break;
        case PopUpKind::Silver: colours(kGrey, kWhite); break;
        case PopUpKind::Gold: colours(kYellow, kWhite); break;
        case PopUpKind::Ruby: colours(kPureRed, kRed); break;
        case PopUpKind::Diamond: colours(kBlue, kWhite); break;
        case PopUpKind::Weapon:
            colours(kBlue, kWhite);
            popUp.animation = PopUpAnimation::Weapon;
            break;
        case PopUpKind::Explosive:
            colours(kRed, kBlack);
            popUp.animation = PopUpAnimation::Explosive;
            popUp.showExplosive = true;
            break;
        case PopUpKind::Gadget: colours(kOrange, kYellow); break;
        case PopUpKind::GadgetBonus:
            colours(kOrange, kYellow);
            // The value is added here because "GadgetBonus" doesn't contain "Kill" and the last
            // step passes it by. A value of 5 appends " +5".
            popUp.description += " +" + value;
            popUp.animation = PopUpAnimation::Score;
            break;
        case PopUpKind::HiddenPackage:
            colours(kYellow, kPurple);
            popUp.descriptionColor = kWhite;
            popUp.descriptionOutline = kBlack;
            break;
        case PopUpKind::ColdOne: colours(kGreen, kWhite); break;
        // Only the show flag is set here. The name contains "Kill", so the last step still appends
        // the value and sets the animation; a caller has to check show before using the rest.
        case PopUpKind::OneKill: popUp.show = false; break;
        case PopUpKind::DoubleKill: streak(kWhite, kGrey, "DoubleKill"); break;
        case PopUpKind::TripleKill: streak(kOrange, kRed, "TripleKill"); break;
        case PopUpKind::MultiKill: streak(kRed, kPink, "MultiKill"); break;
        case PopUpKind::UltraKill: streak(kPink, kPurple, "UltraKill"); break;
        case PopUpKind::GodLikeKill: streak(kPurple, kBlack, "GodLikeKill"); break;
        // Keeps the default colours and no animation, unless the name contains "Kill".
        case PopUpKind::Other: break;
    }
    // The amount comes from aCash, not from the record's value, and has no separators: 1500
    // appends " $ 1500". The cash and jewel cases above set only colours, so their animation is
    // chosen here.
    if (kind == PopUpKind::Cash || IsJewel(kind)) {
        popUp.description += " $ " + std::to_string(aCash);
        popUp.animation = PopUpAnimation::Cash;
    }
    // The streak awards, and the cash-for-kills gadget, tell what they added to the score.
    if (aName.find("Kill") != std::string_view::npos) {
        // The test is on the name, not the kind, because "CashForKills" is a Gadget like "Magnet",
        // yet has to show its value. "DoubleKill" with a value of 100 ends in " +100". A new name
        // containing "Kill" gets the same treatment, whatever its kind.
        popUp.description += " +" + value;
        popUp.animation = PopUpAnimation::Score;
    }
    return popUp;
}

}  // namespace hud
