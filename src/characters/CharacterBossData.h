#pragma once
// The run state of one boss, made by the boss itself and shared with its controller: whether the
// fight has begun, its stages of path markers in the level, the marker it walks to, and the timers
// of its attacks and taunts.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

namespace platform {
class AudioSource;
}

class CharacterBossData {
public:
    // Set by the activation trigger; before that the boss takes no damage and its controller idles.
    bool active = false;
    std::string templateName;  // the character record's template
    std::vector<platform::Ref<platform::SceneObject>> stageList;
    int amountOfStages = 1;
    int currentStage = 0;
    float switchStageHealth = 0.0f;  // health percentage at or below which the stage ends
    std::vector<platform::Ref<platform::SceneObject>> dummyList;  // the stage's markers, in path order
    platform::Ref<platform::SceneObject> targetDummy;
    platform::Vector3 targetPosition;  // the ground below targetDummy
    int amountOfDummys = 1;            // one more than the markers found
    int currentDummy = 0;
    float attackTimer = 0.0f;
    // Nothing assigns a taunt sound yet; a taunt without one only waits.
    platform::Ref<platform::AudioSource> tauntSound;
    float tauntSoundTimer = 0.0f;
    float tauntTimer = 0.0f;
};
