// KQCanvas: surfaces, touch handling and the routing of strokes to the main
// surface, the overlay or a double pen's two surfaces. Undo and the
// key-point reduction are in KQCanvasUndo.cpp.
#include "toolkit/paint/KQCanvas.h"

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/paint/KQPenDouble.h"

namespace {
constexpr engine::Color4F TRANSPARENT{0, 0, 0, 0};
// Stacking order of the canvas's children: the overlay covers the painting, a double pen's
// surfaces cover the overlay, and the pen node is on top.
constexpr int MAIN_Z = 0;
constexpr int OVERLAY_Z = 10;
constexpr int PEN_SURFACE_A_Z = 98;
constexpr int PEN_SURFACE_B_Z = 99;
constexpr int PEN_Z = 100;
}  // namespace

bool KQCanvas::init() {
  if (!Layer::init()) return false;
  KQUtils::randomize();
  return true;
}

engine::Renderer* KQCanvas::renderer() const { return engine::Director::shared().getRenderer(); }

// ---- Surfaces ----------------------------------------------------------------------------------

engine::RenderTexture* KQCanvas::_createRender() {
  engine::RenderTexture* surface = engine::RenderTexture::create(width_, height_);
  if (!surface) return nullptr;
  surface->getTexture()->setAntiAliasTexParameters();
  surface->setAnchorPoint({0.5f, 0.5f});
  surface->ignoreAnchorPointForPosition(false);
  surface->setPosition(static_cast<float>(width_ / 2), static_cast<float>(height_ / 2));
  // Framebuffer rows run bottom first: flipped, the display sprite shows a
  // canvas-space point where it was painted.
  surface->getSprite()->setFlipY(true);
  return surface;
}

void KQCanvas::setCanvasSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    engine::logDebug("KQUtils", "%s: %s %d", "setCanvasSize", "refused size, width", width);
    return;
  }
  if (width == width_ && height == height_) return;
  // Stored before the rebuild, because _createRender takes the surface size from these fields.
  width_ = width;
  height_ = height;
  // A new size also replaces a rectangle set with setCustomizeTouchRect, so a custom one has to be
  // set again afterwards.
  touchRect_ = engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
  setContentSize({static_cast<float>(width), static_cast<float>(height)});
  recreateRender(true);
}

void KQCanvas::removeSurface(engine::RefPtr<engine::RenderTexture>& surface) {
  if (surface) surface->removeFromParent(true);
  surface = nullptr;
}

// Copies a texture unscaled, centre on centre, over what the target already holds. Sizes may
// differ: a texture 200 wide in a target 100 wide is centred at 50 and spans -50 to 150, so only
// its middle 100 columns land. `mirror` turns the copy upside down, which makes up for the
// bottom-first rows of a surface's texture.
void KQCanvas::drawTextureInto(engine::RenderTexture& target, engine::Texture* texture, bool mirror) {
  engine::Renderer* r = renderer();
  if (!r || !texture) return;
  // One sprite serves every copy (a double pen composes after each touch event).
  if (!copySprite_) copySprite_ = engine::Sprite::createWithTexture(texture);
  if (!copySprite_) return;
  engine::Sprite& sprite = *copySprite_;
  sprite.setTexture(texture);
  sprite.setTextureRect(engine::Rect(engine::Vec2(), texture->getContentSize()));
  sprite.setPosition(static_cast<float>(target.getPixelsWide() / 2), static_cast<float>(target.getPixelsHigh() / 2));
  sprite.setScale(1, mirror ? -1 : 1);
  if (target.begin(*r)) {
    target.visitNode(sprite);
    target.end();
  }
  // The copy must not keep the texture alive.
  sprite.setTexture(nullptr);
}

void KQCanvas::recreateRender(bool flip) {
  // The old texture stays alive (RefPtr) until it has been copied, then goes.
  engine::RefPtr<engine::Texture> old = main_ ? main_->getTexture() : nullptr;
  removeSurface(main_);
  main_ = _createRender();
  if (main_) {
    addChild(main_.get(), MAIN_Z);
    if (old) drawTextureInto(*main_, old.get(), flip);
  }
  // The overlay has to match the new size. Its content is not carried over, unlike the painting's.
  recreateTempRender();
}

void KQCanvas::createTempRender() {
  // An existing overlay is kept, so beginContinuousLine can call this for each stroke without
  // allocating again.
  if (overlay_) return;
  overlay_ = _createRender();
  if (!overlay_) return;
  overlay_->setVisible(false);
  addChild(overlay_.get(), OVERLAY_Z);
}

void KQCanvas::recreateTempRender() {
  removeSurface(overlay_);
  createTempRender();
}

// Creates only what is missing, so a surface that could not be created is tried again at the next
// double-pen stroke. Both start hidden; beginDraw shows them and endDraw hides them again.
void KQCanvas::createPenRender() {
  if (!penSurfaceA_) {
    penSurfaceA_ = _createRender();
    if (penSurfaceA_) {
      penSurfaceA_->setVisible(false);
      addChild(penSurfaceA_.get(), PEN_SURFACE_A_Z);
    }
  }
  if (!penSurfaceB_) {
    penSurfaceB_ = _createRender();
    if (penSurfaceB_) {
      penSurfaceB_->setVisible(false);
      addChild(penSurfaceB_.get(), PEN_SURFACE_B_Z);
    }
  }
}

void KQCanvas::recreatePenRender() {
  removeSurface(penSurfaceA_);
  removeSurface(penSurfaceB_);
  createPenRender();
}

void KQCanvas::setPen(KQPen* pen) {
  if (pen == pen_.get()) return;
  if (pen_) pen_->removeFromParent(true);
  pen_ = pen;
  // With null the canvas is left without a pen, and the stroke methods then return without
  // drawing.
  if (pen) addChild(pen, PEN_Z);
}

engine::Image* KQCanvas::getCanvasImageNew() { return main_ ? main_->newImage(true) : nullptr; }

void KQCanvas::clear(float r, float g, float b, float a) {
  if (main_ && renderer()) main_->clear(*renderer(), {r, g, b, a});
}

void KQCanvas::beginDrawWithClear(float r, float g, float b, float a) {
  clear(r, g, b, a);
  beginDraw();
}

void KQCanvas::beginRenderVisit() {
  if (main_ && renderer()) main_->begin(*renderer());
}

void KQCanvas::endRenderVisit(bool) {
  // The check lets this be called even when beginRenderVisit could not open the surface.
  if (main_ && main_->isDrawing()) main_->end();
}

void KQCanvas::drawSprite(engine::Sprite* sprite, engine::Vec2 position) {
  if (!sprite || !main_ || !renderer()) return;
  // Holds the sprite through the removal below, which drops the parent's reference and might
  // otherwise destroy it.
  engine::RefPtr<engine::Sprite> keep = sprite;
  sprite->setPosition(position);
  addChild(sprite);
  if (main_->begin(*renderer())) {
    main_->visitNode(*sprite);
    main_->end();
  }
  sprite->removeFromParent(true);
}

void KQCanvas::setRandomCanvasColorArray(const engine::Color3B* colors, int count) {
  randomColors_.clear();
  if (colors && count > 0) randomColors_.assign(colors, colors + count);
}

void KQCanvas::clearWithRandomColor() {
  if (!randomColors_.empty()) {
    const engine::Color3B c = randomColors_[static_cast<size_t>(KQUtils::randomInt(static_cast<int>(randomColors_.size())))];
    clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
    return;
  }
  // Dividing by 2^31 gives 0 to 1 where RAND_MAX is 2147483647.
  auto component = [] { return static_cast<float>(std::rand()) / 2147483648.0f; };
  const float r = component(), g = component(), b = component();
  clear(r, g, b, 1);
}

// Replaces the other canvas's painting, centred and unscaled if the sizes differ. The pen is
// cloned because a node can have only one parent. Undo history and touch settings are not copied.
void KQCanvas::cloneTo(KQCanvas* other) {
  if (!other || other == this) return;
  if (main_ && other->main_ && other->renderer()) {
    other->main_->clear(*other->renderer(), TRANSPARENT);
    other->drawTextureInto(*other->main_, main_->getTexture(), true);
  }
  other->setPen(pen_ ? pen_->clone() : nullptr);
}

// ---- Touch configuration -------------------------------------------------------------------------

void KQCanvas::setTouchDrawEnabled(bool enabled, bool overlayOnly, bool smoothing, bool tapsOnly) {
  // beginDraw and endContinuousLine read these flags afresh, so changing them in mid-stroke would
  // send the rest of the stroke to another surface.
  drawEnabled_ = enabled;
  overlayOnly_ = overlayOnly;
  smoothing_ = smoothing;
  tapsOnly_ = tapsOnly;
}

void KQCanvas::onEnter() {
  Layer::onEnter();
  // The flag pairs every registration with one removal, even if an enter or exit is repeated.
  if (!registered_) {
    engine::Director::shared().getTouchDispatcher().addTargetedDelegate(this, this, touchDrawPriority_, true);
    registered_ = true;
  }
}

void KQCanvas::onExit() {
  if (registered_) {
    engine::Director::shared().getTouchDispatcher().removeDelegate(this);
    registered_ = false;
  }
  Layer::onExit();
}

// The offset is added before mirroring, so with flip Y a positive y offset lowers the result. For
// height 600, touch y 100 and offset 20, the sum 120 becomes 480.
engine::Vec2 KQCanvas::canvasPoint(const engine::Touch& touch) const {
  engine::Vec2 p = convertToNodeSpace(touch.getLocation()) + touchOffset_;
  if (flipY_) p.y = static_cast<float>(height_) - p.y;
  return p;
}

bool KQCanvas::touchBegan(const engine::Touch& touch) {
  if (!drawEnabled_) return false;
  // Only the start of a stroke is tested against the rectangle; later moves may leave it.
  if (!drawOutside_ && !touchRect_.containsPoint(canvasPoint(touch))) return false;
  doTouchBegan(touch);
  return true;
}

void KQCanvas::touchMoved(const engine::Touch& touch) {
  if (drawEnabled_) doTouchMoved(touch);
}

void KQCanvas::touchEnded(const engine::Touch& touch) {
  if (drawEnabled_) doTouchEnded(touch);
}

// ---- Strokes ---------------------------------------------------------------------------------------

void KQCanvas::doTouchBegan(const engine::Touch& touch) {
  if (!pen_) return;
  touchDrawing_ = true;
  const engine::Vec2 p = canvasPoint(touch);
  // Runs before the snapshot, so anything the handler paints on the main surface belongs to the
  // state that undo returns to.
  onDrawBegan_(this, touch);
  // Must come before the first stamp, or undo would leave that stamp behind.
  if (isEnableUndo()) pushUndo();
  lastPoint_ = p;
  if (smoothing_) {
    drawPoints_.clear();
    smoothPoints_.clear();
    drawPoints_.push_back(p);
    pen_->backupPenColor();
  }
  // Has to precede beginDraw, which asks the pen whether a line is in progress to choose the
  // surface.
  beginContinuousLine(true);
  beginDraw();
  drawPoint(p);
  endDraw();
  onDrawBeganAfter_(this, touch);
}

void KQCanvas::doTouchMoved(const engine::Touch& touch) {
  if (!pen_ || tapsOnly_) return;
  const engine::Vec2 p = canvasPoint(touch);
  if (smoothing_) {
    // A dropped point does not move lastPoint_, so slow movement adds up: in steps of 3 along a
    // line, the first is dropped and the second, now 6 away, is drawn. The drawing handler is not
    // called for dropped points.
    if (p.distance(lastPoint_) < SMOOTH_MIN_DISTANCE) return;
    drawPoints_.push_back(p);
  }
  beginDraw();
  drawLine(lastPoint_, p);
  endDraw();
  lastPoint_ = p;
  onDrawing_(this, touch);
}

void KQCanvas::doTouchEnded(const engine::Touch& touch) {
  if (!pen_) return;
  // The stroke is finished before the handler runs, so the handler sees the merged painting, while
  // isTouchDrawing is still true. The lift position itself is not drawn; the stroke ends at the
  // last accepted move.
  endContinuousLine(true);
  onDrawEnd_(this, touch);
  touchDrawing_ = false;
}

void KQCanvas::beginContinuousLine(bool direct) {
  if (!pen_) return;
  if (isDoublePen()) {
    createPenRender();
    if (penSurfaceA_ && penSurfaceB_ && renderer()) {
      // These surfaces are reused between strokes, so the previous stroke must be wiped or it
      // would be composed again.
      penSurfaceA_->clear(*renderer(), TRANSPARENT);
      penSurfaceB_->clear(*renderer(), TRANSPARENT);
      static_cast<KQPenDouble*>(pen_.get())->setPenRender(penSurfaceA_.get(), penSurfaceB_.get());
    }
  }
  if (isDoublePen() || !direct || usesOverlay()) {
    createTempRender();
    if (overlay_ && renderer()) {
      overlay_->clear(*renderer(), TRANSPARENT);
      // Visibility is also the signal to endContinuousLine that the overlay holds a stroke to
      // finish.
      overlay_->setVisible(true);
    }
  }
  pen_->beginDrawContinuousLine();
}

// Chooses where the pen draws. Outside a continuous line that is the main surface; within one it
// is the overlay if overlayOnly_ or smoothing_ is set. A double pen's line opens nothing here,
// since the pen was given its two surfaces in beginContinuousLine. openSurface_ then stays null,
// which is how endDraw tells the cases apart.
void KQCanvas::beginDraw() {
  if (!pen_ || !renderer()) return;
  openSurface_ = nullptr;
  const bool line = pen_->isDrawContinuousLine();
  if (line && isDoublePen()) {
    if (penSurfaceA_) penSurfaceA_->setVisible(true);
    if (penSurfaceB_) penSurfaceB_->setVisible(true);
  } else {
    engine::RenderTexture* surface = line && usesOverlay() ? overlay_.get() : main_.get();
    if (surface && surface->begin(*renderer())) openSurface_ = surface;
  }
  pen_->beginDraw();
}

void KQCanvas::endDraw() {
  if (!pen_ || !renderer()) return;
  // The pen finishes while the surface is still open, the reverse of the order in beginDraw.
  pen_->endDraw();
  if (openSurface_) {
    openSurface_->end();
    openSurface_ = nullptr;
    return;
  }
  // The pen surfaces hold the whole stroke so far, so the overlay is rebuilt from nothing each
  // time; drawing over the old content would blend translucent parts repeatedly.
  if (pen_->isDrawContinuousLine() && isDoublePen() && overlay_ && penSurfaceA_ && penSurfaceB_) {
    // The overlay shows the two brushes composed, first under second.
    overlay_->clear(*renderer(), TRANSPARENT);
    drawTextureInto(*overlay_, penSurfaceA_->getTexture(), true);
    drawTextureInto(*overlay_, penSurfaceB_->getTexture(), true);
    penSurfaceA_->setVisible(false);
    penSurfaceB_->setVisible(false);
  }
}

void KQCanvas::drawPoint(engine::Vec2 p) {
  // A point is a line of zero length, so taps and strokes reach the pen through the same call.
  if (pen_) pen_->drawLine(p, p);
}

void KQCanvas::drawLine(engine::Vec2 a, engine::Vec2 b) {
  if (pen_) pen_->drawLine(a, b);
}

void KQCanvas::drawBezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3) {
  if (pen_) pen_->drawBezier(p0, p1, p2, p3);
}

void KQCanvas::drawSmoothLine(const std::vector<engine::Vec2>& points, float tension) {
  if (pen_) pen_->drawSmoothLine(points, tension);
}

void KQCanvas::beginBatch() {
  if (pen_) pen_->beginBatchMode();
}

void KQCanvas::endBatch() {
  if (pen_) pen_->endBatchMode();
}

// Finishes the stroke and hides the overlay. If the overlay is visible, `commit` decides what
// becomes of it: false merges the raw stroke as it stands, even with overlayOnly_ set; true first
// applies the smoothing and merges only without overlayOnly_.
void KQCanvas::endContinuousLine(bool commit) {
  if (!pen_) return;
  if (overlay_ && overlay_->isVisible() && renderer()) {
    if (!commit) {
      drawTextureInto(*main_, overlay_->getTexture(), true);
    } else {
      if (smoothing_ && !overlayOnly_) {
        // The raw stroke is replaced by a smooth curve through its key points,
        // drawn with the colour sequence the stroke started with.
        pen_->restorePenColor();
        computeBezierCurveKeyPoint(drawPoints_, smoothPoints_);
        // Ending and restarting the line makes the redraw a stroke of its own instead of a
        // continuation of the raw one.
        pen_->endDrawContinuousLine();
        pen_->beginDrawContinuousLine();
        if (isDoublePen() && penSurfaceA_ && penSurfaceB_) {
          penSurfaceA_->clear(*renderer(), TRANSPARENT);
          penSurfaceB_->clear(*renderer(), TRANSPARENT);
        }
        overlay_->clear(*renderer(), TRANSPARENT);
        // The line is in progress again, so this routes the curve to the overlay, or to a double
        // pen's surfaces, which endDraw composes into the overlay. Either way the merge below
        // finds the finished curve there.
        beginDraw();
        drawSmoothLine(smoothPoints_, 0);
        endDraw();
      }
      // With overlayOnly_ the painting stays unchanged and the stroke disappears from view with
      // the overlay.
      if (!overlayOnly_ && main_) drawTextureInto(*main_, overlay_->getTexture(), true);
    }
    overlay_->setVisible(false);
  }
  if (pen_->isPenAutoRotate()) {
    beginDraw();
    pen_->endDrawContinuousLine();
    endDraw();
  } else {
    pen_->endDrawContinuousLine();
  }
  // Undoes the assignment made in beginContinuousLine, since recreatePenRender may replace the
  // surfaces between strokes.
  if (isDoublePen()) static_cast<KQPenDouble*>(pen_.get())->setPenRender(nullptr, nullptr);
}
