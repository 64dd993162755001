#pragma once
// The hero's power kinds: each one is the class "Power" + its name (PowerSlowMo).
#include <memory>
#include <string_view>

class Power;

class PowerManager {
public:
    PowerManager() = delete;

    enum class POWERS { None = 0, FastMo = 1, SlowMo = 2, SuperJump = 3 };
    static constexpr std::string_view kPowerNames[] = {"None", "FastMo", "SlowMo", "SuperJump"};
    static constexpr int kCount = 4;
    static std::string_view Name(POWERS aPower) { return kPowerNames[static_cast<int>(aPower)]; }
    static bool FromName(std::string_view aName, POWERS& aPower);
    // A power of the class "Power" + Name(aPower), not yet initialised; PowerNone (logged) when
    // that class is not registered.
    static std::unique_ptr<Power> Create(POWERS aPower);

    static void Initialize() {}
    static void Reset() {}
};
