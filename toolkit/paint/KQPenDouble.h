// KQPenDouble: a pen that stamps two brush images at the same positions, the
// second through a second pen (its child). With line surfaces set, each pen
// renders into its own surface and the canvas composes them. Colour
// operations affect the first brush only. Engine thread only.
#pragma once

#include "toolkit/paint/KQPen.h"

class KQPenDouble : public KQPen {
 public:
  // The first brush with `opacity`, the second brush as it is; null when either is missing.
  static KQPenDouble* create(const std::string& firstFile, uint8_t opacity, const std::string& secondFile);
  bool initWithFiles(const std::string& firstFile, uint8_t opacity, const std::string& secondFile);

  void beginDraw() override;
  void endDraw() override;
  void beginDrawContinuousLine() override;
  void endDrawContinuousLine() override;
  void drawLine(engine::Vec2 from, engine::Vec2 to) override;
  void drawBezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3) override;
  void drawQuadraticBezier(engine::Vec2 p0, engine::Vec2 control, engine::Vec2 p2) override;
  void setDrawStep(int step) override;
  bool isDoublePen() const override { return true; }
  void beginBatchMode() override;
  void endBatchMode() override;
  // Both brushes' index-0 size; the first brush's.
  virtual void setPenSize(float scale);
  virtual float getPenSize();
  using KQPen::getPenSize;
  using KQPen::setPenSize;

  // Surface A for the first brush, B for the second; (null, null) detaches.
  void setPenRender(engine::RenderTexture* first, engine::RenderTexture* second);
  KQPen* getSecondPen() const { return second_.get(); }

 private:
  // Runs `draw` on the first pen, then on the second, each with its own line surface open.
  template <class Draw>
  void drawWithEachPen(Draw draw);

  engine::RefPtr<KQPen> second_;
};
