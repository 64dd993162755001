/*
 * Runs the main menu: OnCreate looks up the parts, the first OnEnable hides them and starts a
 * timed opening, and Submit can cut that opening short. Both ways end in ShowButtons and set
 * GameData::skipMenuPanelSequence, which a panel built later reads to jump straight to the
 * finished title. The parts must be found before they are hidden, and hidden before the sequence
 * reveals them step by step.
 */
#include "ui/MenuPanel.h"

#include "ads/AdvertisingSample.h"
#include "ads/HouseAd.h"
#include "audio/AudioManager.h"
#include "cameras/CameraData.h"
#include "cameras/CameraManager.h"
#include "data/GameData.h"
#include "game/InterfaceController.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/PanelParts.h"

using platform::SceneObject;

void MenuPanel::OnCreate() {
    SceneObject& self = sceneObject();
    const auto find = [&](std::string_view aPath) { return ObjectRef(panel::Child(self, aPath)); };
    titleWord = find("Title/TitleWord");
    titleNumber = find("Title/TitleNumber");
    titleSubtitle = find("Title/TitleSubtitle");
    smallPrint = find("SmallPrint");
    playButton = find("Buttons/PlayButton");
    shopButton = find("Buttons/ShopButton");
    achievementsButton = find("Buttons/AchievementsButton");
    creditsButton = find("Buttons/CreditsButton");
    earnButton = find("Buttons/EarnButton");
    quitApplicationButton = find("Buttons/QuitApplicationButton");
    menuSkipButton = find("MenuSkipButton");
    moreGamesButton = find("MoreGamesButton");
    privacyButton = find("PrivacyButton");
    cash = find("Cash");
    cashText = panel::TextOf(self, "Cash/CashText");
    // The house advertisement's slot: shown with the buttons once its picture is there.
    HouseAd = find("HouseAd");
}

void MenuPanel::OnEnable() {
    // The flag lives as long as this component, so enabling the panel again leaves its parts,
    // sounds and sequence as they are.
    if (pBuilt) return;
    pBuilt = true;
    if (AudioManager* audio = Scripts::audioManager.get()) {
        audio->StopAllSFX();
        audio->StopAllMusic();
    }
    HideParts();
    pSequence = StartSequence(MenuPanelSequence());
}

void MenuPanel::HideParts() {
    for (const ObjectRef* part :
         {&titleWord, &titleNumber, &titleSubtitle, &smallPrint, &playButton, &shopButton,
          &achievementsButton, &creditsButton, &earnButton, &quitApplicationButton, &menuSkipButton,
          &moreGamesButton, &privacyButton, &cash})
        panel::Show(part->Get(), false);
    // No member refers to this child, so it is reached by name here and in ShowButtons.
    panel::Show(sceneObject(), "BrandingButton", false);
    panel::Show(sceneObject(), "HouseAd", false);
}

bool MenuPanel::sequenceRunning() const { return pSequence && pSequence.IsRunning(); }

void MenuPanel::Shake(float aIntensity) {
    if (CameraData* camera = CameraManager::activeCameraData()) camera->shakeIntensity = aIntensity;
}

platform::Sequence MenuPanel::MenuPanelSequence() {
    platform::Log::Info("[MenuPanel] MenuPanelSequence started");
    if (AudioManager* audio = Scripts::audioManager.get())
        audio->PlayMusic("MainTheme", panel::MenuMusicVolume(), -1);
    co_await platform::WaitFrames(1);
    // The camera is asked for after a one-frame wait, so one that becomes active during that frame
    // still gets the menu settings.
    if (CameraManager::activeCamera()) {
        if (SceneObject* marker = SceneObject::Find("MenuCamera_Dummy"))
            CameraManager::UpdateSettings("Menu", *marker);
    }
    if (GameData::skipMenuPanelSequence) {
        SkipMenuPanelSequence();
        co_return;
    }
    // From here the waits add up: the title word comes after 0.2 + 0.35 = 0.55 seconds, the number
    // at 0.85, the subtitle at 1.35 and the buttons at 1.85. Submit works as a skip throughout,
    // because Update looks for this button being active.
    panel::Show(menuSkipButton.Get(), true);
    co_await platform::WaitSeconds(0.2f);
    co_await platform::WaitSeconds(0.35f);
    panel::Show(titleWord.Get(), true);
    Shake(2);
    panel::Fade("FadeWhiteShort");
    panel::Sound("Weapons/MagnumFire");
    co_await platform::WaitSeconds(0.3f);
    panel::Show(titleNumber.Get(), true);
    Shake(2);
    panel::Fade("FadeWhiteShort");
    panel::Sound("Weapons/MagnumFire");
    co_await platform::WaitSeconds(0.2f);
    panel::Sound("Interface/PickUpAmmo");
    co_await platform::WaitSeconds(0.3f);
    panel::Show(titleSubtitle.Get(), true);
    Shake(3);
    panel::Fade("FadeWhiteFlash");
    panel::Sound("Weapons/FiftyCaliberFire");
    panel::Sound("Effects/JetPackIgnition");
    co_await platform::WaitSeconds(0.5f);
    panel::Show(playButton.Get(), true);
    panel::Show(dailyReward.Get(), true);
    panel::Show(cash.Get(), true);
    UpdateCash();
    panel::Select(playButton.Get());
    panel::Show(privacyButton.Get(), true);
    ShowButtons();
    panel::Show(menuSkipButton.Get(), false);
    // Set only once the opening has played out; an opening that breaks off earlier without a skip
    // leaves it unset, and the next panel plays it from the start.
    GameData::skipMenuPanelSequence = true;
    platform::Log::Info("[MenuPanel] MenuPanelSequence ended");
}

void MenuPanel::ShowButtons() {
    for (const ObjectRef* part : {&achievementsButton, &shopButton, &creditsButton, &earnButton, &smallPrint})
        panel::Show(part->Get(), true);
    panel::Show(sceneObject(), "BrandingButton", true);
    ShowHouseAd();
    // The options strip belongs to the interface controller, so HideParts does not touch it.
    if (InterfaceController* controller = Scripts::interfaceController())
        panel::Show(controller->optionsStrip(), true);
    ChangeNavigation();
}

void MenuPanel::ShowHouseAd() {
    platform::SceneObject* edit = platform::SceneObject::Find("MyEdit");
    // Without this object the slot stays as HideParts left it, hidden.
    if (!edit) return;
    // The member HouseAd hides the class of that name inside MenuPanel, hence the leading "::".
    // Interstitials are passed over, and if several others exist the last one decides whether the
    // slot shows.
    for (const ::HouseAd* house : edit->GetComponents<::HouseAd>())
        if (!house->interstitial) panel::Show(HouseAd.Get(), house->ready());
}

void MenuPanel::SkipMenuPanelSequence() {
    // With the button hidden, the test in Update fails, so a further Submit cannot run the skip
    // twice.
    panel::Show(menuSkipButton.Get(), false);
    StopSequence(pSequence);
    Shake(3);
    panel::Fade("FadeWhiteFlash");
    panel::Sound("Weapons/FiftyCaliberFire");
    panel::Sound("Effects/JetPackIgnition");
    for (const ObjectRef* part : {&titleWord, &titleNumber, &titleSubtitle, &playButton})
        panel::Show(part->Get(), true);
    panel::Select(playButton.Get());
    ShowButtons();
    GameData::skipMenuPanelSequence = true;
    // Clearing the flag after the call makes one request bring up the advertisement once, not on
    // each later skip.
    if (AdvertisingSample* advertising = Scripts::advertising.Get();
        advertising && advertising->forceShowInterstitial) {
        advertising->ShowInterstitial();
        advertising->forceShowInterstitial = false;
    }
}

void MenuPanel::Update() {
    if (platform::Input::GetButtonUp("Submit") && menuSkipButton && menuSkipButton->activeInHierarchy())
        SkipMenuPanelSequence();
}

void MenuPanel::UpdateCash() {
    if (platform::Text* text = cashText.Get()) text->SetText(panel::Money(GameData::cash));
}

// The more-games link gives way to the quit button; the rest of the menu navigates by position.
void MenuPanel::ChangeNavigation() {
    panel::Show(moreGamesButton.Get(), false);
    panel::Show(quitApplicationButton.Get(), true);
}
