// KQPen: turns a dab, a straight segment, cubic and quadratic Bézier curves
// and smoothed polylines into stamps of one brush image at even spacing along
// the path, each drawn into whatever render target is open at that moment
// (positions are that target's pixels). The pen node stays hidden; its stamp
// sprite and batch node are drawn only by explicit rendering. Owned by its
// parent (usually a KQCanvas); engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace engine {
class Renderer;
class RenderTexture;
}  // namespace engine

class KQPen : public engine::Node {
 public:
  // Stamps rendered together in batch mode before a flush.
  static constexpr int BATCH_CAPACITY = 100;

  // Null (logged) when the brush image cannot be loaded.
  static KQPen* create(const std::string& file);
  bool initWithFile(const std::string& file);
  const std::string& getPenImageFileName() const { return fileName_; }

  // ---- Drawing primitives (virtual: a double pen draws both brushes) -----------
  virtual void beginDrawContinuousLine();
  virtual void endDrawContinuousLine();
  virtual void drawLine(engine::Vec2 from, engine::Vec2 to);
  virtual void drawBezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3);
  virtual void drawQuadraticBezier(engine::Vec2 p0, engine::Vec2 control, engine::Vec2 p2);
  // tension 0: each corner's own tension from its angle.
  virtual void drawSmoothLine(const std::vector<engine::Vec2>& points, float tension);

  // ---- Per-stamp properties: index 0 the stamp sprite, k > 0 batch child k ------
  virtual void setPenSize(float scale, int index);
  virtual float getPenSize(int index);
  void setPenColor(const engine::Color3B& color, int index);
  engine::Color3B getPenColor(int index);
  void setPenOpacity(uint8_t opacity, int index);
  uint8_t getPenOpacity(int index);
  void setPenRotate(float degrees, int index);
  // The larger brush side times the size, truncated.
  int getPenTextureSize();

  // Distance between stamps in points; values <= 0 are refused.
  virtual void setDrawStep(int step);
  int getDrawStep() const { return drawStep_; }

  void setPenBlendMode(const engine::BlendFunc& blend);
  // Eraser: (zero, one - src alpha) removes paint where the brush is opaque.
  void setPenEraserMode(bool eraser);
  void setAntiAliasTexParameters();

  // ---- Colour modes ---------------------------------------------------------------
  void setPenColorArray(const engine::Color3B* colors, int count);
  void releasePenColorArray() { palette_.clear(); }
  void setRandomPenColorEveryPoint(bool on) { randomColorEveryPoint_ = on; }
  bool isRandomPenColorEveryPoint() const { return randomColorEveryPoint_; }
  virtual void randomPenColor(int index);
  void setSmoothPenColorEveryPoint(bool on, int steps);
  bool isSmoothPenColorEveryPoint() const { return smoothColorEveryPoint_; }
  void randomSmoothPenColor();
  void nextSmoothPenColor(int index);
  void setSmoothPenColor(int colorIndex, int step);
  virtual void backupPenColor();
  virtual void restorePenColor();

  // ---- Rotation ---------------------------------------------------------------------
  void setRandomPenRotate(bool on, int range);
  void setPenAutoRotate(bool on) { autoRotate_ = on; }
  bool isPenAutoRotate() const { return autoRotate_; }

  // ---- Drawing brackets -----------------------------------------------------------
  // Opens the line surface during a continuous line and shows the stamps.
  virtual void beginDraw();
  virtual void endDraw();
  void beginDrawStep();
  void endDrawStep();
  bool isDrawContinuousLine() const { return continuousLine_; }
  // A surface that beginDraw / endDraw open and close during a continuous line (not owned).
  void setDrawContinuousLineRender(engine::RenderTexture* surface);
  virtual void beginBatchMode();
  virtual void endBatchMode();
  bool isBatchMode() const { return batchMode_; }

  virtual bool isDoublePen() const { return false; }
  // A new pen on the same brush with the same size, colour and opacity.
  virtual KQPen* clone();

 protected:
  // The two halves of beginDraw / endDraw: the line surface (during a
  // continuous line), and the stamps shown with the draw step begun.
  void openLineSurface();
  void closeLineSurface();
  void beginStamps();
  void endStamps();
  // Walks from the last stamp (or `from` on a first point) to `to`.
  void walkTo(engine::Vec2 from, engine::Vec2 to);
  void walkBezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3);

 private:
  // A double pen brackets its second pen's stamps with that pen's own surface.
  friend class KQPenDouble;
  // The sprite addressed by a stamp index, or null.
  engine::Sprite* stampAt(int index);
  void visitSprite(engine::Vec2 position, engine::Vec2 previous, engine::Vec2 current);
  void flushBatch();
  void makeBatchPool();
  engine::Color3B smoothColor() const;
  int smoothSteps() const { return smoothSteps_ < 1 ? 1 : smoothSteps_; }

  std::string fileName_;
  engine::RefPtr<engine::Sprite> stamp_;
  engine::RefPtr<engine::Node> batchNode_;
  std::vector<engine::RefPtr<engine::Sprite>> batchPool_;
  engine::BlendFunc blend_ = engine::BlendFunc::premultiplied();
  bool batchMode_ = false;
  int batchIndex_ = 0;
  engine::Vec2 lastStamp_;
  bool firstPoint_ = true;
  int drawStep_ = 1;
  int drawStepDepth_ = 0;
  bool randomColorEveryPoint_ = false;
  std::vector<engine::Color3B> palette_;
  bool smoothColorEveryPoint_ = false;
  int smoothSteps_ = 1;
  int smoothColorIndex_ = 0;
  int smoothStep_ = 0;
  engine::Color3B backupColor_ = engine::Color3B::white();
  int backupColorIndex_ = 0;
  int backupStep_ = 0;
  bool continuousLine_ = false;
  engine::WeakRef<engine::RenderTexture> lineSurface_;
  int lineSurfaceDepth_ = 0;  // nested beginDraw calls that share one open surface
  bool randomRotate_ = false;
  int randomRotateRange_ = 0;
  bool autoRotate_ = false;
  bool rotateStartPending_ = false;
  // Control points of drawSmoothLine, reused between calls.
  std::vector<engine::Vec2> towardsPrev_, towardsNext_;
};
