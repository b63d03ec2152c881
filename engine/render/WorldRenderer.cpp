#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Images.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldEnvironment.h"

namespace engine {
namespace {

// Large faces are cut into cells of about this many units so the far-to-near sort of long
// track pieces stays close to right.
constexpr float kCellSize = 4.0f;
constexpr int kMaxCells = 8;
constexpr int kSphereSegments = 10, kSphereRings = 6;
constexpr float kSkyBandPixels = 6.0f;
constexpr int kMaxSkyBands = 64;

// Light used when a scene has no environment: a plain sun from above, no fog.
constexpr Color kDefaultSun{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Color kDefaultAmbient{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec3 kDefaultSunDirection{-0.4f, -1.0f, 0.5f};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Ascending keys order by depth from far to near, then by index. A finite float's bits, sign
// bit set for positives and all bits flipped for negatives, compare as the floats do.
std::uint64_t farFirstKey(float depth, std::uint32_t index) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(depth);
    bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return (static_cast<std::uint64_t>(~bits) << 32) | index;
}

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

glm::vec3 axisScale(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

void spriteUv(const Sprite* sprite, float& u0, float& v0, float& u1, float& v1) {
    u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    if (!sprite || !sprite->texture) return;
    float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
    if (sprite->rect.w <= 0 || sprite->rect.h <= 0 || tw <= 0 || th <= 0) return;
    u0 = sprite->rect.x / tw;
    v0 = sprite->rect.y / th;
    u1 = (sprite->rect.x + sprite->rect.w) / tw;
    v1 = (sprite->rect.y + sprite->rect.h) / th;
}

}  // namespace

Color WorldRenderer::shade(Color base, glm::vec3 normal, const WorldEnvironment* env) {
    glm::vec3 dir = env ? env->sunDirection : kDefaultSunDirection;
    Color sun = env ? env->sunColor : kDefaultSun;
    Color ambient = env ? env->ambientColor : kDefaultAmbient;
    float len = glm::length(dir), nlen = glm::length(normal);
    float diffuse = (len > 1e-6f && nlen > 1e-6f) ? std::max(0.0f, glm::dot(normal / nlen, -dir / len)) : 0.0f;
    return {base.r * clamp01(ambient.r + sun.r * diffuse), base.g * clamp01(ambient.g + sun.g * diffuse),
            base.b * clamp01(ambient.b + sun.b * diffuse), base.a};
}

Color WorldRenderer::fog(Color c, float distance, const WorldEnvironment* env) {
    if (!env) return c;
    float t;
    if (env->fogEnd > env->fogStart) t = clamp01((distance - env->fogStart) / (env->fogEnd - env->fogStart));
    else t = distance >= env->fogStart ? 1.0f : 0.0f;
    Color out = lerp(c, env->fogColor, t);
    out.a = c.a;
    return out;
}

void WorldRenderer::draw(Renderer& renderer) {
    m_stats = {};
    std::vector<Camera*> cameras;
    for (Camera* c : ComponentList<Camera>::live())
        if (c->perspective && !c->drawsAfterCanvas() && c->isActiveAndEnabled()) cameras.push_back(c);
    if (cameras.empty()) return;
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cameras) drawCamera(renderer, *c);
}

void WorldRenderer::drawCamera(Renderer& renderer, const Camera& camera) {
    const int w = renderer.outputWidth(), h = renderer.outputHeight();
    m_rect = camera.pixelRect(w, h);
    if (m_rect.w <= 0 || m_rect.h <= 0) return;
    ++m_stats.cameras;
    m_focal = camera.focalPixels(m_rect.h);
    m_near = std::max(camera.nearClip, 1e-4f);
    m_far = std::max(camera.farClip, m_near);
    m_env = WorldEnvironment::current();
    m_fogStart2 = m_env && m_env->fogStart > 0.0f ? m_env->fogStart * m_env->fogStart : 0.0f;
    m_view = camera.viewMatrix();
    m_cameraRotation = glm::mat3(glm::inverse(m_view));
    m_tris.clear();
    m_cachedObject = nullptr;
    m_tanHalfWidth = m_rect.w * 0.5f / m_focal;
    m_tanHalfHeight = m_rect.h * 0.5f / m_focal;

    renderer.setClip(&m_rect);
    if (camera.drawBackground) drawSky(renderer, camera);

    const bool everyLayer = camera.cullingMask == ~0u;
    for (MeshRenderer* mesh : ComponentList<MeshRenderer>::live()) {
        if (!mesh->isActiveAndEnabled()) continue;
        if (!everyLayer && !camera.drawsLayer(mesh->sceneObject()->layer())) continue;
        ++m_stats.meshes;
        addMesh(*mesh);
    }
    for (ParticleEmitter* emitter : ComponentList<ParticleEmitter>::live()) {
        if (!emitter->isActiveAndEnabled()) continue;
        if (!everyLayer && !camera.drawsLayer(emitter->sceneObject()->layer())) continue;
        addParticles(*emitter);
    }

    // Far to near: the painter's order stands in for a depth buffer. Sorting keys, not the
    // triangles, keeps the sort cheap; ties keep the order the triangles were made in. A key is
    // one integer (depth above index), so each comparison is one.
    m_order.clear();
    m_order.reserve(m_tris.size());
    for (std::uint32_t i = 0; i < m_tris.size(); ++i) m_order.push_back(farFirstKey(m_tris[i].depth, i));
    std::sort(m_order.begin(), m_order.end());
    m_stats.triangles += m_tris.size();
    m_batch.clear();
    Texture* batchTexture = nullptr;
    for (const std::uint64_t key : m_order) {
        const Tri& t = m_tris[static_cast<std::uint32_t>(key)];
        if (t.texture != batchTexture && !m_batch.empty()) {
            renderer.drawGeometry(batchTexture, m_batch.data(), static_cast<int>(m_batch.size()));
            m_batch.clear();
        }
        batchTexture = t.texture;
        m_batch.insert(m_batch.end(), t.v, t.v + 3);
    }
    if (!m_batch.empty()) renderer.drawGeometry(batchTexture, m_batch.data(), static_cast<int>(m_batch.size()));
    renderer.setClip(nullptr);
}

// Flat bands, not shaded triangles: the software renderer fills rectangles many times faster.
void WorldRenderer::drawSky(Renderer& renderer, const Camera& camera) {
    if (!m_env) {
        renderer.fillRect(m_rect, camera.background);
        return;
    }
    // The horizon is where a level direction ahead of the camera lands on the screen.
    glm::vec3 forward = m_cameraRotation * glm::vec3(0, 0, 1);
    const bool lookingDown = forward.y < 0.0f;
    forward.y = 0.0f;
    float horizon = m_rect.y + m_rect.h * 0.5f;
    glm::vec3 v(0.0f);
    if (glm::length(forward) > 1e-4f) v = glm::mat3(m_view) * glm::normalize(forward);
    if (v.z > 1e-4f) horizon = m_rect.y + m_rect.h * 0.5f - v.y * m_focal / v.z;
    else horizon = lookingDown ? m_rect.y : m_rect.y + m_rect.h;  // straight down or up
    horizon = std::clamp(horizon, m_rect.y, m_rect.y + m_rect.h);

    const float skyHeight = horizon - m_rect.y;
    if (skyHeight > 0.0f) {
        const int bands = std::clamp(static_cast<int>(skyHeight / kSkyBandPixels), 1, kMaxSkyBands);
        for (int i = 0; i < bands; ++i) {
            const float y0 = m_rect.y + skyHeight * static_cast<float>(i) / bands;
            const float y1 = m_rect.y + skyHeight * static_cast<float>(i + 1) / bands;
            const float t = bands > 1 ? static_cast<float>(i) / (bands - 1) : 1.0f;
            renderer.fillRect(Rect{m_rect.x, y0, m_rect.w, y1 - y0}, lerp(m_env->skyTop, m_env->skyHorizon, t));
        }
    }
    if (horizon < m_rect.y + m_rect.h)
        renderer.fillRect(Rect{m_rect.x, horizon, m_rect.w, m_rect.y + m_rect.h - horizon}, m_env->skyHorizon);
}

void WorldRenderer::addMesh(const MeshRenderer& mesh) {
    const SceneObject* object = mesh.sceneObject();
    // Tiles of one object come one after another; its matrix is worked out once.
    if (object != m_cachedObject) {
        m_cachedObject = object;
        m_cachedWorld = object->worldMatrix();
    }
    const glm::mat4 model = m_cachedWorld * glm::translate(glm::mat4(1.0f), mesh.center);
    const glm::vec3 scale = axisScale(model) * glm::abs(mesh.size);
    const glm::vec3 centre = glm::vec3(m_view * model[3]);
    // A whole mesh outside the view goes before any of its triangles are made.
    if (!sphereVisible(centre, 0.5f * glm::length(scale))) {
        ++m_stats.meshesCulled;
        return;
    }
    m_modelView = m_view * model;
    const bool lit = !mesh.unlit;
    Texture* texture = (mesh.sprite && mesh.sprite->texture) ? mesh.sprite->texture.get() : nullptr;
    const MaterialRef material = mesh.sharedMaterial();
    if (!texture && material && material->mainTexture) texture = material->mainTexture.get();
    const Color tint = material ? mesh.color * material->color() : mesh.color;
    float u0, v0, u1, v1;
    spriteUv(mesh.sprite, u0, v0, u1, v1);
    if (mesh.uvRect != Rect{0.0f, 0.0f, 1.0f, 1.0f}) {
        // uvRect counts from the bottom; the drawing's v runs down from the top.
        const float du = u1 - u0, dv = v1 - v0;
        const Rect& r = mesh.uvRect;
        const float nu0 = u0 + du * r.x, nu1 = u0 + du * (r.x + r.w);
        const float nv0 = v0 + dv * (1.0f - (r.y + r.h)), nv1 = v0 + dv * (1.0f - r.y);
        u0 = nu0, u1 = nu1, v0 = nv0, v1 = nv1;
    }

    m_mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    const glm::vec3 half = glm::abs(mesh.size) * 0.5f;  // a negative size is not a mirror
    const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    switch (mesh.shape) {
        case MeshShape::Box: {
            // Outward normal, then two tangents whose cross product is that normal.
            const glm::vec3 faces[6][3] = {{X, Y, Z}, {-X, Z, Y}, {Y, Z, X}, {-Y, X, Z}, {Z, X, Y}, {-Z, Y, X}};
            const glm::vec2 none(0.0f);
            for (const auto& f : faces)
                addGrid(f[0] * half, f[1] * half, f[2] * half, tint, lit, nullptr, none, none, none);
            break;
        }
        case MeshShape::Quad:
            if (mesh.groundQuad) {
                // Seen from above: u along +x, the top of the image at the far edge (+z).
                addGrid(glm::vec3(0.0f), Z * half.z, X * half.x, tint, lit, texture, {u0, v1}, {u0, v0},
                        {u1, v1});
            } else {
                // Facing -z: u along +x, the top of the image up.
                addGrid(glm::vec3(0.0f), Y * half.y, X * half.x, tint, lit, texture, {u0, v1}, {u0, v0},
                        {u1, v1});
            }
            break;
        case MeshShape::Sphere: addSphere(half, tint, lit); break;
        case MeshShape::Billboard:
            addBillboard(glm::vec3(model[3]), glm::vec2(scale.x, scale.y), tint, lit, texture, u0, v0, u1, v1);
            break;
    }
}

bool WorldRenderer::sphereVisible(glm::vec3 c, float r) const {
    if (c.z + r < m_near || c.z - r > m_far) return false;
    // The four side planes of the view, through the eye.
    const float sx = std::sqrt(1.0f + m_tanHalfWidth * m_tanHalfWidth);
    const float sy = std::sqrt(1.0f + m_tanHalfHeight * m_tanHalfHeight);
    if (c.x - c.z * m_tanHalfWidth > r * sx || -c.x - c.z * m_tanHalfWidth > r * sx) return false;
    if (c.y - c.z * m_tanHalfHeight > r * sy || -c.y - c.z * m_tanHalfHeight > r * sy) return false;
    return true;
}

// A face of the current mesh centred at local `centre`, spanning ±a and ±b (cross(a, b) points
// out), cut into cells no longer than kCellSize. Texture coordinates are given at the corners
// -a-b, +a-b and -a+b. The face is flat, so its corners are carried into camera space once and
// the cells are laid out there.
void WorldRenderer::addGrid(glm::vec3 centre, glm::vec3 a, glm::vec3 b, Color color, bool lit, Texture* texture,
                            glm::vec2 uv00, glm::vec2 uvA, glm::vec2 uvB) {
    const glm::vec3 p00 = glm::vec3(m_modelView * glm::vec4(centre - a - b, 1.0f));
    const glm::vec3 da = glm::vec3(m_modelView * glm::vec4(centre + a - b, 1.0f)) - p00;
    const glm::vec3 db = glm::vec3(m_modelView * glm::vec4(centre - a + b, 1.0f)) - p00;
    // A mirrored object turns its faces inside out; keep them facing out.
    glm::vec3 normal = glm::cross(da, db);
    if (m_mirrored) normal = -normal;
    const int na = std::clamp(static_cast<int>(std::ceil(glm::length(da) / kCellSize)), 1, kMaxCells);
    const int nb = std::clamp(static_cast<int>(std::ceil(glm::length(db) / kCellSize)), 1, kMaxCells);
    if (glm::dot(normal, p00) >= 0.0f) {
        m_stats.culled += static_cast<std::size_t>(2 * na * nb);
        return;
    }
    // The normal of the whole face lights every cell alike.
    const Color shaded = lit ? shade(color, m_cameraRotation * normal, m_env) : color;
    const glm::vec2 du = uvA - uv00, dv = uvB - uv00;
    const int o1 = m_mirrored ? 2 : 1, o2 = m_mirrored ? 1 : 2;
    const int p1 = m_mirrored ? 3 : 2, p2 = m_mirrored ? 2 : 3;
    for (int i = 0; i < na; ++i) {
        for (int j = 0; j < nb; ++j) {
            const float s0 = static_cast<float>(i) / na, s1 = static_cast<float>(i + 1) / na;
            const float t0 = static_cast<float>(j) / nb, t1 = static_cast<float>(j + 1) / nb;
            const float ss[4] = {s0, s1, s1, s0}, ts[4] = {t0, t0, t1, t1};
            glm::vec3 v[4];
            glm::vec2 uv[4];
            for (int k = 0; k < 4; ++k) {
                v[k] = p00 + da * ss[k] + db * ts[k];
                uv[k] = uv00 + du * ss[k] + dv * ts[k];
            }
            const glm::vec3 t1v[3] = {v[0], v[o1], v[o2]};
            const glm::vec2 t1u[3] = {uv[0], uv[o1], uv[o2]};
            const glm::vec3 t2v[3] = {v[0], v[p1], v[p2]};
            const glm::vec2 t2u[3] = {uv[0], uv[p1], uv[p2]};
            addViewTriangle(t1v, t1u, shaded, false, texture);
            addViewTriangle(t2v, t2u, shaded, false, texture);
        }
    }
}

void WorldRenderer::addSphere(glm::vec3 radii, Color color, bool lit) {
    // Each corner is shared by four cells: worked out once.
    glm::vec3 points[kSphereRings + 1][kSphereSegments + 1];
    for (int ring = 0; ring <= kSphereRings; ++ring)
        for (int segment = 0; segment <= kSphereSegments; ++segment) {
            float theta = glm::pi<float>() * static_cast<float>(ring) / kSphereRings;
            float phi = glm::two_pi<float>() * static_cast<float>(segment) / kSphereSegments;
            glm::vec3 local(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            points[ring][segment] = glm::vec3(m_modelView * glm::vec4(local * radii, 1.0f));
        }
    auto point = [&](int ring, int segment) { return points[ring][segment]; };
    const glm::vec2 uv[3] = {{0, 0}, {0, 0}, {0, 0}};
    const glm::vec3 centre = glm::vec3(m_modelView[3]);
    for (int r = 0; r < kSphereRings; ++r) {
        for (int s = 0; s < kSphereSegments; ++s) {
            glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            glm::vec3 quads[2][3] = {{a, b, c}, {a, c, d}};
            for (auto& tri : quads) {
                glm::vec3 n = glm::cross(tri[1] - tri[0], tri[2] - tri[0]);
                if (glm::length(n) < 1e-9f) continue;  // the pole's degenerate halves
                // Face out whatever the winding of the rings and any mirroring.
                if (glm::dot(n, (tri[0] + tri[1] + tri[2]) / 3.0f - centre) < 0.0f) {
                    std::swap(tri[1], tri[2]);
                    n = -n;
                }
                Color shaded = lit ? shade(color, m_cameraRotation * n, m_env) : color;
                addViewTriangle(tri, uv, shaded, true, nullptr);
            }
        }
    }
}

void WorldRenderer::addBillboard(glm::vec3 worldCentre, glm::vec2 extent, Color color, bool lit, Texture* texture,
                                 float u0, float v0, float u1, float v1) {
    if (lit) color = shade(color, m_cameraRotation * glm::vec3(0, 0, -1), m_env);
    glm::vec3 c = glm::vec3(m_view * glm::vec4(worldCentre, 1.0f));
    float hx = extent.x * 0.5f, hy = extent.y * 0.5f;
    glm::vec3 tl = c + glm::vec3(-hx, hy, 0), tr = c + glm::vec3(hx, hy, 0), br = c + glm::vec3(hx, -hy, 0),
              bl = c + glm::vec3(-hx, -hy, 0);
    const glm::vec3 a[3] = {tl, tr, br}, b[3] = {tl, br, bl};
    const glm::vec2 ua[3] = {{u0, v0}, {u1, v0}, {u1, v1}}, ub[3] = {{u0, v0}, {u1, v1}, {u0, v1}};
    addViewTriangle(a, ua, color, false, texture);
    addViewTriangle(b, ub, color, false, texture);
}

void WorldRenderer::addParticles(const ParticleEmitter& emitter) {
    Texture* texture = (emitter.sprite && emitter.sprite->texture) ? emitter.sprite->texture.get() : nullptr;
    float u0, v0, u1, v1;
    spriteUv(emitter.sprite, u0, v0, u1, v1);
    for (const auto& p : emitter.particles()) {
        float size = emitter.sizeOf(p);
        Color c = emitter.colorOf(p);
        if (size <= 0.0f || c.a <= 0.0f) continue;
        addBillboard(emitter.worldPositionOf(p), glm::vec2(size), c, false, texture, u0, v0, u1, v1);
    }
}

// A triangle in camera space: back faces (seen clockwise from the camera) dropped, the part
// nearer than the near plane cut away, projected, fogged per corner and queued for the sort.
void WorldRenderer::addViewTriangle(const glm::vec3 v[3], const glm::vec2 uv[3], Color color, bool cullBack,
                                    Texture* texture) {
    if (cullBack) {
        glm::vec3 n = glm::cross(v[1] - v[0], v[2] - v[0]);
        if (glm::dot(n, v[0]) >= 0.0f) {
            ++m_stats.culled;
            return;
        }
    }
    if (v[0].z > m_far && v[1].z > m_far && v[2].z > m_far) {
        ++m_stats.culled;
        return;
    }
    // Clip against z = near (a triangle becomes at most a quad).
    glm::vec3 pv[4];
    glm::vec2 pu[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const bool inI = v[i].z >= m_near, inJ = v[j].z >= m_near;
        if (inI) {
            pv[n] = v[i];
            pu[n++] = uv[i];
        }
        if (inI != inJ) {
            float t = (m_near - v[i].z) / (v[j].z - v[i].z);
            pv[n] = v[i] + (v[j] - v[i]) * t;
            pv[n].z = m_near;
            pu[n++] = uv[i] + (uv[j] - uv[i]) * t;
        }
    }
    if (n < 3) {
        ++m_stats.culled;
        return;
    }
    Vertex2D out[4];
    float cx = m_rect.x + m_rect.w * 0.5f, cy = m_rect.y + m_rect.h * 0.5f;
    bool left = true, right = true, above = true, below = true;
    float depth = 0.0f;
    for (int i = 0; i < n; ++i) {
        const glm::vec3& p = pv[i];
        out[i].x = cx + p.x * m_focal / p.z;
        out[i].y = cy - p.y * m_focal / p.z;
        // A broken transform (NaN, infinity) must not reach the rasteriser.
        if (!std::isfinite(out[i].x) || !std::isfinite(out[i].y)) {
            ++m_stats.culled;
            return;
        }
        // Most of the world is nearer than the fog: no square root for it.
        const float d2 = glm::dot(p, p);
        out[i].color = (m_env && d2 > m_fogStart2) ? fog(color, std::sqrt(d2), m_env) : color;
        out[i].u = pu[i].x;
        out[i].v = pu[i].y;
        left = left && out[i].x < m_rect.x;
        right = right && out[i].x > m_rect.x + m_rect.w;
        above = above && out[i].y < m_rect.y;
        below = below && out[i].y > m_rect.y + m_rect.h;
        depth += p.z;
    }
    if (left || right || above || below) {
        ++m_stats.culled;
        return;
    }
    depth /= static_cast<float>(n);
    m_tris.push_back(Tri{{out[0], out[1], out[2]}, depth, texture});
    if (n == 4) m_tris.push_back(Tri{{out[0], out[2], out[3]}, depth, texture});
}

WorldRenderer& WorldRenderer::shared() {
    static RunScoped<WorldRenderer> s_renderer;
    return *s_renderer;
}

int WorldRenderer::install(Runtime& runtime) {
    Runtime* r = &runtime;
    return runtime.addDrawPass(kDrawOrder, [r] { WorldRenderer::shared().draw(r->backend().renderer()); });
}

}  // namespace engine
