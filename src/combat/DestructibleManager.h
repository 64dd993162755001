#pragma once
// Turns the level's props and buildings into destructibles and keeps what they share: the layers
// they go on, the holder of their debris, the pool of debris pieces and the events through which
// the features above hear of them. There is no list of destructibles: each registered object
// carries its own component and record.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/DestructibleData.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class Destructible;

// A destructible that has been destroyed, as the features above need it: the mission targets
// count `type` and `score`, pick-ups drop `pickUps` within `pickUpRadius` of `position`, spawners
// open `spawners` at `position`. A prop is reported when it breaks, a building when it has sunk.
struct DestructibleDestroyed {
    platform::Ref<platform::SceneObject> object;  // a building's is removed at the end of the frame
    std::string type;                             // the record key
    int score = 0;
    bool building = false;
    platform::Vector3 position;
    std::vector<std::string> spawners;
    std::vector<std::string> pickUps;
    float pickUpRadius = 0.0f;
};

class DestructibleManager {
public:
    DestructibleManager() = delete;

    // The pool of debris pieces (template "Effects/Debris_Prefab") and how many it holds: when
    // every piece is lying somewhere, the oldest is taken up again, so wrecks never cost more.
    static constexpr std::string_view kDebrisPool = "Debris";
    static constexpr int kDebrisPoolSize = 60;
    static constexpr int kPiecesPerProp = 3;

    static inline int destructibleLayer = -1;  // "Destructibles", looked up when first used
    static inline int buildingLayer = -1;      // "Buildings"
    static inline platform::Ref<platform::SceneObject> debrisHolder;

    // Published once per destructible when it is destroyed (see DestructibleDestroyed).
    static inline platform::Event<const DestructibleDestroyed&> onDestructibleDestroyed;
    // Published when an object has been registered, with the prefix of its name (the map gives it
    // the icon of that name).
    static inline platform::Event<platform::SceneObject&, std::string_view> onDestructibleAdded;

    // The holder "Debris" (found, or created) and the pool of debris pieces.
    static void Initialize();
    // Registers every active descendant of aParent that draws a mesh, parents before children;
    // aParent itself never. Nothing unless GameData.createDestructibles is set.
    static void AddDestructiblesFromChildren(platform::SceneObject* aParent,
                                             std::string_view aType = "Dynamic",
                                             std::string_view anExcludeWildCard = "None",
                                             std::string_view aComponent = "Destructible",
                                             bool aReparent = false);
    // Registers one object with the record its name chooses: the name's prefix (up to the first
    // "_") when the set has it, else aType when it is not "Dynamic" and the set has it, else
    // "Default". A "Default" object whose name contains anExcludeWildCard is left alone, as is an
    // object that is already a destructible or a vehicle. Returns the component attached.
    static Destructible* AddDestructible(platform::SceneObject* anObject, std::string_view aType = "Dynamic",
                                         std::string_view anExcludeWildCard = "None",
                                         std::string_view aComponent = "Destructible",
                                         bool aReparent = false);

    // The record key an object of that name gets (see AddDestructible).
    static std::string RecordKey(std::string_view aName, std::string_view aType);
    // "Debris": found or created.
    static platform::SceneObject* DebrisHolder();
    // Throws aCount pieces of the debris pool out of the box aCentre +- anExtents; each goes back
    // after aLifetime seconds (or when the pool needs it). Returns how many were thrown.
    static int AddDebrisPieces(platform::Vector3 aCentre, platform::Vector3 anExtents, float aLifetime,
                               int aCount = kPiecesPerProp);
    static void Reset();

private:
    static const DestructibleData* Record(const std::string& aKey);
    static void FindLayers();

    static inline const void* pShared = nullptr;
    static inline std::map<std::string, std::optional<DestructibleData>, std::less<>> pRecords;
};
