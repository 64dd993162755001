/*
 * Receives a clip's events by name and answers each known one with a log line, without touching an
 * animator or playing a sound.
 */
#include "characters/CharacterAnimationEventCatcher.h"

#include <string>

#include "platform/core/Log.h"

void CharacterAnimationEventCatcher::SetAnimation(std::string_view aName) {
    platform::Log::Info("[CharacterAnimationEventCatcher] We're dead, but still let's try to SET: " +
                        std::string(aName));
}

void CharacterAnimationEventCatcher::ResetAnimation(std::string_view aName) {
    platform::Log::Info("[CharacterAnimationEventCatcher] We're dead, but still let's try to RESET: " +
                        std::string(aName));
}

void CharacterAnimationEventCatcher::PlaySFX(std::string_view aName) {
    platform::Log::Info("[CharacterAnimationEventCatcher] We're dead, but still let's try to play a SFX: " +
                        std::string(aName));
}

void CharacterAnimationEventCatcher::OnAnimationEvent(std::string_view aName, std::string_view aArgument) {
    // Knows the same event names as Character::OnAnimationEvent, so events raised after that
    // component has gone are still answered; a name outside these three is dropped silently.
    if (aName == "SetAnimation") SetAnimation(aArgument);
    else if (aName == "ResetAnimation") ResetAnimation(aArgument);
    else if (aName == "PlaySFX") PlaySFX(aArgument);
}
