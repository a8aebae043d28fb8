/*
 * Simulates short-lived particles on the CPU and turns them into camera-facing quads for the
 * frame's draw list. Play starts a cycle with a burst through Emit, and OnFrame then ages and
 * moves the particles, drops the expired ones and emits more while the cycle lasts. Collect only
 * reads that state, deriving size and fade from each particle's age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReaders.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    using P = ParticleSystem;
    f.Field("duration", &P::duration)
        .Field("loop", &P::loop)
        .Field("startColor", &P::startColor)
        .Field("startLifetime", &P::startLifetime)
        .Field("startSpeed", &P::startSpeed)
        .Field("startSize", &P::startSize)
        .Field("gravity", &P::gravity)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("burstCount", &P::burstCount, 0, MAX_PARTICLES)
        .Field("rate", &P::rate, 0.0f, MAX_RATE)
        .Field("additive", &P::additive)
        .Field("upwards", &P::upwards)
        .Field("maxParticles", &P::maxParticles, 0, MAX_PARTICLES);
}

// The start colour is left out here because Collect multiplies it into each instance.
std::shared_ptr<Material> ParticleSystem::MakeMaterial() const {
    auto m = std::make_shared<Material>();
    m->shading = Shading::Billboard;
    m->blend = additive ? Blend::Additive : Blend::Alpha;
    m->texture = Texture::SoftCircle();
    return m;
}

void ParticleSystem::OnCreate() {
    Renderer::OnCreate();
    // Each system has its own sequence, so particles never shift the game's
    // seeded random numbers; creation order keeps runs repeatable.
    static uint32_t systems = 0;
    // The final OR keeps the state odd and so never zero, a value a xorshift generator cannot
    // leave.
    random_.state = 0x9E3779B9u * ++systems | 1u;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // A call during emission changes nothing, so it neither restarts the cycle nor adds a burst.
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0;
    rateDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { emitting_ = false; }

float ParticleSystem::Scale() const {
    Vector3 s = transform().localScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

void ParticleSystem::Emit(int count) {
    // Most frames of a steady rate emit nothing: the position is read only
    // for a particle to come.
    if (count <= 0 || int(particles_.size()) >= maxParticles) return;
    const Vector3 origin = transform().position();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A uniform direction on the sphere (or its upper half).
        float z = random_.Next01() * 2 - 1;
        float angle = random_.Next01() * 2 * Mathf::PI;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Vector3 dir{r * std::cos(angle), z, r * std::sin(angle)};
        if (upwards) dir.y = std::abs(dir.y);
        float speed = startSpeed * (0.5f + 0.5f * random_.Next01());
        float life = startLifetime * (0.7f + 0.3f * random_.Next01());
        // The floor on lifetime keeps Collect's age / lifetime from dividing by zero.
        particles_.push_back({origin, Vector3::zero(), dir * speed, 0, std::max(life, 0.01f)});
    }
}

void ParticleSystem::OnFrame() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.offset += p.velocity * dt;
    }
    // Expired particles go before any emission, which frees their places under maxParticles and
    // keeps the age ratio below 1 in Collect.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    cycleTime_ += dt;
    if (rate > 0) {
        // The fraction carries over: at rate 20 and dt 0.016 each frame adds 0.32, so the fourth
        // reaches 1.28, emits one and keeps 0.28.
        rateDebt_ += rate * dt;
        int n = static_cast<int>(rateDebt_);
        rateDebt_ -= n;
        Emit(n);
    }
    if (cycleTime_ >= duration) {
        if (loop) {
            // The overshoot carries into the next cycle: 1.02 with duration 1 becomes 0.02. A
            // frame spanning several cycles still gives one burst.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 0.01f));
            Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::Collect(FrameDrawList& list) {
    if (particles_.empty()) return;
    const Material& m = *sharedMaterial();
    const Mesh& quad = Mesh::Get(Mesh::Primitive::Quad);
    auto& batch = list.Batch(quad, m.texture, m.shading, m.blend);
    const float scale = Scale();
    for (const auto& p : particles_) {
        float k = p.age / p.lifetime;
        float size = startSize * scale * (1 - 0.5f * k);
        // Only the offset is scaled, so a scale change spreads live particles without moving their
        // origins.
        Vector3 position = p.origin + p.offset * scale;
        if (!list.InView(position, size)) continue;
        InstanceData& d = batch.emplace_back();
        Matrix4x4 model = Matrix4x4::TRS(position, Quaternion::identity(), {size, size, size});
        std::copy(std::begin(model.m), std::end(model.m), d.model);
        // Fades out over its life.
        d.color[0] = startColor.r * m.color.r;
        d.color[1] = startColor.g * m.color.g;
        d.color[2] = startColor.b * m.color.b;
        d.color[3] = startColor.a * m.color.a * (1 - k);
    }
}

}  // namespace engine
