#pragma once
// What the hero on foot needs of the vehicles: the nearest one, getting into it, and building one
// at a point. The vehicle registry implements this and sets `Scripts::vehicleAccess`; until it does,
// no vehicle is ever in reach and building one does nothing.
#include <string>
#include <string_view>

#include "game/SpawnData.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class VehicleAccess {
public:
    virtual ~VehicleAccess() = default;

    // The root of the vehicle nearest to aPosition, or nullptr when there is none.
    virtual platform::SceneObject* GetClosestVehicle(platform::Vector3 aPosition) = 0;
    // The class name of the vehicle component on aVehicle ("Car", "Tank"); empty when it has none.
    virtual std::string VehicleType(platform::SceneObject& aVehicle) = 0;
    // Puts aDriver into aVehicle under the player's control; true when he got in (the vehicle then
    // deactivates the driver's object while it is driven).
    virtual bool EnterVehicle(platform::SceneObject& aVehicle, platform::SceneObject& aDriver) = 0;
    // The vehicle kinds the player may build, by index; empty when building is not offered.
    virtual int generatorVehicleCount() const { return 0; }
    // Registers every vehicle placed below aParent as an empty vehicle, free to take (the vehicles
    // of the parking sign).
    virtual void AddVehiclesFromChildren(platform::SceneObject& aParent) { static_cast<void>(aParent); }
    // Builds generator vehicle aIndex at aSpawnData, empty and switched on.
    virtual void BuildVehicle(int aIndex, const SpawnData& aSpawnData) {
        static_cast<void>(aIndex);
        static_cast<void>(aSpawnData);
    }
};
