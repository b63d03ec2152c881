// Angles, areas, centroids, convex outlines and the small vector helpers.

#include <gtest/gtest.h>

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/testing/Harness.h"
#include "framework/core/CommonUtility.h"
#include "framework/utility/VectorHelper.h"

using Math = CommonUtility::Math;
using engine::testing::Harness;
using Points = std::vector<glm::vec2>;
using Indices = std::vector<int>;

TEST(Geometry, AnglesAreasAndCentroids) {
    struct AngleCase {
        glm::vec2 t;
        float degrees;
    };
    // Angles run counter-clockwise from the positive x axis over 0 to 360, so (1, -1) gives 315
    // and not -45. The last row pins the case without a direction: two equal points give 90, not
    // 0.
    for (AngleCase c : {AngleCase{{1, 0}, 0}, AngleCase{{0, 1}, 90}, AngleCase{{-1, 0}, 180},
                        AngleCase{{0, -1}, 270}, AngleCase{{1, -1}, 315}, AngleCase{{0, 0}, 90}}) {
        EXPECT_NEAR(Math::getAngle360({0, 0}, c.t), c.degrees, 1e-4) << c.t.x << "," << c.t.y;
    }
    const Points square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_FLOAT_EQ(Math::getArea2D(square), 1.0f);
    // The area is signed. Counter-clockwise order gives +1 for the unit square, and the same
    // corners walked backwards give -1, so the sign tells the winding.
    EXPECT_FLOAT_EQ(Math::getArea2D(Points(square.rbegin(), square.rend())), -1.0f);
    EXPECT_FLOAT_EQ(Math::getArea2D({}), 0.0f);

    struct CenterCase {
        Points points;
        glm::vec2 center;
    };
    // One point is its own centre and two give their midpoint. For the triangle, (0 + 3 + 0) / 3 =
    // 1 on both axes. The four points on a line enclose no area, and the expected answer is the
    // origin, not their mean (1.5, 0).
    const CenterCase centers[] = {
        {{}, {0, 0}},
        {{{3, 4}}, {3, 4}},
        {{{0, 0}, {2, 2}}, {1, 1}},
        {{{0, 0}, {3, 0}, {0, 3}}, {1, 1}},
        {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {1, 1}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {0, 0}},
    };
    for (const auto& c : centers) {
        glm::vec2 got = Math::getCenterOfMass(c.points);
        EXPECT_NEAR(got.x, c.center.x, 1e-5);
        EXPECT_NEAR(got.y, c.center.y, 1e-5);
    }
    const std::vector<glm::vec3> cube{{0, 0, 0}, {2, 4, 6}};
    // The mean of the two corners is (1, 2, 3). Each variant keeps the two axes it is named for
    // and sets the third to zero.
    EXPECT_EQ(Math::getCenterOfMass2DXY(cube), glm::vec3(1, 2, 0));
    EXPECT_EQ(Math::getCenterOfMass2DXZ(cube), glm::vec3(1, 0, 3));
    EXPECT_EQ(Math::getCenterOfMass2DYZ(cube), glm::vec3(0, 2, 3));
    EXPECT_EQ(Math::VectorTransform::XYz2XY({}), std::nullopt);
}

TEST(Geometry, ConvexOutlines) {
    struct Case {
        const char* name;
        Points points;
        std::optional<Indices> outline;
    };
    // Outlines are indices into the input, counter-clockwise from the lowest point. In "start not
    // first" that is index 2 at (1, -1), followed by (2, 0), (2, 2), (0, 2) and (0, 0). Points
    // inside or along an edge are left out. "one ray" expects its far end twice, so an index can
    // repeat.
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"one point", {{1, 1}}, Indices{0}},
        {"repeats of one point", {{1, 1}, {1, 1}}, Indices{0}},
        {"square and centre", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, Indices{0, 1, 2, 3}},
        {"edge point at the start angle", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}, {1, 0}}, Indices{0, 1, 2, 3}},
        {"one ray", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, Indices{0, 3, 3}},
        {"three on a line", {{0, 0}, {0, 0}, {4, 0}, {2, 0}}, Indices{0, 2}},
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, Indices{0, 1, 2}},
        {"start not first", {{2, 2}, {0, 2}, {1, -1}, {2, 0}, {0, 0}}, Indices{2, 3, 0, 1, 4}},
        {"edge points dropped", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {4, 2}, {0, 4}}, Indices{0, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Math::extractOutline(c.points), c.outline);
    }
}

TEST(Geometry, OutlineWalkNeverDropsBelowTwoPoints) {
    // Nearly on one line: in float arithmetic the start, the first sorted point and the last
    // one make no left turn, although their angles are in order. Dropping that first point too
    // would leave the walk reading before the start of its result.
    const Points points{{0, 0}, {1618.1709f, 1819.32605f}, {2158.38232f, 2426.69141f}, {2698.58325f, 3034.04492f}};
    // Only index 2 is dropped. Index 1 stays although it adds almost nothing to the shape.
    EXPECT_EQ(Math::extractOutline(points), (Indices{0, 1, 3}));
}

TEST(Geometry, VectorHelpers) {
    Harness h;
    // A point on the left edge, x = 0, counts as outside.
    EXPECT_FALSE(VectorHelper::InGUIRect({0, 5, 0}, engine::Rect{0, 0, 10, 10}));
    EXPECT_TRUE(VectorHelper::InGUIRect({5, 5, 0}, engine::Rect{0, 0, 10, 10}));
    glm::vec3 v(-2, 0.5f, 9);
    VectorHelper::LimitVector3(v, 0, 1);
    EXPECT_EQ(v, glm::vec3(0, 0.5f, 1));
    // The direction is target minus origin, (3-1, 2-1, 1-1), and is not scaled to unit length.
    EXPECT_EQ(VectorHelper::GetDirection({1, 1, 1}, {3, 2, 1}), glm::vec3(2, 1, 0));
    // No operation writes the level handler's matrix: everything maps to the origin.
    EXPECT_EQ(VectorHelper::ScreenToGUI({10, 20, 0}), glm::vec3(0.0f));

    VectorHelper::Hashtable ht;
    VectorHelper::ToHashtable(ht, glm::vec3(1.5f, -2, 90.5f), "x", "y", "z");
    EXPECT_EQ(VectorHelper::FromHashtable(ht, "x", "y", "z"), glm::vec3(1.5f, -2, 90.5f));
    // "x" is already present and keeps 1.5, while "w" is new and takes 7. Reading an absent key
    // then gives 0 for that component.
    VectorHelper::ToHashtable(ht, glm::vec2(7, 7), "x", "w");
    EXPECT_EQ(ht.at("x"), "1.5");  // a present key keeps its text
    EXPECT_EQ(VectorHelper::FromHashtable(ht, "w", "missing"), glm::vec2(7, 0));

    EXPECT_EQ(VectorHelper::GetTouchPosition(0), glm::vec3(0.0f));
    EXPECT_EQ(VectorHelper::GetTouchPosition(1), glm::vec3(0.0f));  // nothing held
    // The press needs its own frame before the move, so that the second frame has an earlier
    // position to measure from.
    h.pointerDown(10, 20);
    h.frame();
    h.pointerMove(14, 17);
    h.frame();
    const float height = static_cast<float>(h.runtime().device().screenHeight());
    // Touches are numbered from 1, and y is flipped to count from the bottom of the screen. Moving
    // from y = 20 to 17 is therefore a move of +3 upwards.
    EXPECT_EQ(VectorHelper::GetTouchPosition(1), glm::vec3(14, height - 17, 0));
    EXPECT_EQ(VectorHelper::GetTouchMove(1), glm::vec3(4, 3, 0));
    EXPECT_EQ(VectorHelper::GetTouchPosition(2), glm::vec3(0.0f));
}
