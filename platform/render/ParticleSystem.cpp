/*
 * Simulates particles as a position, a velocity and an age in a chosen space, and draws them as
 * quads in the system's own plane. Each update first moves and ages the particles that there are
 * and only then emits, so those it adds keep age zero until the next one. Emit and DrawWith use
 * opposite matrices, from the system into the simulation space and back, and must change together.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/base/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/types/Class.h"

namespace Orvid {

ORVID_ENUM(SimulationSpace, "Orvid.SimulationSpace", Local, World, Custom);
ORVID_CLASS(ParticleSystem, "Orvid.ParticleSystem");

void ParticleSystem::Describe(Class<ParticleSystem>& type) {
    constexpr Use Both = Stored | Scripted;
    type.Base<Renderer>()
        .Field("playOnAwake", &ParticleSystem::playOnAwake, Both)
        .Field("loop", &ParticleSystem::loop, Both)
        .Field("duration", &ParticleSystem::duration, Both)
        .Field("rateOverTime", &ParticleSystem::rateOverTime, Both)
        .Field("burstCount", &ParticleSystem::burstCount, Both)
        .Field("startLifetime", &ParticleSystem::startLifetime, Both)
        .Field("startSpeed", &ParticleSystem::startSpeed, Both)
        .Field("startSize", &ParticleSystem::startSize, Both)
        .Field("arc", &ParticleSystem::arc, Both)
        .Field("gravity", &ParticleSystem::gravity, Both)
        .Field("startColor", &ParticleSystem::startColor, Both)
        .Field("endColor", &ParticleSystem::endColor, Both)
        .Field("sprite", &ParticleSystem::sprite, Both)
        .Field("emissionEnabled", &ParticleSystem::emissionEnabled, Both)
        .Field("simulationSpace", &ParticleSystem::simulationSpace, Both)
        .Field("customSimulationSpace", &ParticleSystem::customSimulationSpace, Both)
        .Property("isEmitting", &ParticleSystem::IsEmitting)
        .Property("isPlaying", &ParticleSystem::IsPlaying)
        .Property("particleCount", &ParticleSystem::ParticleCount)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Play() {
    if (isEmitting) return;
    isEmitting = true;
    // A fraction owed from an earlier run must not carry over into this one.
    roundTime = owedParticles = 0;
    if (emissionEnabled) Emit(burstCount);
}

void ParticleSystem::Emit(int count) {
    const Transform* space = SpaceTransform();
    Matrix toSpace;
    // In the system's own space the matrix stays the identity. Otherwise the way leads through the
    // world: out of the system, then into the custom transform if there is one.
    if (!IsInOwnSpace())
        toSpace = space ? space->WorldToLocal() * GetTransform().LocalToWorld() : GetTransform().LocalToWorld();
    // With 9990 particles alive and a count of 50, only 10 are made. A count of zero or less makes
    // none.
    for (int left = std::min(count, MaxParticles - ParticleCount()); left > 0; --left) {
        // With an arc of 90, a random value of 0.75 gives 22.5 degrees. Angle zero points along y,
        // hence the sine for x.
        const float angle = (Random::Value() - 0.5f) * arc * DegreesToRadians;
        const Vector3 velocity = Vector3(std::sin(angle), std::cos(angle), 0) * startSpeed;
        particles.push_back({.position = toSpace.MultiplyPoint({}), .velocity = toSpace.MultiplyVector(velocity)});
    }
}

// Null alone cannot tell the system's own space from the world, so callers ask IsInOwnSpace first.
const Transform* ParticleSystem::SpaceTransform() const {
    if (simulationSpace != SimulationSpace::Custom) return nullptr;
    return customSimulationSpace.Get();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // Without this, Play would return at once when the system is enabled again, and no new round
    // would start.
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    MoveParticles(Time::DeltaTime());
    if (isEmitting && emissionEnabled) RunEmission(Time::DeltaTime());
}

void ParticleSystem::MoveParticles(float seconds) {
    for (Particle& particle : particles) {
        particle.age += seconds;
        // Gravity pulls along the y axis of the simulation space. The velocity changes before the
        // position: at gravity 10, a step of 0.1 takes a resting particle to -1 and moves it by
        // -0.1.
        particle.velocity.y -= gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    // Written as a negation so that a lifetime that is not a number removes the particles too,
    // instead of keeping them forever.
    std::erase_if(particles, [this](const Particle& particle) { return !(particle.age < startLifetime); });
}

void ParticleSystem::RunEmission(float seconds) {
    // At 10 a second, a step of 0.25 owes 2.5 and leaves 0.5 for the next, which then owes 3.
    // Particles refused because the system is full are not owed later.
    const float owed = owedParticles + rateOverTime * seconds;
    Emit(ClampToInt(owed, 0, MaxParticles));
    // An infinite or undefined amount would otherwise stay in the sum and spoil all later steps.
    owedParticles = std::isfinite(owed) ? owed - std::floor(owed) : 0;

    roundTime += seconds;
    if (roundTime < duration) return;
    roundTime = 0;
    isEmitting = loop;
    if (loop) Emit(burstCount);
}

void ParticleSystem::DrawWith(Painter& painter, Material* material) {
    // The state is the same for all the quads, which lets the painter gather them into one draw
    // call.
    const DrawState state{material, sprite ? sprite->GetTexture() : nullptr, std::nullopt, MaskStencil()};
    const Rectangle uv = sprite ? sprite->Uv() : Rectangle{0, 0, 1, 1};
    const Vector2 half = Vector2::One() * startSize / 2;
    // Particles of another space are drawn where they are seen in the system's plane.
    const Transform* space = SpaceTransform();
    Matrix toLocal;
    if (!IsInOwnSpace())
        toLocal = space ? GetTransform().WorldToLocal() * space->LocalToWorld() : GetTransform().WorldToLocal();
    for (const Particle& particle : particles) {
        // The lifetime is read now and not kept per particle, so changing it recolours those in
        // flight. At age 1 of 4, the colour is a quarter of the way to the end colour.
        const Color32 color(Lerp(startColor, endColor, particle.age / startLifetime));
        const Vector3 at = toLocal.MultiplyPoint(particle.position);
        const Vector2 centre(at.x, at.y);
        painter.DrawQuad(Rectangle::FromMinMax(centre - half, centre + half), uv, color, GetTransform().LocalToWorld(),
                         state);
    }
}

}  // namespace Orvid
