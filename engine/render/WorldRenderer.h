#pragma once
// The world draw: for every enabled perspective camera (by depth) the sky, then every mesh and
// particle of the active objects (on the camera's layers) as flat-shaded, fogged triangles
// sorted far to near. It runs as a draw pass of the runtime before the canvases; a camera tied
// to a canvas is drawn by the canvas pass instead, right after that canvas. Headless runs do
// all the work but the final draw call, so benchmarks measure it.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleEmitter;
class Runtime;
class SceneObject;
class WorldEnvironment;
struct Sprite;

class WorldRenderer {
public:
    // Draw-pass order: before anything else drawn in step 10.
    static constexpr int kDrawOrder = -1000;

    struct Stats {
        std::size_t cameras = 0;
        std::size_t meshes = 0;
        std::size_t triangles = 0;  // handed to the renderer
        std::size_t culled = 0;     // back faces, near-plane crossings and off-screen triangles
        std::size_t meshesCulled = 0;  // whole meshes outside the view
    };

    // Draws every perspective camera's view into `renderer`.
    void draw(Renderer& renderer);
    // One camera's view (the sky and the world), for tests and tools.
    void drawCamera(Renderer& renderer, const Camera& camera);
    const Stats& lastStats() const { return m_stats; }

    // The current run's world renderer.
    static WorldRenderer& shared();
    // Registers the world draw pass on a runtime; returns the pass id.
    static int install(Runtime& runtime);

    // A lit colour: `base` under `env`'s sun and ambient for a face with this world normal.
    static Color shade(Color base, glm::vec3 normal, const WorldEnvironment* env);
    // `c` fogged for a view distance under `env` (linear between fogStart and fogEnd).
    static Color fog(Color c, float distance, const WorldEnvironment* env);

private:
    struct Tri {
        Vertex2D v[3];
        float depth;  // mean depth of the corners along the view
        Texture* texture;
    };
    void drawSky(Renderer& renderer, const Camera& camera);
    void addMesh(const MeshRenderer& mesh);
    bool sphereVisible(glm::vec3 viewCentre, float radius) const;
    void addGrid(glm::vec3 centre, glm::vec3 a, glm::vec3 b, Color color, bool lit, Texture* texture, glm::vec2 uv00,
                 glm::vec2 uvA, glm::vec2 uvB);
    void addSphere(glm::vec3 radii, Color color, bool lit);
    void addBillboard(glm::vec3 worldCentre, glm::vec2 extent, Color color, bool lit, Texture* texture, float u0,
                      float v0, float u1, float v1);
    void addParticles(const ParticleEmitter& emitter);
    void addViewTriangle(const glm::vec3 v[3], const glm::vec2 uv[3], Color color, bool cullBack, Texture* texture);

    // The camera being drawn.
    Rect m_rect;
    float m_focal = 1.0f, m_near = 0.3f, m_far = 200.0f;
    glm::mat4 m_view{1.0f};
    glm::mat3 m_cameraRotation{1.0f};
    const WorldEnvironment* m_env = nullptr;
    float m_tanHalfWidth = 1.0f, m_tanHalfHeight = 1.0f;
    float m_fogStart2 = 0.0f;  // fogStart squared
    // The mesh being added.
    glm::mat4 m_modelView{1.0f};
    bool m_mirrored = false;
    const SceneObject* m_cachedObject = nullptr;
    glm::mat4 m_cachedWorld{1.0f};

    std::vector<std::uint64_t> m_order;  // sort keys, far to near

    std::vector<Tri> m_tris;
    std::vector<Vertex2D> m_batch;
    Stats m_stats;
};

}  // namespace engine
