// The two-image backdrop: the right image rides against the left one, and the two swap exactly
// when the left image's centre passes half a reference width left of the middle.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiBuilder.h"
#include "game/world/SimpleParallax.h"

using engine::SceneObject;
using engine::testing::Harness;
namespace ui = engine::ui;

TEST(SimpleParallaxTest, ScrollsAsOneStripAndSwapsAtTheEdge) {
    Harness h;
    SceneObject* canvas = ui::canvas("Canvas", 0);
    SceneObject* first = ui::rect(canvas, "Image1", {0, 0}, {720, 1280});
    SceneObject* second = ui::rect(canvas, "Image2", {720, 0}, {720, 1280});
    auto* parallax = canvas->addComponent<SimpleParallax>();
    parallax->m_scaler = canvas->getComponent<engine::Canvas>();
    parallax->m_image_1 = ui::image(first);
    parallax->m_image_2 = ui::image(second);
    // 10 layout units a frame at the harness's 1/64 s step.
    parallax->m_fMoveSpeed = 640.0f;
    auto* left = first->getComponent<engine::RectTransform>();
    auto* right = second->getComponent<engine::RectTransform>();

    h.frame(71);  // left x = -710: its centre is 10 units short of -360
    EXPECT_FLOAT_EQ(left->anchoredPosition.x, -710.0f);
    EXPECT_FLOAT_EQ(right->anchoredPosition.x, 10.0f);
    EXPECT_TRUE(parallax->m_rt_Left.refersTo(left));

    h.frame();  // left x = -720: centre exactly at -360, so they swap
    EXPECT_FLOAT_EQ(left->anchoredPosition.x, -720.0f);
    EXPECT_TRUE(parallax->m_rt_Left.refersTo(right));
    EXPECT_TRUE(parallax->m_rt_Right.refersTo(left));

    h.frame();  // now the second image leads and the first rides behind it
    EXPECT_FLOAT_EQ(right->anchoredPosition.x, -10.0f);
    EXPECT_FLOAT_EQ(left->anchoredPosition.x, 710.0f);
    EXPECT_FLOAT_EQ(left->anchoredPosition.y, right->anchoredPosition.y);
}

TEST(SimpleParallaxTest, WithOneImageMissingNothingMoves) {
    Harness h;
    SceneObject* canvas = ui::canvas("Canvas", 0);
    SceneObject* first = ui::rect(canvas, "Image1", {0, 0}, {720, 1280});
    auto* parallax = canvas->addComponent<SimpleParallax>();
    parallax->m_image_1 = ui::image(first);
    h.frame(10);
    EXPECT_EQ(first->getComponent<engine::RectTransform>()->anchoredPosition.x, 0.0f);
}
