#pragma once
// The explosive the hero throws with the secondary fire: a plain object he owns. Held down, it
// throws at once and then once every `sourceRof` seconds; let go, the next press throws at once.
// Each throw is a projectile of the record's `type` (the grenade aims itself at the hero's aim
// hit), costs one of `ammo` unless the ammunition is unlimited (the record says so, or the shop's
// explosive belt "ShopItem3" is bought), and plays "Weapons/" + `sound` on the hero.
//
// The kinds: ExplosiveGrenade and ExplosiveNone add nothing but their name, which picks their
// record (the class name without "Explosive"); NoneExplosive throws nothing at all.
#include <string>

#include "characters/ExplosiveData.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class HitData;

class Explosive {
public:
    Explosive() = default;
    explicit Explosive(std::string aClassName) : pClassName(std::move(aClassName)) {}
    virtual ~Explosive() = default;
    Explosive(const Explosive&) = delete;
    Explosive& operator=(const Explosive&) = delete;

    platform::Ref<platform::SceneObject> parent;  // the thrower
    platform::Ref<platform::SceneObject> camera;  // the active camera at set-up
    ExplosiveData explosiveData;

    // Reads the record named by the class name less its first nine letters. A kind without a
    // record (or with a broken one) is logged and throws nothing: its ammunition is 0.
    void Initialize(platform::SceneObject& aParent);
    // Once a frame with the secondary fire and the thrower's aim hit; true when it threw.
    bool Update(bool aFire, const HitData& aHitData);
    void Destroy() {}

    const std::string& className() const { return pClassName; }

protected:
    virtual void InitializeSpecific() {}
    virtual void UpdateEffects() {}
    virtual void UseExplosive(const HitData& aHitData);

private:
    std::string pClassName = "Explosive";
};

class ExplosiveGrenade : public Explosive {
public:
    ExplosiveGrenade() : Explosive("ExplosiveGrenade") {}
};

class ExplosiveNone : public Explosive {
public:
    ExplosiveNone() : Explosive("ExplosiveNone") {}
};

class NoneExplosive : public Explosive {
public:
    NoneExplosive() : Explosive("NoneExplosive") {}

protected:
    void InitializeSpecific() override {}
    void UpdateEffects() override {}
    void UseExplosive(const HitData&) override {}
};
