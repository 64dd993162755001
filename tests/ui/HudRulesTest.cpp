// The HUD's tables: crosshairs, player icons, the touch buttons of each vehicle, the health bar's
// share, and what each pick-up pop-up says and how it looks.
#include <gtest/gtest.h>

#include <string>

#include "economy/PickUpData.h"
#include "ui/HudRules.h"
#include "ui/PickUpPopUp.h"

namespace {

// Being inside a vehicle overrides the weapon: the AK47 gives SubMachineGun on foot, MiniGun in a
// MammothTank or F22, and an empty name in a Car. An empty name is also what None gives on foot.
TEST(HudRules, CrosshairsFollowTheWeaponOnFootAndTheVehicleInside) {
    struct Case {
        const char* weapon;
        bool inVehicle;
        const char* vehicle;
        const char* crosshair;
    };
    for (const Case& c : {Case{"DesertEagle", false, "", "Default"}, Case{"Magnum", false, "", "Default"},
                          Case{"AK47", false, "", "SubMachineGun"}, Case{"Remington", false, "", "Shotgun"},
                          Case{"Rpg", false, "", "RocketLauncher"}, Case{"None", false, "", ""},
                          Case{"AK47", true, "MammothTank", "MiniGun"}, Case{"AK47", true, "F22", "MiniGun"},
                          Case{"AK47", true, "Car", ""}, Case{"AK47", true, "TrafficTaxi", ""}})
        EXPECT_EQ(hud::CrosshairType(c.weapon, c.inVehicle, c.vehicle), c.crosshair)
            << c.weapon << " in " << c.vehicle;
    // On foot the vehicle argument is ignored, so Tank still gives Tolvek. Inside, a Traffic
    // vehicle is reduced to the shared name Traffic, while Apache keeps its own.
    EXPECT_EQ(hud::PlayerIconName(false, "Tank"), "Tolvek");
    EXPECT_EQ(hud::PlayerIconName(true, "TrafficSchoolBus"), "Traffic");
    EXPECT_EQ(hud::PlayerIconName(true, "Apache"), "Apache");
}

TEST(HudRules, ACarShowsTheDriftButtonAndGunnedVehiclesTheirFireButtons) {
    // A linear search by content, so the order of a list does not matter and a name listed twice
    // would go unnoticed.
    const auto has = [](const std::vector<std::string_view>& aList, std::string_view aName) {
        return std::find(aList.begin(), aList.end(), aName) != aList.end();
    };
    // TouchButtons keeps two separate lists, so a button can be in neither. That is why JumpButton
    // is looked for in hidden and not merely found missing from shown.
    const hud::TouchButtons& car = hud::TouchButtonsFor("Car");
    EXPECT_TRUE(has(car.shown, "DriftButton"));
    EXPECT_TRUE(has(car.hidden, "JumpButton"));
    EXPECT_TRUE(has(car.hidden, "TolvekTimeButton"));
    EXPECT_TRUE(has(hud::TouchButtonsFor("MammothTank").shown, "SecondaryFireButton"));
    // This proves only that the button is not in the shown list; whether the Tank hides it is not
    // checked.
    EXPECT_FALSE(has(hud::TouchButtonsFor("Tank").shown, "SecondaryFireButton"));
    EXPECT_TRUE(has(hud::TouchButtonsFor("Helicopter").shown, "JumpButton"));
    EXPECT_TRUE(has(hud::TouchButtonsFor("F22").shown, "CrouchButton"));
    EXPECT_FALSE(has(hud::TouchButtonsFor("Helicopter").shown, "DriftButton"));
}

// The share is health divided by 220: 70 / 220 = 0.318 must lie below kLowHealth and 80 / 220 =
// 0.364 above it, which brackets the warning limit without fixing its exact value.
TEST(HudRules, TheHealthBarIsFullAt220AndWarnsBelowAThird) {
    EXPECT_NEAR(hud::HealthShare(70.0f), 0.318f, 0.001f);
    EXPECT_LT(hud::HealthShare(70.0f), hud::kLowHealth);
    EXPECT_GT(hud::HealthShare(80.0f), hud::kLowHealth);
    EXPECT_FLOAT_EQ(hud::HealthShare(220.0f), 1.0f);
    // One sample for each strength; the limits between 4 and 15 and between 15 and 60 are not
    // fixed here.
    EXPECT_EQ(hud::HitStrength(4.0f), 1);
    EXPECT_EQ(hud::HitStrength(15.0f), 2);
    EXPECT_EQ(hud::HitStrength(60.0f), 3);
}

// Sets only the value and the sound; the other fields keep what default construction gives them.
PickUpData Record(std::int32_t aValue, std::string aSound = "None") {
    PickUpData record;
    record.value = aValue;
    record.sound = std::move(aSound);
    return record;
}

// Each kind takes its number from a different argument of ComposePopUp: Score from the second,
// cash and gold from the fourth, gadgets and awards from the record's value. The arguments a kind
// does not need are passed as 0, so a number read from the wrong place shows up in the text.
TEST(PickUpPopUp, EachKindHasItsTextsColoursAndAnimation) {
    const hud::PopUpContent score = hud::ComposePopUp("Score", 150, Record(0), 0);
    EXPECT_EQ(score.header, "");
    EXPECT_EQ(score.description, "+150");
    EXPECT_EQ(score.animation, hud::PopUpAnimation::Score);

    // Double cash: a gold bar of 500 pays and says 1000.
    const hud::PopUpContent gold = hud::ComposePopUp("Gold", 0, Record(500, "PickUps/Gold"), 1000);
    // The 1000 is the amount paid, not the record's 500. No texts are loaded in this test, so the
    // name of the text stands where its wording would.
    EXPECT_EQ(gold.description, "PickUpGoldDescriptionText $ 1000");
    EXPECT_EQ(gold.animation, hud::PopUpAnimation::Cash);
    EXPECT_EQ(gold.sound, "PickUps/Gold");
    // The tolerance is far smaller than one colour step (1 / 255 is about 0.0039), so a
    // neighbouring shade fails.
    EXPECT_NEAR(gold.headerColor.g, 210.0f / 255.0f, 1e-4f);

    const hud::PopUpContent cash = hud::ComposePopUp("CashBig", 0, Record(250), 250);
    EXPECT_EQ(cash.description, "PickUpCashBigDescriptionText $ 250");
    EXPECT_NEAR(cash.headerColor.g, 197.0f / 255.0f, 1e-4f);
    EXPECT_EQ(cash.headerOutline, platform::Color::Black());

    // The cash-for-kills gadget tells its value as a gadget and as a kill award.
    const hud::PopUpContent gadget = hud::ComposePopUp("CashForKills", 0, Record(200), 0);
    EXPECT_EQ(gadget.description, "PickUpCashForKillsDescriptionText +200");
    EXPECT_NEAR(gadget.headerColor.r, 253.0f / 255.0f, 1e-4f);

    const hud::PopUpContent bonus = hud::ComposePopUp("GadgetBonus", 0, Record(300), 0);
    EXPECT_EQ(bonus.description, "PickUpGadgetBonusDescriptionText +300");

    const hud::PopUpContent package = hud::ComposePopUp("HiddenPackage", 0, Record(0), 0);
    EXPECT_EQ(package.descriptionOutline, platform::Color::Black());

    EXPECT_EQ(hud::ComposePopUp("Explosive", 0, Record(50), 0).animation, hud::PopUpAnimation::Explosive);
    EXPECT_EQ(hud::ComposePopUp("AK47", 0, Record(50), 0).animation, hud::PopUpAnimation::Weapon);
    EXPECT_EQ(hud::ComposePopUp("HealthBig", 0, Record(0), 0).animation, hud::PopUpAnimation::Health);

    // A skin has no entry: its record's texts, plain white, nothing animated.
    const hud::PopUpContent skin = hud::ComposePopUp("SkinSuit", 0, Record(0), 0);
    EXPECT_EQ(hud::PopUpKindOf("SkinSuit"), hud::PopUpKind::Other);
    EXPECT_EQ(skin.headerColor, platform::Color::White());
    EXPECT_EQ(skin.animation, hud::PopUpAnimation::None);
}

TEST(PickUpPopUp, StreakAwardsShowTheirBadgeAndScoreAndASingleKillShowsNothing) {
    // The record is worth 10 and still nothing is shown, so it is the show flag that decides and
    // not the value.
    EXPECT_FALSE(hud::ComposePopUp("OneKill", 0, Record(10), 0).show);
    for (const char* award : {"DoubleKill", "TripleKill", "MultiKill", "UltraKill", "GodLikeKill"}) {
        const hud::PopUpContent popUp = hud::ComposePopUp(award, 0, Record(100), 0);
        EXPECT_TRUE(popUp.show) << award;
        EXPECT_EQ(popUp.icon, award);
        // The std::string at the front is needed, as two plain character pointers cannot be joined
        // with a plus sign.
        EXPECT_EQ(popUp.description, std::string("PickUp") + award + "DescriptionText +100");
        EXPECT_EQ(popUp.descriptionColor, platform::Color::White());
        EXPECT_EQ(popUp.animation, hud::PopUpAnimation::Score);
    }
}

}  // namespace
