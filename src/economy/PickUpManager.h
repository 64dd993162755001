#pragma once
// The collectables of the level: creates pick-ups by kind from the shared data's "PickUps" set
// (pooled by template under the holder "PickUps"), drops the pick-ups a dead character leaves,
// grants the reward of a collected one and tells whoever listens: the map draws an icon for a new
// pick-up; the HUD shows the pop-up and the mission adds the score and marks the hidden package
// when one is collected (both sit above the economy).
//
// What the reward does here: health, cash (doubled by "ShopItem9"), the weapon, the explosives,
// the gadget and the skin go to the hero and the game data at once; the medals count the hidden
// package and the cold ones. Score and the hidden package belong to the mission and travel in
// the collection event.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "characters/GadgetManager.h"
#include "economy/PickUpData.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vector.h"

class PickUpManager {
public:
    PickUpManager() = delete;

    // A collected pick-up as the listeners see it.
    struct PickUpCollected {
        std::string kind;   // the pick-up's kind ("Weapon", "CashBig")
        std::string shown;  // the name the pop-up shows: the kind, or what it gave ("AK47", "GadgetBonus")
        std::int32_t value = 0;  // the shown name's record value (score for weapons and gadgets)
        std::int32_t cash = 0;   // cash paid (value x the cash multiplier), 0 for other kinds
        std::int32_t score = 0;  // score the mission adds
        bool hiddenPackage = false;
    };

    // The gadgets a "Gadget" pick-up chooses from: the hero's gadget kinds.
    static inline const std::vector<std::string> kGadgetNames{std::begin(GadgetManager::kGadgetNames),
                                                              std::end(GadgetManager::kGadgetNames)};
    // The collision layers the placement ray lands a pick-up on: Default, Buildings, Destructibles.
    static constexpr std::uint32_t kGroundMask = 24577u;

    static inline int pickUpCounter = 0;
    static inline platform::Ref<platform::SceneObject> pickupHolder;
    static inline std::vector<platform::Ref<platform::SceneObject>> pickUps;
    static inline int pickupLayer = 16;
    // Set when the hero's magnet gadget is made (heard from GadgetManager once Initialize has run):
    // pick-ups within 50 units fly to the player.
    static inline bool pickUpMagnetActive = false;

    // A pick-up was created (its object and kind): the map's icon.
    static inline platform::Event<platform::SceneObject&, std::string_view> onPickUpAdded;
    // A pick-up was collected and its reward granted: the pop-up, the score, the hidden package.
    static inline platform::Event<const PickUpCollected&> onPickUpCollected;

    // Finds or makes the holder "PickUps", switches the magnet off (until a magnet gadget is made)
    // and drops the pick-ups of dead characters from now on.
    static void Initialize();
    // No counter, no pick-ups registered, no drops on deaths; the magnet off.
    static void Reset();

    // A pick-up of aType at aPosition (a falling one drops from 100 units above to the ground);
    // nothing for "None", a record without a template or a template that does not load. A type
    // without a record is logged as a data error and creates nothing.
    static platform::SceneObject* AddPickUp(std::string_view aType, platform::Vector3 aPosition,
                                            bool aFallingPickup = false);
    // Several pick-ups: one exactly at aPosition, two or more scattered in a disc of aRadius; a list
    // holding "Random" drops one of its other entries.
    static void AddPickUps(platform::Vector3 aPosition, std::vector<std::string> aPickups,
                           float aRadius = 1.0f);
    // Removes "Random" from the list itself and returns one of the rest; empty when none is left.
    static std::string GetRandomPickupFromList(std::vector<std::string>& aPickups);
    // One of all the kinds of "PickUps".
    static std::string GetRandomPickup();
    // Grants the reward of one collected pick-up and publishes the collection; returns the shown name.
    static std::string PickUpReward(platform::SceneObject* anObject, std::string_view aType,
                                    const PickUpData& aPickupData);
    static void SetPickupsActive(bool aBool);
    // The cash multiplier of pick-ups: 2 with "ShopItem9", else 1.
    static int CashMultiplier();
    // The pick-ups that are in the level now.
    static std::vector<platform::SceneObject*> PickUps();
    // Takes a pick-up out of the level: back to its template's pool, or destroyed.
    static void Remove(platform::SceneObject& aPickUp);

private:
    static inline int pKillListener = -1;
    static inline int pGadgetListener = -1;
    static inline int pDestructibleListener = -1;  // a destroyed prop drops its pick-ups
};
