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
void KQPenDouble::beginDraw() {
  KQPen::beginDraw();
  second_->beginDraw();
}

// The reverse order: the surfaces the two pens opened close innermost first,
// so no surface is left open.
void KQPenDouble::endDraw() {
  second_->endDraw();
  KQPen::endDraw();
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
  KQPen::drawLine(from, to);
  second_->drawLine(from, to);
}

void KQPenDouble::drawBezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3) {
  KQPen::drawBezier(p0, p1, p2, p3);
  second_->drawBezier(p0, p1, p2, p3);
}

void KQPenDouble::drawQuadraticBezier(engine::Vec2 p0, engine::Vec2 control, engine::Vec2 p2) {
  KQPen::drawQuadraticBezier(p0, control, p2);
  second_->drawQuadraticBezier(p0, control, p2);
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
