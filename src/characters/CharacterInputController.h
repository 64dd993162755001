#pragma once
// The controller of a character: fills a small set of demand flags every frame, which the
// character reads. The player's controller reads the named inputs (CharacterUserInput); enemies
// and bosses have computer controllers.
#include "combat/HitData.h"
#include "platform/core/Component.h"
#include "platform/core/Vector.h"

class CharacterInputController : public platform::Component {
public:
    float verAxis = 0.0f;        // forward/backward, -1..1
    float horAxis = 0.0f;        // sideways, -1..1
    bool primaryFire = false;    // held
    bool secondaryFire = false;  // held
    bool powerOn = false;        // held
    bool use = false;            // pressed this frame
    bool jump = false;           // pressed this frame
    bool dive = false;
    bool bulletTime = false;  // held
    bool nextPrimary = false;
    bool previousPrimary = false;
    HitData hitData;  // the character's aim hit, handed over for computer controllers
    bool targetInSight = true;
    bool verticallyInRange = false;
    int selectedVehicle = -1;  // index of a vehicle to build (player only)
    bool buildVehicle = false;

    void Initialize() { InitializeSpecific(); }
    virtual void InitializeSpecific() {}
    // Where a shot from aPosition should fly (computer controllers); zero here.
    virtual platform::Vector3 GetBulletDirection(platform::Vector3 aPosition) {
        static_cast<void>(aPosition);
        return {};
    }
    // Clears the flags (the derived controllers say which).
    virtual void Reset() {}
};
