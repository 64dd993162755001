/*
 * Two sequences run side by side here. The first enable starts one that reveals the parts in timed
 * steps, and part way through it starts the other, which keeps changing the comment label. Both
 * reach the parts through the references bound in OnCreate.
 */
#include "ui/EndGamePanel.h"

#include <string>

#include "audio/AudioManager.h"
#include "game/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "tweens/ValueTweens.h"
#include "ui/EndPanelParts.h"
#include "ui/PanelParts.h"

using platform::WaitSeconds;

void EndGamePanel::OnCreate() {
    platform::SceneObject& self = sceneObject();
    const auto find = [&](std::string_view aPath) { return ObjectRef(panel::Child(self, aPath)); };
    background = find("Background");
    header = find("Header");
    content = find("Content");
    endGameBackButton = find("EndGameBackButton");
    comment = panel::TextOf(self, "Comment");
}

void EndGamePanel::OnEnable() {
    // Later enables stop here, so parts already revealed are not hidden again and no second
    // sequence starts.
    if (pBuilt) return;
    pBuilt = true;
    endpanel::Silence();
    endpanel::HideChildren(sceneObject());
    StartSequence(EndGameSequence());
}

platform::Sequence EndGamePanel::EndGameSequence() {
    platform::Log::Info("[EndGamePanel] EndGameSequence started.");
    panel::Show(background.Get(), true);
    panel::Fade("FadeInMenu");
    if (AudioManager* audio = Scripts::audioManager.get()) audio->PlayMusic("EndGame", 1.0f, -1);
    co_await WaitSeconds(3.0f);
    panel::Show(header.Get(), true);
    co_await WaitSeconds(3.0f);
    panel::Show(content.Get(), true);
    co_await WaitSeconds(3.0f);
    // Started without waiting for it, as the cycle has no end of its own. By the waits, the first
    // comment comes at 9 seconds, the back button at 15 and the second comment at 21.
    StartSequence(CommentCycle());
    co_await WaitSeconds(6.0f);
    panel::Show(endGameBackButton.Get(), true);
    panel::Select(endGameBackButton.Get());
    pEnded = true;
    // The same words as at the start, as the game has always logged them.
    platform::Log::Info("[EndGamePanel] EndGameSequence started.");
}

// Runs while the screen is shown: hiding it ends the cycle with the screen's sequences.
platform::Sequence EndGamePanel::CommentCycle() {
    // The step wraps without reaching 0 or 6: 4 gives 4 % 5 + 1 = 5, and 5 gives 0 + 1 = 1.
    for (int i = 1;; i = i % 5 + 1) {
        pComment = i;
        endpanel::ShowComment(comment.Get(), "EndGameComment" + std::to_string(i) + "Text");
        if (platform::Text* label = comment.Get())
            for (VTweenAlpha* tween : label->sceneObject().GetComponents<VTweenAlpha>()) {
                // A tween still enabled from the last comment would not notice being enabled
                // again, so it is switched off first.
                tween->SetEnabled(false);
                tween->SetEnabled(true);
            }
        co_await WaitSeconds(12.0f);
    }
}
