// Emits square particles in its own plane, which fly straight, fall and fade. It is its own renderer.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Transform.h"

namespace Orvid {

// Where the particles fly once emitted: with the system, left behind in the world, or with another transform.
enum class SimulationSpace { Local, World, Custom };

class ParticleSystem final : public Renderer {
public:
    static constexpr int MaxParticles = 10000;

    static void Describe(Class<ParticleSystem>& type);

    // Starts emitting from the beginning, unless it is emitting.
    void Play();
    // Ends the emission; the particles live on.
    void Stop() { isEmitting = false; }
    void Clear() { particles.clear(); }
    void Emit(int count);
    bool IsEmitting() const { return isEmitting; }
    bool IsPlaying() const { return isEmitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    // Plays whenever it is enabled.
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;
    float rateOverTime = 10;  // Particles in a second.
    int burstCount = 0;       // Particles at the start of each round.
    float startLifetime = 5, startSpeed = 5, startSize = 1;
    // Particles leave within this many degrees around the y axis.
    float arc = 360;
    float gravity = 0;
    Color startColor = Color::White(), endColor = Color::White();
    // Null for the material's main texture.
    Ref<Sprite> sprite;
    // While off, playing makes no new particles; those that there are live on.
    bool emissionEnabled = true;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // For the custom space; without one the particles stay in the world.
    Handle<Transform> customSimulationSpace;

private:
    // In the simulation space.
    struct Particle {
        Vector3 position, velocity;
        float age = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DrawWith(Painter& painter, Material* material) override;
    void MoveParticles(float seconds);
    void RunEmission(float seconds);
    // The simulation space's transform; null for the system's own, and the world's for none.
    const Transform* SpaceTransform() const;
    bool IsInOwnSpace() const { return simulationSpace == SimulationSpace::Local; }

    std::vector<Particle> particles;
    bool isEmitting = false;
    float roundTime = 0;
    float owedParticles = 0;
};

}  // namespace Orvid
