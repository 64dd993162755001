/*
 * Starts the gadgets and keeps their effects going. Initialize records the owner, name and start
 * time, lets the kind switch itself on, and only then tells the listeners, who therefore find it
 * active.
 */
#include "characters/Gadget.h"

#include "audio/AudioManager.h"
#include "characters/Character.h"
#include "characters/GadgetManager.h"
#include "characters/WeaponManager.h"
#include "game/MissionClock.h"
#include "game/Scripts.h"

void Gadget::Initialize(Character& anOwner) {
    pOwner = platform::Ref<platform::Component>(&anOwner);
    type = pClassName;
    activationTime = MissionClock::elapsed;
    InitializeSpecific(anOwner);
    GadgetManager::onGadgetInitialized.Invoke(type);
}

// Null once the owner is gone, so callers must check.
Character* Gadget::owner() const { return dynamic_cast<Character*>(pOwner.Get()); }

void Gadget::PlaySound(std::string_view aName) {
    if (AudioManager* audio = Scripts::audioManager.get()) audio->PlaySFX(aName);
}

void TimeFreeze::InitializeSpecific(Character&) {
    gadgetActive = true;
    PlaySound("Interface/GadgetBulletTime");
}

void TimeFreeze::Update() {
    if (!gadgetActive) return;
    // Refilled to 1 at every update, so bullet time spent in between is given back while the
    // gadget is active.
    if (Character* holder = owner()) holder->characterData.bulletTimeAsPercentage = 1.0f;
}

void Pigeon::InitializeSpecific(Character&) {
    gadgetActive = true;
    PlaySound("Interface/GadgetHolyPigeon");
}

void Magnet::InitializeSpecific(Character&) {
    gadgetActive = true;
    PlaySound("Interface/GadgetCashMagnet");
}

void CashForKills::InitializeSpecific(Character&) {
    gadgetActive = true;
    PlaySound("Interface/GadgetPainKiller");
}

void RapidFire::InitializeSpecific(Character&) {
    gadgetActive = true;
    // The effect lies in a flag WeaponManager shares, not in the gadget or its owner.
    WeaponManager::rapidFire = true;
}

void RabbitsFoot::InitializeSpecific(Character&) {
    gadgetActive = true;
    PlaySound("Interface/GadgetRabbitsFoot");
}
