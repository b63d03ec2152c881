// The geometry operations of CommonUtility::Math.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "framework/core/CommonUtility.h"
#include "framework/utility/Pair.h"

using Math = CommonUtility::Math;

// Angle of t seen from o in degrees, counterclockwise from the positive x axis. atan2 gets x first
// and so measures from the y axis; subtracting from 90 turns that round. Straight up gives 90 - 0
// = 90, straight down 90 - 180 = -90, which becomes 270. Equal points give 90.
float Math::getAngle360(glm::vec2 o, glm::vec2 t) {
    float angle = 90.0f - std::atan2(t.x - o.x, t.y - o.y) * 57.29578f;
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

// Shoelace sum with a sign: counterclockwise outlines are positive, clockwise ones negative. The
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1. The modulo joins the last vertex to the
// first; an empty span gives 0.
float Math::getArea2D(std::span<const glm::vec2> vertices) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5f;
}

// From four points on, this is the centroid of the polygon's area, so the vertices must be in
// outline order. Up to three points a plain average is enough and also works when they lie on one
// line.
glm::vec2 Math::getCenterOfMass(std::span<const glm::vec2> vertices) {
    switch (vertices.size()) {
    case 0: return glm::vec2(0.0f);
    case 1: return vertices[0];
    case 2: return (vertices[0] + vertices[1]) * 0.5f;
    case 3: return (vertices[0] + vertices[1] + vertices[2]) / 3.0f;
    default: break;
    }
    const float sixArea = 6.0f * getArea2D(vertices);
    // Guards the division below; an outline whose signed area is exactly zero yields the origin.
    if (sixArea == 0.0f) return glm::vec2(0.0f);
    glm::vec2 sum(0.0f);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
        // Each edge is weighted by its signed cross product. Reversing the winding flips both this
        // sum and sixArea, so the quotient stays the same. The unit square sums to (3,3), and
        // divided by 6 gives (0.5,0.5).
        sum += (a + b) * (a.x * b.y - b.x * a.y);
    }
    return sum / sixArea;
}

namespace {
// An empty projection, which comes from an empty input, is treated as a centre at the origin.
glm::vec2 centerOf(const std::optional<std::vector<glm::vec2>>& projected) {
    if (!projected) return glm::vec2(0.0f);
    return Math::getCenterOfMass(*projected);
}
}  // namespace

glm::vec3 Math::getCenterOfMass2DXY(std::span<const glm::vec3> vertices) {
    glm::vec2 c = centerOf(VectorTransform::XYz2XY(vertices));
    return {c.x, c.y, 0.0f};
}

// The projection stores z in the second component, so c.y goes back to z here.
glm::vec3 Math::getCenterOfMass2DXZ(std::span<const glm::vec3> vertices) {
    glm::vec2 c = centerOf(VectorTransform::XyZ2XY(vertices));
    return {c.x, 0.0f, c.y};
}

glm::vec3 Math::getCenterOfMass2DYZ(std::span<const glm::vec3> vertices) {
    glm::vec2 c = centerOf(VectorTransform::xYZ2XY(vertices));
    return {0.0f, c.x, c.y};
}

// Returns indices into vertices, not points. With four or more distinct points it is a Graham
// scan: sort by angle around the lowest point, then drop points that don't make a left turn.
std::optional<std::vector<int>> Math::extractOutline(std::span<const glm::vec2> vertices) {
    if (vertices.empty()) return std::nullopt;
    std::vector<int> kept;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        bool seen = std::any_of(kept.begin(), kept.end(), [&](int k) { return vertices[k] == vertices[i]; });
        if (!seen) kept.push_back(static_cast<int>(i));
    }
    if (kept.size() < 3) return kept;
    if (kept.size() == 3) {
        const glm::vec2 a = vertices[kept[0]], b = vertices[kept[1]], c = vertices[kept[2]];
        const float d[3] = {glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)};
        // Index of the longest side, where 0 is ab, 1 is bc and 2 is ca. If the other two sides
        // are together no longer than it, within 0.0001, the points lie on a line and only the
        // ends of that side stay. For x = 0, 1, 3 on one line the sides are 1, 2, 3, so a and c
        // remain.
        int longest = d[0] < d[1] ? (d[1] < d[2] ? 2 : 1) : (d[0] < d[2] ? 2 : 0);
        const float others = d[0] + d[1] + d[2] - d[longest];
        if (others > d[longest] + 0.0001f) return kept;
        switch (longest) {
        case 0: return std::vector<int>{kept[0], kept[1]};
        case 1: return std::vector<int>{kept[1], kept[2]};
        default: return std::vector<int>{kept[0], kept[2]};
        }
    }

    int start = kept[0];
    for (int k : kept) {
        const glm::vec2 p = vertices[k], s = vertices[start];
        // Taking the lowest point, and the leftmost of equals, puts the others at angles from 0 to
        // 180, so sorting never has to deal with the wrap at 360.
        if (p.y < s.y || (p.y == s.y && p.x < s.x)) start = k;
    }
    const glm::vec2 origin = vertices[start];
    std::vector<Pair<int, float>> sorted;
    for (int k : kept)
        if (k != start) sorted.push_back(Pair<int, float>{k, getAngle360(origin, vertices[k])});
    // Of the points at one angle only the farthest stays (the first of equally far ones).
    std::vector<Pair<int, float>> distinct;
    for (const auto& candidate : sorted) {
        auto same = std::find_if(distinct.begin(), distinct.end(), [&](const auto& d) { return d.two == candidate.two; });
        if (same == distinct.end()) {
            distinct.push_back(candidate);
        } else if (glm::distance(origin, vertices[candidate.one]) > glm::distance(origin, vertices[same->one])) {
            *same = candidate;
        }
    }
    std::stable_sort(distinct.begin(), distinct.end(), [](const auto& a, const auto& b) { return a.two < b.two; });

    auto turnsLeft = [&](int ia, int ib, int ic) {
        const glm::vec2 a = vertices[ia], b = vertices[ib], c = vertices[ic];
        // Cross product of ab and ac. The strict comparison also rejects points on a straight
        // edge, which leaves just its ends.
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0f;
    };
    std::vector<int> result{start, distinct[0].one};
    // result is always the start point followed by distinct[0..i].
    for (std::size_t i = 1; i + 1 < distinct.size(); ++i) {
        result.push_back(distinct[i].one);
        // Never below two points: the first sorted point cannot be dropped against the start.
        while (i + 1 < distinct.size() && result.size() > 2 &&
               !turnsLeft(result[result.size() - 2], result.back(), distinct[i + 1].one)) {
            result.pop_back();
            // distinct has to shrink together with result, or the index i would no longer match
            // the last kept point. For (0,0), (4,0), (4,4), (0,4) and (2,1), the inner point is
            // pushed second and removed here once (4,4) shows a right turn.
            distinct.erase(distinct.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        }
    }
    // The loop stops one short of the last point, which has only served as the look-ahead so far.
    result.push_back(distinct.back().one);
    return result;
}

namespace {
template <class F>
std::optional<std::vector<glm::vec2>> project(std::span<const glm::vec3> v, F pick) {
    if (v.empty()) return std::nullopt;
    std::vector<glm::vec2> out;
    out.reserve(v.size());
    for (const glm::vec3& p : v) out.push_back(pick(p));
    return out;
}
}  // namespace

std::optional<std::vector<glm::vec2>> Math::VectorTransform::XYz2XY(std::span<const glm::vec3> v) {
    return project(v, [](const glm::vec3& p) { return glm::vec2(p.x, p.y); });
}

std::optional<std::vector<glm::vec2>> Math::VectorTransform::XyZ2XY(std::span<const glm::vec3> v) {
    return project(v, [](const glm::vec3& p) { return glm::vec2(p.x, p.z); });
}

std::optional<std::vector<glm::vec2>> Math::VectorTransform::xYZ2XY(std::span<const glm::vec3> v) {
    return project(v, [](const glm::vec3& p) { return glm::vec2(p.y, p.z); });
}

// A null entry yields the origin rather than being skipped, so positions keep the same indices as
// tr.
std::optional<std::vector<glm::vec3>> Math::VectorTransform::getPositions(std::span<engine::SceneObject* const> tr) {
    if (tr.empty()) return std::nullopt;
    std::vector<glm::vec3> out;
    for (engine::SceneObject* o : tr) out.push_back(o ? o->worldPosition() : glm::vec3(0.0f));
    return out;
}

std::optional<std::vector<glm::vec3>> Math::VectorTransform::getLocalPositions(
    std::span<engine::SceneObject* const> tr) {
    if (tr.empty()) return std::nullopt;
    std::vector<glm::vec3> out;
    for (engine::SceneObject* o : tr) out.push_back(o ? o->transform().localPosition : glm::vec3(0.0f));
    return out;
}
