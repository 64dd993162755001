#pragma once
// The game-over screen after a failed mission. The first time it shows after the game scene is
// loaded it stops every sound, hides its parts and shows the header, a comment and then the quit
// and retry buttons (retry selected), and asks for an interstitial.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

class GameOverPanel : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef background, filter, header, quitButton, retryButton;
    platform::Ref<platform::Text> comment;

    bool sequenceEnded() const { return pEnded; }

private:
    void OnCreate() override;
    void OnEnable() override;
    platform::Sequence GameOverPanelSequence();

    bool pBuilt = false;
    bool pEnded = false;
};
