/*
 * Simulates particles on the CPU: a step ages and moves the live ones, drops the expired, then
 * walks the elapsed time through the start delay and the cycles to emit new ones. Play and Stop
 * set the playing state and timers, Simulate does the work, and Update feeds it the frame time.
 * New particles go through EmitOne, which drops them once maxParticles are live. Auto-play stays
 * pending from OnEnable until Simulate, Play or Stop settles it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

constexpr float kGravity = 9.81f;

// A negative minimum returns aValue without touching the stream, so switching a minimum on or off
// shifts the random numbers that follow.
float Pick(RandomStream& aRandom, float aMin, float aValue) {
    return aMin < 0.0f ? aValue : aRandom.Range(aMin, aValue);
}

}  // namespace

void ParticleSystem::OnCreate() {
    // Each system has its own stream, seeded from the game's, so runs with one seed repeat.
    pRandom.Seed(static_cast<std::uint64_t>(Random::Range(0, 0x7FFFFFFF)) ^ 0x5DEECE66Dull);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    pAwakePending = true;
}

void ParticleSystem::SettleAwake() {
    if (!pAwakePending) return;
    pAwakePending = false;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop(true);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
    pAwakePending = false;
    if (pPlaying) return;
    pPlaying = true;
    pCycleTime = 0.0f;
    pEmitCarry = 0.0f;
    pDelayLeft = std::max(startDelay, 0.0f);
}

void ParticleSystem::Stop(bool aClear) {
    pAwakePending = false;
    pPlaying = false;
    if (aClear) Clear();
}

void ParticleSystem::Clear() { pParticles.clear(); }

void ParticleSystem::Emit(int aCount) {
    for (int i = 0; i < aCount; ++i) EmitOne();
}

bool ParticleSystem::IsAlive() const { return isPlaying() || !pParticles.empty(); }

Vector3 ParticleSystem::WorldPosition(const Particle& aParticle) const {
    return simulationSpace == SimulationSpace::World ? aParticle.position
                                                     : transform().TransformPoint(aParticle.position);
}

float ParticleSystem::SizeOf(const Particle& aParticle) const {
    const float t = std::clamp(aParticle.age / aParticle.lifetime, 0.0f, 1.0f);
    return aParticle.size * (1.0f + (endSizeFactor - 1.0f) * t);
}

Color ParticleSystem::ColorOf(const Particle& aParticle) const {
    const float t = std::clamp(aParticle.age / aParticle.lifetime, 0.0f, 1.0f);
    const Color& c = aParticle.color;
    const Color& e = endColorFactor;
    return {c.r * (1.0f + (e.r - 1.0f) * t), c.g * (1.0f + (e.g - 1.0f) * t), c.b * (1.0f + (e.b - 1.0f) * t),
            c.a * (1.0f + (e.a - 1.0f) * t)};
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(pParticles.size()) >= maxParticles) return;
    Vector3 origin;
    Vector3 direction;
    if (shape == ParticleShape::Sphere) {
        direction = pRandom.OnUnitSphere();
        origin = pRandom.InsideUnitSphere() * shapeRadius;
    } else {
        // One disc point gives both start and direction: the centre shoots straight along z, the
        // rim leans by the full angle (25 degrees: spread 0.466).
        const Vector2 disc = pRandom.InsideUnitCircle();
        origin = Vector3(disc.x, disc.y, 0.0f) * shapeRadius;
        // A direction within the cone's half-angle, leaning outwards with the point on the disc.
        const float spread = std::tan(std::clamp(shapeAngle, 0.0f, 89.0f) * Math::Deg2Rad);
        direction = Vector3(disc.x * spread, disc.y * spread, 1.0f).Normalized();
    }
    Particle particle;
    // The floor keeps the age / lifetime divisions in SizeOf and ColorOf away from zero.
    particle.lifetime = std::max(Pick(pRandom, startLifetimeMin, startLifetime), 1e-3f);
    particle.size = Pick(pRandom, startSizeMin, startSize);
    particle.color = startColor;
    const float speed = Pick(pRandom, startSpeedMin, startSpeed);
    if (simulationSpace == SimulationSpace::World) {
        particle.position = transform().TransformPoint(origin);
        particle.velocity = transform().TransformDirection(direction) * speed;
    } else {
        particle.position = origin;
        particle.velocity = direction * speed;
    }
    pParticles.push_back(particle);
}

void ParticleSystem::Simulate(float aSeconds) {
    SettleAwake();
    if (aSeconds <= 0.0f) return;
    // Ageing and motion of the live particles.
    Vector3 gravity = Vector3(0, -kGravity * gravityModifier, 0);
    // Local velocities need gravity in the system's own axes, or a tilted system would pull its
    // particles sideways.
    if (simulationSpace == SimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
    for (Particle& particle : pParticles) {
        particle.age += aSeconds;
        particle.velocity += gravity * aSeconds;
        particle.position += particle.velocity * aSeconds;
    }
    // Runs before emission, so particles born in this step start at age 0 and first move in the
    // next.
    std::erase_if(pParticles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!pPlaying) return;
    float left = aSeconds;
    if (pDelayLeft > 0.0f) {
        const float used = std::min(pDelayLeft, left);
        pDelayLeft -= used;
        left -= used;
        if (pDelayLeft < 1e-6f) pDelayLeft = 0.0f;  // float frame times must not leave a sliver
        if (left <= 1e-6f || pDelayLeft > 0.0f) return;
    }
    // With a duration of 0 the loop's step would be 0 and a looping system would never leave it.
    const float cycle = std::max(duration, 1e-3f);
    while (left > 0.0f && pPlaying) {
        // Cuts the time at cycle ends: at 0.9 of a 1 s cycle, 0.3 s runs as 0.1 and then 0.2.
        const float step = std::min(left, cycle - pCycleTime);
        const float from = pCycleTime;
        const float to = pCycleTime + step;
        // With emission off the cycle clock runs on but nothing is carried, so switching it back
        // on releases no backlog; bursts passed meanwhile are skipped.
        if (pEmission) {
            pEmitCarry += rateOverTime * step;
            // A rate of 10 over 0.1 s emits one, float rounding of the frame time aside.
            const int count = static_cast<int>(pEmitCarry + 1e-4f);
            // The fraction waits for the next step: 2.5 due emits 2 and carries 0.5.
            pEmitCarry -= static_cast<float>(count);
            Emit(count);
            for (const ParticleBurst& burst : bursts) {
                // The start of a step is included and its end is not, so a burst on the border of
                // two steps fires once, in the later one. The last step of a cycle includes its
                // end, so a burst at exactly the duration still fires.
                const bool due =
                    burst.time >= from && (burst.time < to || (to >= cycle && burst.time <= cycle));
                if (due) Emit(burst.count);
            }
        }
        pCycleTime = to;
        left -= step;
        if (pCycleTime >= cycle - 1e-6f) {
            if (looping) {
                pCycleTime = 0.0f;
            } else {
                pPlaying = false;
                pCycleTime = cycle;
            }
        }
    }
}

Bounds ParticleSystem::bounds() const {
    if (pParticles.empty()) return Bounds(transform().position(), Vector3());
    Bounds box(WorldPosition(pParticles.front()), Vector3());
    float largest = 0.0f;
    for (const Particle& particle : pParticles) {
        box.Encapsulate(WorldPosition(particle));
        // Size runs linearly from factor 1 to endSizeFactor, so the larger of the two is the peak:
        // size 2 with factor 3 counts as 6 and widens the box by 3 on each side.
        largest = std::max(largest, particle.size * std::max(endSizeFactor, 1.0f));
    }
    box.extents += Vector3::One() * (largest * 0.5f);
    return box;
}

}  // namespace platform
