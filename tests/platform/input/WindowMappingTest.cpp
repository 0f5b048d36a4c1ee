// Window points -> framebuffer pixels -> design points under the no-border
// policy, for desktop, HiDPI, phone-shaped and landscape windows.
#include <gtest/gtest.h>

#include "platform/input/WindowMapping.h"

namespace {

using engine::Size;
using engine::Vec2;
using platform::WindowMapping;

// window and design name the same spot in the two coordinate systems, so each row can be checked
// in both directions.
struct Case {
  const char* name;
  Size points, pixels;
  Vec2 window;  // origin top-left, y down
  Vec2 design;  // origin bottom-left, y up
};

// The scale is the larger of pixels / design size on the two axes, and the overflow is cut equally
// on both sides. For 720x1280 that is max(0.9375, 1.25) = 1.25, so 720 / 1.25 = 576 design points
// are visible and (768 - 576) / 2 = 96 are lost on each side. For 1024x768 it is 4/3, so 576 of
// 1024 points remain in height and the top edge lies at 512 + 288 = 800.
TEST(WindowMapping, WindowPointsReachTheRightDesignPoints) {
  const Case cases[] = {
      {"design-sized window, centre", {768, 1024}, {768, 1024}, {384, 512}, {384, 512}},
      {"design-sized window, top-left", {768, 1024}, {768, 1024}, {0, 0}, {0, 1024}},
      {"design-sized window, bottom-right", {768, 1024}, {768, 1024}, {768, 1024}, {768, 0}},
      {"default 576x768 window", {576, 768}, {576, 768}, {144, 192}, {192, 768}},
      {"HiDPI: twice the pixels, same design point", {576, 768}, {1152, 1536}, {144, 192}, {192, 768}},
      {"HiDPI 1.5x", {576, 768}, {864, 1152}, {576, 0}, {768, 1024}},
      {"phone 720x1280: sides cut, centre", {720, 1280}, {720, 1280}, {360, 640}, {384, 512}},
      {"phone 720x1280: left edge is x 96", {720, 1280}, {720, 1280}, {0, 0}, {96, 1024}},
      {"phone 720x1280 on HiDPI", {720, 1280}, {1440, 2560}, {720, 1280}, {672, 0}},
      {"landscape 1024x768: top and bottom cut", {1024, 768}, {1024, 768}, {512, 384}, {384, 512}},
      {"landscape 1024x768: top edge", {1024, 768}, {1024, 768}, {0, 0}, {0, 512 + 384 * 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowMapping m = WindowMapping::make(c.points, c.pixels);
    const Vec2 design = m.windowToDesign(c.window);
    EXPECT_NEAR(design.x, c.design.x, 1e-3);
    EXPECT_NEAR(design.y, c.design.y, 1e-3);
    const Vec2 back = m.designToWindow(c.design);
    EXPECT_NEAR(back.x, c.window.x, 1e-3);
    EXPECT_NEAR(back.y, c.window.y, 1e-3);
  }
}

// The factor is 1152 / 576 = 2, so (100, 700) becomes (200, 1536 - 1400) = (200, 136). These
// values are exact in floating point, which allows EXPECT_EQ.
TEST(WindowMapping, PixelsAreBottomUpAndScaledByTheBackingFactor) {
  const WindowMapping m = WindowMapping::make({576, 768}, {1152, 1536});
  EXPECT_EQ(m.windowToPixels({0, 0}), Vec2(0, 1536));
  EXPECT_EQ(m.windowToPixels({100, 700}), Vec2(200, 136));
  EXPECT_EQ(m.pixelsToWindow({200, 136}), Vec2(100, 700));
}

// Doubling the pixels at the same shape must leave the visible area unchanged; only the ratio of
// width to height decides what is cut.
TEST(WindowMapping, VisibleAreaFollowsTheFrameShape) {
  struct Shape { Size pixels; Size visible; Vec2 origin; };
  for (const Shape s : {Shape{{768, 1024}, {768, 1024}, {0, 0}}, Shape{{1536, 2048}, {768, 1024}, {0, 0}},
                        Shape{{720, 1280}, {576, 1024}, {96, 0}}, Shape{{1440, 2560}, {576, 1024}, {96, 0}}}) {
    SCOPED_TRACE(s.pixels.width);
    const WindowMapping m = WindowMapping::make(s.pixels * 0.5f, s.pixels);
    EXPECT_NEAR(m.view.visibleSize.width, s.visible.width, 1e-3);
    EXPECT_NEAR(m.view.visibleSize.height, s.visible.height, 1e-3);
    EXPECT_NEAR(m.view.visibleOrigin.x, s.origin.x, 1e-3);
    EXPECT_NEAR(m.view.visibleOrigin.y, s.origin.y, 1e-3);
  }
}

}  // namespace
