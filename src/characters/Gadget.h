#pragma once
// The perks the hero collects during a mission (pick-ups of the kind "Gadget"): plain objects he
// owns, one per kind, which stay until he is gone. A kind is made by its class name through the
// type registry; `type` is that name.
//
//   TimeFreeze    bullet time never runs out (its reserve is held full every frame)
//   Pigeon        a lethal hit lifts the hero up and restores him instead (the hero's rule)
//   Magnet        pick-ups fly to the hero (published to the pick-ups through GadgetManager)
//   CashForKills  every kill also pays its score as cash (the mission's scoring)
//   RapidFire     the hero's weapons count their rate of fire down four times as fast, until the
//                 next mission start
//   RabbitsFoot   nothing but its sound
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Character;

class Gadget {
public:
    Gadget() = default;
    explicit Gadget(std::string aClassName) : pClassName(std::move(aClassName)) {}
    virtual ~Gadget() = default;
    Gadget(const Gadget&) = delete;
    Gadget& operator=(const Gadget&) = delete;

    std::string type = "Default";
    bool gadgetActive = false;
    // The mission clock (milliseconds of the current mission) when the gadget was made.
    std::int32_t activationTime = 0;

    // The owner's record and weapons are reached through the owner.
    void Initialize(Character& anOwner);
    virtual void Update() {}
    // A second pick-up of the same kind: the owner calls ResetGadget and SetGadgetActive(true).
    virtual void ResetGadget() {}
    virtual void SetGadgetActive(bool aState) { gadgetActive = aState; }
    virtual void Destroy() {}

    const std::string& className() const { return pClassName; }

protected:
    virtual void InitializeSpecific(Character& anOwner) { static_cast<void>(anOwner); }
    Character* owner() const;
    static void PlaySound(std::string_view aName);

private:
    std::string pClassName = "Gadget";
    platform::Ref<platform::Component> pOwner;
};

class TimeFreeze : public Gadget {
public:
    TimeFreeze() : Gadget("TimeFreeze") {}
    void Update() override;

protected:
    void InitializeSpecific(Character& anOwner) override;
};

class Pigeon : public Gadget {
public:
    Pigeon() : Gadget("Pigeon") {}

protected:
    void InitializeSpecific(Character& anOwner) override;
};

class Magnet : public Gadget {
public:
    Magnet() : Gadget("Magnet") {}

protected:
    void InitializeSpecific(Character& anOwner) override;
};

class CashForKills : public Gadget {
public:
    CashForKills() : Gadget("CashForKills") {}

protected:
    void InitializeSpecific(Character& anOwner) override;
};

class RapidFire : public Gadget {
public:
    RapidFire() : Gadget("RapidFire") {}

protected:
    void InitializeSpecific(Character& anOwner) override;
};

class RabbitsFoot : public Gadget {
public:
    RabbitsFoot() : Gadget("RabbitsFoot") {}

protected:
    void InitializeSpecific(Character& anOwner) override;
};
