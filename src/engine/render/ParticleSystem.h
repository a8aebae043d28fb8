#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Xorshift.h"
#include "engine/render/ParticleMainModule.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Bursts of camera-facing soft dots (hits, deaths, pick-ups). Particles
/// live in the world, so they stay where they were emitted when the
/// emitter moves. Time is the game's scaled time. The system's own scale
/// (not its parents') enlarges it: its particles are drawn that much larger
/// and spread that much further from where they were emitted.
class ParticleSystem : public Renderer, public ParticleMainModule {
public:
    /// The most particles a data file may ask of one system.
    static constexpr int MAX_PARTICLES = 10000;
    static constexpr float MAX_RATE = 10000;  ///< particles per second at most

    bool playOnAwake = true;
    int burstCount = 16;     ///< particles emitted at the start of each cycle
    float rate = 0;          ///< particles per second during a cycle
    bool additive = false;   ///< glowing sparks instead of blended puffs
    bool upwards = false;    ///< emit over the upper half sphere only
    int maxParticles = 256;

    static void Describe(Fields<ParticleSystem>& f);

    ParticleMainModule& main() { return *this; }
    void Play();
    /// Ends emission; live particles fade out as usual.
    void Stop();
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    void Emit(int count);
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void OnCreate() override;
    void OnFrame() override;
    void Collect(FrameDrawList& list) override;

protected:
    std::shared_ptr<Material> MakeMaterial() const override;

private:
    struct Particle {
        Vector3 origin;  // where it was emitted
        Vector3 offset, velocity;  // from the origin, before the system's scale
        float age, lifetime;
    };
    /// The largest of the object's own scale factors.
    float Scale() const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float rateDebt_ = 0;
    Xorshift random_;  // the system's own sequence
};

}  // namespace engine
