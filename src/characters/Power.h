#pragma once
// The hero's held ability: a plain object he owns, made by the class name "Power" + the record's
// `power`. Each frame the hero calls Update with his `powerOn` flag; the figures multiply once a
// frame (they are not scaled by the frame time).
//
//   PowerNone       nothing
//   PowerFastMo     time scale x 1.1 while held, x 0.9 when not, kept within 1 .. 3
//   PowerSlowMo     time scale x 0.9 while held, x 1.1 when not, kept within 0.3 .. 1
//   PowerSuperJump  a boost that grows x 1.15 + 0.001 while held and decays x 0.9 when not (within
//                   0.001 .. 100) is added to the record's jump height; letting go jumps
//
// The time powers hold the scale within their range every frame, held or not, and run after the
// hero's bullet time: with one of them bullet time runs at 1 (fast) or 0.3 (slow) instead of 0.1.
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class Tolvek;

class Power {
public:
    Power() = default;
    explicit Power(std::string aClassName) : pClassName(std::move(aClassName)) {}
    virtual ~Power() = default;
    Power(const Power&) = delete;
    Power& operator=(const Power&) = delete;

    std::string type = "Default";

    void Initialize(platform::SceneObject& aParent);
    // True while the power is in use.
    virtual bool Update(bool aPowerOn) {
        static_cast<void>(aPowerOn);
        return false;
    }
    virtual void UpdateEffects() {}
    // The hero drops the power (another one is chosen).
    virtual void Destroy() {}

    const std::string& className() const { return pClassName; }

protected:
    virtual void InitializeSpecific(platform::SceneObject& aParent) { static_cast<void>(aParent); }

private:
    std::string pClassName = "Power";
};

class PowerNone : public Power {
public:
    PowerNone() : Power("PowerNone") {}
};

class PowerFastMo : public Power {
public:
    PowerFastMo() : Power("PowerFastMo") {}
    bool Update(bool aPowerOn) override;
    // The world runs at its own speed again.
    void Destroy() override;
};

class PowerSlowMo : public Power {
public:
    PowerSlowMo() : Power("PowerSlowMo") {}
    bool Update(bool aPowerOn) override;
    void Destroy() override;
};

class PowerSuperJump : public Power {
public:
    PowerSuperJump() : Power("PowerSuperJump") {}

    float jumpboost = 0.0f;
    bool previousOn = false;
    platform::Ref<Tolvek> parentScript;

    bool Update(bool aPowerOn) override;

protected:
    void InitializeSpecific(platform::SceneObject& aParent) override;
};
