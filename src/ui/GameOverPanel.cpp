/*
 * Binds its parts once, then the first enable clears the screen and hands over to a single
 * sequence, which reveals them in three steps split by waits. sequenceEnded turns true only when
 * the last step is done.
 */
#include "ui/GameOverPanel.h"

#include <string>

#include "ads/AdvertisingSample.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "ui/EndPanelParts.h"
#include "ui/PanelParts.h"

void GameOverPanel::OnCreate() {
    platform::SceneObject& self = sceneObject();
    const auto find = [&](std::string_view aPath) { return ObjectRef(panel::Child(self, aPath)); };
    background = find("Background");
    filter = find("Filter");
    header = find("Header");
    quitButton = find("QuitButton");
    retryButton = find("RetryButton");
    comment = panel::TextOf(self, "Comment");
}

void GameOverPanel::OnEnable() {
    // Keeps a later enable from hiding the buttons again and replaying the sequence.
    if (pBuilt) return;
    pBuilt = true;
    endpanel::Silence();
    endpanel::HideChildren(sceneObject());
    StartSequence(GameOverPanelSequence());
}

platform::Sequence GameOverPanel::GameOverPanelSequence() {
    platform::Log::Info("[GameOverPanel] GameOverPanelSequence started");
    panel::Show(background.Get(), true);
    panel::Show(header.Get(), true);
    panel::Sound("Interface/GameOver");
    co_await platform::WaitSeconds(1.5f);

    // The number drawn picks the key: 3 gives GameOverComment3Text. The label was hidden with the
    // other children, and ShowComment makes it active again.
    endpanel::ShowComment(comment.Get(),
                          "GameOverComment" + std::to_string(platform::Random::Range(1, 6)) + "Text");
    panel::Sound("Interface/UnEquip");
    co_await platform::WaitSeconds(1.0f);

    panel::Show(quitButton.Get(), true);
    panel::Show(retryButton.Get(), true);
    panel::Select(retryButton.Get());
    // Asked for 2.5 seconds in, once the buttons are up and retry is selected. Without an
    // advertising object the sequence simply goes on to its end.
    if (AdvertisingSample* advertising = Scripts::advertising.Get()) advertising->ShowInterstitial();
    pEnded = true;
    platform::Log::Info("[GameOverPanel] GameOverPanelSequence ended");
}
