#pragma once
// The end of the game, opened on the menu after the last mission's results. The first time it
// shows after the game scene is loaded it stops every sound, hides its parts and plays its
// closing sequence: the background with the end music, the header, the content, then comments
// that change every 12 seconds (1 to 5 and round again) while the screen is shown, and finally the
// back button.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

class EndGamePanel : public platform::Component {
public:
    using ObjectRef = platform::Ref<platform::SceneObject>;

    ObjectRef background, header, content, endGameBackButton;
    // The comment label; its alpha tween replays with every comment.
    platform::Ref<platform::Text> comment;

    // The number of the comment shown (1 to 5; 0 before the first).
    int commentNumber() const { return pComment; }
    bool sequenceEnded() const { return pEnded; }

private:
    void OnCreate() override;
    void OnEnable() override;
    platform::Sequence EndGameSequence();
    platform::Sequence CommentCycle();

    bool pBuilt = false;
    bool pEnded = false;
    int pComment = 0;
};
