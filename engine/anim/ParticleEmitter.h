#pragma once
// World particles, drawn as billboards by the world draw. Simulated on scaled time, so a pause
// freezes them; directions and speeds come from the run's random source.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

struct Sprite;

class ParticleEmitter : public Component {
public:
    ParticleEmitter();

    float rate = 0;  // particles per second while playing (0: bursts only)
    float duration = 5.0f;  // seconds of one emission cycle, the system's main duration
    float lifetime = 0.6f;
    glm::vec2 speed{1.0f, 3.0f};  // smallest and largest start speed
    float spread = 30.0f;         // degrees around local +y
    glm::vec3 gravity{0.0f, -4.0f, 0.0f};
    float startSize = 0.3f, endSize = 0.0f;
    Color startColor = Color::white(), endColor{1, 1, 1, 0};
    bool playing = false;
    bool worldSpace = true;  // false: particles follow the emitter as it moves
    const Sprite* sprite = nullptr;  // textured particles; untextured squares without

    void burst(int count);
    void play() { playing = true; }
    void stop() { playing = false; }
    std::size_t aliveCount() const { return m_particles.size(); }

    struct Particle {
        glm::vec3 position;  // world (or local to the emitter when not worldSpace)
        glm::vec3 velocity;
        float age;
    };
    const std::vector<Particle>& particles() const { return m_particles; }
    // A particle's world position, size and colour now.
    glm::vec3 worldPositionOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    // Advances every particle and emits by `rate`; the per-frame notice calls it with the
    // frame time.
    void simulate(float seconds);
    void update() override;

private:
    void emit(int count);

    std::vector<Particle> m_particles;
    float m_emitDebt = 0.0f;
};

}  // namespace engine
