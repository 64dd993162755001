#pragma once
// Particles simulated on the CPU each frame (scaled time; so headless runs count them too) and
// drawn as camera-facing squares with the system's material.
//
// A cycle lasts `duration` seconds after `startDelay`; particles are emitted at `rateOverTime`
// per second and by bursts at fixed times of the cycle. A looping system starts a new cycle when
// one ends; a system that stops looping finishes its current cycle and stops. Switching emission
// off keeps the live particles moving (they fade where they are); Stop() ends emission too, and
// Stop(true) also clears them. With world simulation particles stay where they were emitted when
// the system moves; with local simulation they move with it.
//
// Alive: playing (in the start delay too) or with particles left. A system that never played or
// sits on an inactive object is not alive. With `playOnAwake` the system starts when its object
// becomes active, and again each time it becomes active later; deactivation clears it. The start
// is settled at the first step after activation, so code that adds a system may still switch
// `playOnAwake` off (or call Stop) in the same call; until then it counts as playing.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"

namespace platform {

enum class ParticleShape { Cone, Sphere };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
};

struct Particle {
    Vector3 position;  // world or local, as the system simulates
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

class ParticleSystem : public Renderer {
public:
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startLifetimeMin = -1.0f;  // below 0: always startLifetime; else a random value between
    float startSpeed = 5.0f;
    float startSpeedMin = -1.0f;
    float startSize = 1.0f;
    float startSizeMin = -1.0f;
    Color startColor = Color::White();
    // Size and colour over a particle's life run from 1 x / startColor to these factors.
    float endSizeFactor = 1.0f;
    Color endColorFactor = Color::White();
    float gravityModifier = 0.0f;  // times 9.81 m/s^2 downwards
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // cone: half-angle of the directions, degrees, about forward
    float shapeRadius = 1.0f;  // cone: radius of the base disc; sphere: radius

    void Play();
    void Stop(bool aClear = false);
    void Clear();
    // Emits aCount particles at once, playing or not.
    void Emit(int aCount);
    bool emissionEnabled() const { return pEmission; }
    void SetEmissionEnabled(bool aEnabled) { pEmission = aEnabled; }

    bool isPlaying() const { return pPlaying || (pAwakePending && playOnAwake); }
    bool isEmitting() const { return isPlaying() && pEmission && pDelayLeft <= 0.0f; }
    bool IsAlive() const;
    int particleCount() const { return static_cast<int>(pParticles.size()); }
    const std::vector<Particle>& particles() const { return pParticles; }
    // Seconds into the current cycle.
    float time() const { return pCycleTime; }
    // Particle positions in world space; size and colour at the particle's age.
    Vector3 WorldPosition(const Particle& aParticle) const;
    float SizeOf(const Particle& aParticle) const;
    Color ColorOf(const Particle& aParticle) const;
    void Seed(std::uint64_t aSeed) { pRandom.Seed(aSeed); }

    Bounds bounds() const override;

    // Advances the system by aSeconds (the per-frame step calls it with the frame time).
    void Simulate(float aSeconds);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void EmitOne();
    void SettleAwake();

    std::vector<Particle> pParticles;
    RandomStream pRandom{0x9E3779B97F4A7C15ull};
    float pCycleTime = 0.0f;
    float pDelayLeft = 0.0f;
    float pEmitCarry = 0.0f;
    bool pPlaying = false;
    bool pAwakePending = false;  // activated; auto-play not yet settled
    bool pEmission = true;
};

}  // namespace platform
