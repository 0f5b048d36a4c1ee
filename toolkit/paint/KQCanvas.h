// KQCanvas: the finger-painting surface. A layer that owns a main paint
// surface (a render texture of a fixed pixel size, one pixel per point) and
// an overlay for the stroke in progress, and turns strokes of touches into
// stamps of its pen. Strokes go straight into the surface or through the
// overlay (merged on lift, optionally redrawn as a smooth curve); a bounded
// history of snapshots gives undo. Touches come from the dispatcher while the
// canvas is on stage, or from a scene through doTouchBegan/Moved/Ended.
// Owned by its parent; engine thread only.
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/math/Color.h"
#include "engine/scene/Layer.h"
#include "engine/sprite/RenderTexture.h"
#include "toolkit/KQHandlerTarget.h"
#include "toolkit/paint/KQPen.h"

// A list of surface snapshots, oldest first; several canvases may share one.
class KQUndoHistory : public engine::Ref {
 public:
  static KQUndoHistory* create() { return engine::createDefault<KQUndoHistory>(); }
  bool init() { return true; }
  std::vector<engine::RefPtr<engine::Image>> snapshots;
};

class KQCanvas : public engine::Layer {
 public:
  using TouchDrawCall = engine::Handler<void(engine::Node*, const engine::Touch&)>;
  using UndoCall = engine::Handler<void(engine::Node*, int)>;

  // Undo events.
  static constexpr int UNDO_CLEARED = 0;
  static constexpr int UNDO_ADDED = 1;
  static constexpr int UNDO_UNDONE = 2;
  static constexpr int UNDO_ADDED_OLDEST_DROPPED = 3;
  // Smoothing drops stroke points closer than this to the last one.
  static constexpr float SMOOTH_MIN_DISTANCE = 5.0f;

  static KQCanvas* create() { return engine::createDefault<KQCanvas>(); }
  bool init() override;

  // ---- Surfaces --------------------------------------------------------------------
  // Sizes that are not positive, or the current size, change nothing.
  void setCanvasSize(int width, int height);
  engine::Size getCanvasSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void setPen(KQPen* pen);
  KQPen* getPen() const { return pen_.get(); }
  engine::RenderTexture* getRender() const { return main_.get(); }
  engine::Sprite* getCanvasSprite() const { return main_ ? main_->getSprite() : nullptr; }
  // The main surface's pixels in image order (top row first); autoreleased, null on failure.
  engine::Image* getCanvasImageNew();
  void clear(float r, float g, float b, float a);
  void beginDrawWithClear(float r, float g, float b, float a);
  void beginRenderVisit();
  void endRenderVisit(bool unused);
  // Draws `sprite` at `position` (canvas coordinates) into the main surface.
  void drawSprite(engine::Sprite* sprite, engine::Vec2 position);
  void setRandomCanvasColorArray(const engine::Color3B* colors, int count);
  void releaseRandomCanvasColorArray() { randomColors_.clear(); }
  void clearWithRandomColor();
  // Copies the painting into `other` and gives it a clone of the pen.
  void cloneTo(KQCanvas* other);

  // ---- Touch configuration ---------------------------------------------------------
  void setTouchDrawEnabled(bool enabled, bool overlayOnly, bool smoothing, bool tapsOnly);
  bool isTouchDrawEnabled() const { return drawEnabled_; }
  void setTouchDrawOutside(bool on) { drawOutside_ = on; }
  void setCustomizeTouchRect(const engine::Rect& rect) { touchRect_ = rect; }
  void setTouchDrawOffset(engine::Vec2 offset) { touchOffset_ = offset; }
  engine::Vec2 getTouchDrawOffset() const { return touchOffset_; }
  void setTouchDrawFlipY(bool on) { flipY_ = on; }
  bool isTouchDrawFlipY() const { return flipY_; }
  // Takes effect at the next registration (entering the stage).
  void setTouchDrawPriority(int priority) { touchDrawPriority_ = priority; }

  template <class U>
  void setOnTouchDrawBegan(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    onDrawBegan_ = target_.bind(target, fn);
  }
  template <class U>
  void setOnTouchDrawBeganAfter(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    onDrawBeganAfter_ = target_.bind(target, fn);
  }
  template <class U>
  void setOnTouchDrawing(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    onDrawing_ = target_.bind(target, fn);
  }
  template <class U>
  void setOnTouchDrawEnd(U* target, void (U::*fn)(engine::Node*, const engine::Touch&)) {
    onDrawEnd_ = target_.bind(target, fn);
  }
  template <class U>
  void setOnUndoChanged(U* target, void (U::*fn)(engine::Node*, int)) {
    onUndoChanged_ = target_.bind(target, fn);
  }

  // ---- Strokes ------------------------------------------------------------------------
  void doTouchBegan(const engine::Touch& touch);
  void doTouchMoved(const engine::Touch& touch);
  void doTouchEnded(const engine::Touch& touch);
  bool isTouchDrawing() const { return touchDrawing_; }
  const std::vector<engine::Vec2>& getTouchDrawPoints() const { return drawPoints_; }
  const std::vector<engine::Vec2>& getTouchDrawSmoothPoints() const { return smoothPoints_; }
  void beginContinuousLine(bool direct);
  void endContinuousLine(bool commit);
  // Open / close the surface the current stroke mode draws into.
  void beginDraw();
  void endDraw();
  void drawPoint(engine::Vec2 p);
  void drawLine(engine::Vec2 a, engine::Vec2 b);
  void drawBezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3);
  void drawSmoothLine(const std::vector<engine::Vec2>& points, float tension);
  void beginBatch();
  void endBatch();
  // Reduces a stroke to the key points of its corners (first and last always kept).
  static void computeBezierCurveKeyPoint(const std::vector<engine::Vec2>& source, std::vector<engine::Vec2>& keyPoints);

  // ---- Undo ----------------------------------------------------------------------------
  // With `shared`, that history is used (and kept alive); limit 0 keeps no snapshot.
  void enableUndo(bool enable, unsigned limit, KQUndoHistory* shared = nullptr);
  bool isEnableUndo() const { return history_ != nullptr; }
  bool isUndoAble() const { return history_ && !history_->snapshots.empty(); }
  KQUndoHistory* getUndoHistory() const { return history_.get(); }
  void pushUndo();
  bool undo();
  void clearUndo(bool notify);
  void releaseUndoTextures();
  virtual void doEventUndoChanged(int event);

  // ---- Surface rebuilding ------------------------------------------------------------------
  void recreateRender(bool flip);
  void createTempRender();
  void recreateTempRender();
  void createPenRender();
  void recreatePenRender();

  // ---- Engine hooks -------------------------------------------------------------------------
  bool touchBegan(const engine::Touch& touch) override;
  void touchMoved(const engine::Touch& touch) override;
  void touchEnded(const engine::Touch& touch) override;
  void onEnter() override;
  void onExit() override;

 private:
  engine::RenderTexture* _createRender();
  // Node-space position of the touch plus the offset, mirrored with flip Y.
  engine::Vec2 canvasPoint(const engine::Touch& touch) const;
  bool usesOverlay() const { return overlayOnly_ || smoothing_; }
  bool isDoublePen() const { return pen_ && pen_->isDoublePen(); }
  // Draws `texture` into `target` through a temporary sprite centred on it.
  void drawTextureInto(engine::RenderTexture& target, engine::Texture* texture, bool mirror);
  void removeSurface(engine::RefPtr<engine::RenderTexture>& surface);
  engine::Renderer* renderer() const;

  int width_ = 0;
  int height_ = 0;
  engine::RefPtr<engine::RenderTexture> main_;
  engine::RefPtr<engine::RenderTexture> overlay_;
  engine::RefPtr<engine::RenderTexture> penSurfaceA_;
  engine::RefPtr<engine::RenderTexture> penSurfaceB_;
  engine::RefPtr<KQPen> pen_;
  bool touchDrawing_ = false;
  bool drawEnabled_ = false;
  bool overlayOnly_ = false;
  bool smoothing_ = false;
  bool tapsOnly_ = false;
  bool drawOutside_ = false;
  bool flipY_ = false;
  engine::Rect touchRect_;
  engine::Vec2 touchOffset_;
  engine::Vec2 lastPoint_;
  std::vector<engine::Color3B> randomColors_;
  KQHandlerTarget target_;
  TouchDrawCall onDrawBegan_, onDrawBeganAfter_, onDrawEnd_, onDrawing_;
  UndoCall onUndoChanged_;
  engine::RefPtr<KQUndoHistory> history_;
  unsigned undoLimit_ = 0;
  std::vector<engine::Vec2> drawPoints_;
  std::vector<engine::Vec2> smoothPoints_;
  int touchDrawPriority_ = 0;
  bool registered_ = false;
  engine::RefPtr<engine::Sprite> copySprite_;
  // The surface beginDraw opened, closed again by endDraw.
  engine::RenderTexture* openSurface_ = nullptr;
};
