// Pens and canvases on the headless GL context: small brushes made on the
// fly, a canvas in the running scene touched through the dispatcher, and
// pixel reads of render textures (origin bottom-left).
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/sprite/RenderTexture.h"
#include "toolkit/ToolkitGLTest.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/paint/KQPen.h"

// The pixels of a surface, bottom row first, as the surface holds them.
struct SurfacePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  static SurfacePixels of(engine::RenderTexture* surface) {
    SurfacePixels out;
    if (!surface) return out;
    engine::Image* image = surface->newImage(false);
    if (!image) return out;
    out.width = image->getWidth();
    out.height = image->getHeight();
    out.rgba.assign(image->getData(), image->getData() + image->getDataLength());
    return out;
  }
  engine::Color4B at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
  bool painted(int x, int y) const { return at(x, y).a > 0; }
  // The painted pixels as (x, y) pairs.
  std::set<std::pair<int, int>> paintedSet() const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (painted(x, y)) out.insert({x, y});
    return out;
  }
  bool operator==(const SurfacePixels&) const = default;
};

class PaintTest : public ToolkitGLTest {
 protected:
  static constexpr int W = 64;
  static constexpr int H = 32;
  // Where the canvas's bottom-left lies in the scene.
  static constexpr engine::Vec2 ORIGIN{100, 200};

  void SetUp() override {
    ToolkitGLTest::SetUp();
    picture("dot2.png", 2, 2, {255, 255, 255, 255});
    picture("dot4.png", 4, 4, {255, 255, 255, 255});
  }
  // A red pen on the 2 x 2 brush (one stamp covers the 2 x 2 pixels around its point).
  KQPen* redPen(const char* file = "dot2.png") {
    KQPen* pen = KQPen::create(file);
    if (pen) pen->setPenColor({255, 0, 0}, 0);
    return pen;
  }
  // A W x H canvas at ORIGIN in the running scene, with a red pen and drawing on.
  KQCanvas* addCanvas(bool overlayOnly = false, bool smoothing = false, bool tapsOnly = false) {
    KQCanvas* canvas = KQCanvas::create();
    canvas->setCanvasSize(W, H);
    canvas->setPosition(ORIGIN);
    canvas->setPen(redPen());
    canvas->setTouchDrawEnabled(true, overlayOnly, smoothing, tapsOnly);
    engine::Director::shared().getRunningScene()->addChild(canvas);
    return canvas;
  }
  // A stroke through canvas points, one touch event each.
  void stroke(const std::vector<engine::Vec2>& points, int id = 1) {
    touches().handleTouchBegan(id, ORIGIN + points.front());
    for (size_t i = 1; i < points.size(); ++i) touches().handleTouchMoved(id, ORIGIN + points[i]);
    touches().handleTouchEnded(id, ORIGIN + points.back());
  }
  // The pixels a 2 x 2 stamp at integer point p covers.
  static std::set<std::pair<int, int>> dab(int x, int y) { return {{x - 1, y - 1}, {x, y - 1}, {x - 1, y}, {x, y}}; }
};
