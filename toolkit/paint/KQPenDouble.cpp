#include "toolkit/paint/KQPenDouble.h"

KQPenDouble* KQPenDouble::create(const std::string& firstFile, uint8_t opacity, const std::string& secondFile) {
  return engine::createWith<KQPenDouble>(
      [&](KQPenDouble& pen) { return pen.initWithFiles(firstFile, opacity, secondFile); });
}

bool KQPenDouble::initWithFiles(const std::string& firstFile, uint8_t opacity, const std::string& secondFile) {
  if (!initWithFile(firstFile)) return false;
  setPenOpacity(opacity, 0);
  second_ = KQPen::create(secondFile);
  if (!second_) return false;
  addChild(second_.get(), 1);
  return true;
}

// Each drawing step runs on the first brush, then on the second. The second
// pen's own primitives are called non-virtually through KQPen.
//
// The bracket only shows both pens' stamps: the line surfaces are opened per
// primitive, one pen at a time, because an open surface takes everything
// drawn until it closes: opened together, both brushes would land in the
// second surface.
void KQPenDouble::beginDraw() {
  beginStamps();
  second_->beginStamps();
}

void KQPenDouble::endDraw() {
  second_->endStamps();
  endStamps();
}

template <class Draw>
void KQPenDouble::drawWithEachPen(Draw draw) {
  for (KQPen* pen : {static_cast<KQPen*>(this), second_.get()}) {
    pen->openLineSurface();
    draw(*pen);
    pen->closeLineSurface();
  }
}

void KQPenDouble::beginDrawContinuousLine() {
  KQPen::beginDrawContinuousLine();
  second_->beginDrawContinuousLine();
}

void KQPenDouble::endDrawContinuousLine() {
  KQPen::endDrawContinuousLine();
  second_->endDrawContinuousLine();
}

void KQPenDouble::drawLine(engine::Vec2 from, engine::Vec2 to) {
  drawWithEachPen([&](KQPen& pen) { pen.KQPen::drawLine(from, to); });
}

void KQPenDouble::drawBezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3) {
  drawWithEachPen([&](KQPen& pen) { pen.KQPen::drawBezier(p0, p1, p2, p3); });
}

void KQPenDouble::drawQuadraticBezier(engine::Vec2 p0, engine::Vec2 control, engine::Vec2 p2) {
  drawWithEachPen([&](KQPen& pen) { pen.KQPen::drawQuadraticBezier(p0, control, p2); });
}

void KQPenDouble::setDrawStep(int step) {
  KQPen::setDrawStep(step);
  second_->setDrawStep(step);
}

void KQPenDouble::beginBatchMode() {
  KQPen::beginBatchMode();
  second_->beginBatchMode();
}

void KQPenDouble::endBatchMode() {
  KQPen::endBatchMode();
  second_->endBatchMode();
}

void KQPenDouble::setPenSize(float scale) {
  KQPen::setPenSize(scale, 0);
  second_->setPenSize(scale, 0);
}

float KQPenDouble::getPenSize() { return KQPen::getPenSize(0); }

void KQPenDouble::setPenRender(engine::RenderTexture* first, engine::RenderTexture* second) {
  setDrawContinuousLineRender(first);
  second_->setDrawContinuousLineRender(second);
}
