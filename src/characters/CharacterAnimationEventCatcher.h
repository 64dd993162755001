#pragma once
// Left on a dead character's object, so that the animation events its clips still raise (a death
// clip's footsteps, a hit clip's flag reset) find a receiver. It only logs them.
#include <string_view>

#include "platform/core/Component.h"

class CharacterAnimationEventCatcher : public platform::Component {
public:
    void SetAnimation(std::string_view aName);
    void ResetAnimation(std::string_view aName);
    void PlaySFX(std::string_view aName);

private:
    void OnAnimationEvent(std::string_view aName, std::string_view aArgument) override;
};
