/*
 * Spawns, moves and expires the particles of one emitter and works out how each looks at its
 * present age. The update passes the frame time to simulate, which ages and moves the living
 * particles, drops the expired ones and then emits new ones; burst goes through the same emit.
 * Positions are stored in world or emitter space depending on worldSpace, and the position, size
 * and colour functions derive their results from a stored particle without changing it.
 */
#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ComponentList.h"

namespace engine {
namespace {
// A stalled frame or a huge rate must not flood the world with particles.
constexpr std::size_t kMaxParticles = 4096;

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

ParticleEmitter::ParticleEmitter() { ComponentList<ParticleEmitter>::add(this); }

void ParticleEmitter::burst(int count) {
    if (count > 0) emit(count);
}

void ParticleEmitter::emit(int count) {
    const SceneObject* o = sceneObject();
    const glm::mat4 world = o ? o->worldMatrix() : glm::mat4(1.0f);
    // Dividing each axis by its length leaves rotation without scale, so a scaled object does not
    // throw its particles faster. An axis of almost no length is left alone, as dividing by it
    // would blow up.
    glm::mat3 rotation(world);
    for (int c = 0; c < 3; ++c) {
        float len = glm::length(rotation[c]);
        if (len > 1e-6f) rotation[c] /= len;
    }
    const glm::vec3 origin = worldSpace ? glm::vec3(world[3]) : glm::vec3(0.0f);
    Random& random = Random::shared();
    const float maxAngle = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    const float lo = std::min(speed.x, speed.y), hi = std::max(speed.x, speed.y);
    for (int i = 0; i < count && m_particles.size() < kMaxParticles; ++i) {
        // Uniform over the cap of directions within `spread` of local +y.
        float cosTheta = 1.0f - random.value() * (1.0f - std::cos(maxAngle));
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = random.range(0.0f, glm::two_pi<float>());
        glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        glm::vec3 dir = worldSpace ? rotation * local : local;
        m_particles.push_back(Particle{origin, dir * random.range(lo, hi), 0.0f});
    }
}

void ParticleEmitter::simulate(float seconds) {
    // The negated test turns away NaN along with zero and negative steps.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    const float life = lifetime > 0.0f ? lifetime : 0.0f;  // NaN too
    for (auto& p : m_particles) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Removal comes before emission, so expired particles free room under the cap.
    std::erase_if(m_particles, [life](const Particle& p) { return p.age >= life; });
    if (playing && rate > 0.0f) {
        m_emitDebt += rate * seconds;
        // With rate 10 and a step of 0.25 the debt reaches 2.5: two particles are emitted and 0.5
        // carries over to the next step. The cap also keeps the conversion to int in range.
        int whole = static_cast<int>(std::min(m_emitDebt, static_cast<float>(kMaxParticles)));
        m_emitDebt -= static_cast<float>(whole);
        emit(whole);
    } else {
        m_emitDebt = 0.0f;
    }
}

void ParticleEmitter::update() { simulate(Time::deltaTime()); }

glm::vec3 ParticleEmitter::worldPositionOf(const Particle& p) const {
    if (worldSpace || !sceneObject()) return p.position;
    return glm::vec3(sceneObject()->worldMatrix() * glm::vec4(p.position, 1.0f));
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    // At age 0.3 of a 0.6 lifetime t is 0.5, so sizes 0.3 and 0 give 0.15. Without a positive
    // lifetime the end size applies.
    float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * t;
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    float t = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
    return lerp(startColor, endColor, t);
}

}  // namespace engine
