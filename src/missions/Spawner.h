#pragma once
// A spawner: an invisible point that, while the player is within its range, produces enemies,
// vehicles or pick-ups one at a time, an interval apart, until its amount is used up. Placed in the
// level (named after its record in the document field "spawner") or made where something died.
#include <string>

#include "game/TargetData.h"
#include "missions/SpawnerData.h"
#include "platform/core/Component.h"

class Spawner : public platform::Component {
public:
    bool spawnerActive = false;
    std::string spawner = "None";
    SpawnerData spawnerData;
    TargetData targetData;
    bool dynamic = false;  // made at run time rather than placed in the level

private:
    void Start() override;
    void Update() override;
};
