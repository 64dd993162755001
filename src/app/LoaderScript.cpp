/*
 * Runs the loading scene: OnCreate finds the panel and its bar, then Start either loads the game
 * scene at once or wires the buttons and starts a timed sequence that ends in the same load.
 * Panel, bar and text may each be missing, and the steps that use them are then skipped while
 * loading goes on. Button presses arrive by object name, and only the branding button leads to a
 * link.
 */
#include "app/LoaderScript.h"

#include "audio/AudioManager.h"
#include "data/Data.h"
#include "game/Scripts.h"
#include "localization/VLocalization.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/GenericFunctionsScript.h"

using platform::Log;
using platform::SceneObject;

namespace {

// The link as a string literal of the logged browser line: quotes and backslashes escaped,
// control characters left out.
std::string Quoted(std::string_view aText) {
    // For example, the four characters a"\b come out as "a\"\\b" with the surrounding quotes
    // included.
    std::string quoted = "\"";
    for (const char character : aText) {
        if (character == '"' || character == '\\') quoted += '\\';
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative; without the cast
        // they would compare below 0x20 and be dropped.
        if (static_cast<unsigned char>(character) >= 0x20) quoted += character;
    }
    return quoted + "\"";
}

}  // namespace

void LoaderScript::OnCreate() {
    Log::Info("[LoaderScript] Awake called");
    if (!SceneObject::Find("StartUp")) {
        Log::Warning("[LoaderScript] Switching to StartUp scene!");
        // Start checks this flag, so that no load of the game scene competes with the switch to
        // the start-up scene.
        pSwitchedToStartUp = true;
        sceneObject().SetActive(false);
        platform::SceneManager::LoadScene("StartUp");
        return;
    }
    preloaderPanel = GenericFunctionsScript::FindChild(&sceneObject(), "PreloaderPanel");
    SceneObject* bar =
        preloaderPanel ? GenericFunctionsScript::FindChild(preloaderPanel.Get(), "LoadingBar") : nullptr;
    if (bar) {
        loadingBarFillTransform = GenericFunctionsScript::FindChildSimple(bar, "Fill");
        if (SceneObject* text = GenericFunctionsScript::FindChildSimple(bar, "Text"))
            loadingBarText = text->GetComponent<platform::Text>();
    }
    // The bar is emptied while the panel is still to be hidden, so it starts from zero when the
    // sequence shows it.
    SetBar(0.0f);
    if (preloaderPanel) preloaderPanel->SetActive(false);
}

void LoaderScript::Start() {
    if (pSwitchedToStartUp) return;
    Log::Info("[LoaderScript] Start called");
    if (!Data::preloader) {
        // Without the preloader the panel stays hidden, and neither the buttons nor the sequence
        // are set up.
        platform::SceneManager::LoadSceneAsync("Game");
        return;
    }
    for (platform::Button* button : GetComponentsInChildren<platform::Button>(true)) {
        SceneObject* object = &button->sceneObject();
        // The listener holds a Ref rather than a bare this, and tests it before the call in case
        // the component has gone by the time of the press.
        platform::Ref<LoaderScript> self = this;
        button->onClick.AddListenerOnce("LoaderScript", [self, object] {
            if (self) self->OnButton(*object);
        });
    }
    StartSequence(LoadLevelSequence());
}

// A coroutine that gives up control at each co_await. Its four waits of one second put the load
// about four seconds after the start: fade in, hold, full bar, fade out.
platform::Sequence LoaderScript::LoadLevelSequence() {
    Log::Info("[LoaderScript] LoadLevelSequence started");
    if (preloaderPanel) preloaderPanel->SetActive(true);
    ShowPanelChild("FadeIn", true);
    if (loadingBarText) loadingBarText->SetText(VLocalization::Get("LoadingText"));
    co_await platform::WaitSeconds(1.0f);
    ShowPanelChild("FadeIn", false);
    co_await platform::WaitSeconds(1.0f);
    Log::Info("[LoaderScript] WaitForLevelStreamed....");
    // Every scene is a local document: the game scene is ready to load at once.
    loadingProgress = 1.0f;
    SetBar(loadingProgress);
    if (loadingBarText) loadingBarText->SetText(VLocalization::Get("LoadingDoneText"));
    co_await platform::WaitSeconds(1.0f);
    ShowPanelChild("FadeOut", true);
    co_await platform::WaitSeconds(1.0f);
    Log::Info("[LoaderScript] LoadLevel...");
    platform::SceneManager::LoadScene("Game");
}

void LoaderScript::SetBar(float aProgress) {
    // Progress is used directly as the horizontal scale, so 0.25 draws the fill at a quarter of
    // its full width; height and depth stay at 1.
    if (loadingBarFillTransform) loadingBarFillTransform->transform().SetLocalScale({aProgress, 1.0f, 1.0f});
}

void LoaderScript::ShowPanelChild(std::string_view aName, bool aShow) {
    if (!preloaderPanel) return;
    if (SceneObject* child = GenericFunctionsScript::FindChildSimple(preloaderPanel.Get(), aName))
        child->SetActive(aShow);
}

void LoaderScript::OnButton(SceneObject& aButton) { OnButton(aButton.name()); }

void LoaderScript::OnButton(std::string_view aButtonName) {
    Log::Info("[LoaderScript] OnButton received: " + std::string(aButtonName));
    if (aButtonName != "BrandingButton") return;
    // This name has no ".", so OpenURL looks it up as a localization key.
    OpenURL("BrandingURL");
    if (Scripts::audioManager) Scripts::audioManager->PlaySFX("Interface/Select", 1.0f);
}

void LoaderScript::OpenURL(std::string_view aUrl) {
    if (!Data::clickLinks) {
        Log::Info("[LoaderScript] OpenURL called. Globals ClickLinks was false!");
        return;
    }
    std::string link(aUrl);
    // The key lookup must come before the scheme test below, because the looked-up text may itself
    // lack a scheme.
    if (link.find('.') == std::string::npos) link = VLocalization::Get(link);
    // Links are kept without their scheme (the data format reads "//" as a comment).
    if (link.find("://") == std::string::npos) link = "https://" + link;
    Log::Info("[LoaderScript] OpenURL called,  evaluate: window.open(" + Quoted(link) + ", \"_blank\")");
    platform::Application::OpenURL(link, Data::clickLinks);
}
