// KQPen: set-up, drawing brackets, single stamps, batch mode and the
// per-stamp properties. The paths that place the stamps are in KQPenPath.cpp,
// the colour modes in KQPenColor.cpp.
#include "toolkit/paint/KQPen.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/KQUtils.h"
#include "toolkit/paint/KQStrokeDirection.h"

namespace {
engine::Renderer* currentRenderer() { return engine::Director::shared().getRenderer(); }
// Where the last stamp "is" before the first primitive of a draw.
constexpr engine::Vec2 NO_STAMP{-99999, -99999};
}  // namespace

KQPen* KQPen::create(const std::string& file) {
  return engine::createWith<KQPen>([&](KQPen& pen) { return pen.initWithFile(file); });
}

bool KQPen::initWithFile(const std::string& file) {
  engine::Texture* texture = engine::TextureCache::shared().addImage(file);
  if (!texture) {
    engine::logDebug("KQUtils", "%s: %s", "KQPen::create", ("cannot load brush " + file).c_str());
    return false;
  }
  batchNode_ = engine::Node::create();
  stamp_ = engine::Sprite::createWithTexture(texture);
  if (!batchNode_ || !stamp_) return false;
  batchNode_->setVisible(false);
  stamp_->setVisible(false);
  setAnchorPoint({0.5f, 0.5f});
  addChild(batchNode_.get(), 0);
  addChild(stamp_.get(), 0);
  setVisible(false);
  fileName_ = file;
  return true;
}

void KQPen::setDrawContinuousLineRender(engine::RenderTexture* surface) { lineSurface_ = surface; }

// ---- Brackets ------------------------------------------------------------------------------

void KQPen::beginDraw() {
  openLineSurface();
  beginStamps();
}

void KQPen::endDraw() {
  closeLineSurface();
  endStamps();
}

// Only the outermost of nested opens begins the surface. An open that fails one of the three
// conditions leaves the depth alone, so its matching closeLineSurface finds 0 and does nothing.
void KQPen::openLineSurface() {
  engine::Renderer* renderer = currentRenderer();
  if (engine::RenderTexture* surface = lineSurface_.get(); surface && continuousLine_ && renderer) {
    if (lineSurfaceDepth_++ == 0) surface->begin(*renderer);
  }
}

void KQPen::closeLineSurface() {
  if (lineSurfaceDepth_ > 0 && --lineSurfaceDepth_ == 0) {
    if (engine::RenderTexture* surface = lineSurface_.get(); surface && surface->isDrawing()) surface->end();
  }
}

void KQPen::beginStamps() {
  batchNode_->setVisible(true);
  stamp_->setVisible(true);
  beginDrawStep();
}

void KQPen::endStamps() {
  batchNode_->setVisible(false);
  stamp_->setVisible(false);
  endDrawStep();
}

// Only the outermost step resets the first point. A continuous line holds depth 1 throughout, so a
// beginDraw inside it goes to 2 and back, and lastStamp_ carries the spacing over from one segment
// to the next.
void KQPen::beginDrawStep() {
  if (drawStepDepth_++ == 0) {
    firstPoint_ = true;
    lastStamp_ = NO_STAMP;
  }
}

void KQPen::endDrawStep() {
  if (drawStepDepth_ > 0) --drawStepDepth_;
}

void KQPen::beginDrawContinuousLine() {
  rotateStartPending_ = autoRotate_;
  continuousLine_ = true;
  // Zeroing the depth makes the next beginDrawStep the outermost one, so the line starts with a
  // fresh first point even if an earlier bracket is still open.
  drawStepDepth_ = 0;
  beginDrawStep();
}

// The closing dab has to come before continuousLine_ is cleared, because openLineSurface opens the
// surface only while that flag is set. walkTo clears rotateStartPending_ with its first stamp, so
// the dab serves strokes shorter than one draw step. The KQPen:: calls bracket this pen alone; a
// double pen ends its second pen's line separately.
void KQPen::endDrawContinuousLine() {
  if (rotateStartPending_) {
    // Auto rotate and no stamp placed yet: one dab, turned in a random direction.
    KQPen::beginDraw();
    const engine::Vec2 towards = lastStamp_ + engine::Vec2(static_cast<float>(KQUtils::randomInt(10)),
                                                           static_cast<float>(KQUtils::randomInt(10)));
    visitSprite(lastStamp_, lastStamp_, towards);
    KQPen::endDraw();
    rotateStartPending_ = false;
  }
  continuousLine_ = false;
  endDrawStep();
}

// ---- One stamp -------------------------------------------------------------------------------

void KQPen::visitSprite(engine::Vec2 position, engine::Vec2 previous, engine::Vec2 current) {
  int index = 0;
  engine::Sprite* sprite = stamp_.get();
  if (batchMode_) {
    // batchIndex_ is the index of the last queued stamp, or -1 for none. At 99 the batch is full,
    // so the 101st stamp first flushes the other 100 and then takes index 0.
    if (batchIndex_ == BATCH_CAPACITY - 1) flushBatch();
    index = ++batchIndex_;
    // Batch children join on first use, so child k is always pool entry k. A joining sprite takes
    // the look the stamp has at that moment, and is made visible because an earlier flushBatch may
    // have hidden it.
    if (static_cast<size_t>(index) == batchNode_->getChildrenCount()) {
      engine::Sprite* joining = batchPool_[static_cast<size_t>(index)].get();
      joining->setScale(stamp_->getScaleX(), stamp_->getScaleY());
      joining->setOpacity(stamp_->getOpacity());
      joining->setColor(stamp_->getColor());
      joining->setRotation(stamp_->getRotation());
      joining->setBlendFunc(blend_);
      joining->setVisible(true);
      batchNode_->addChild(joining, 0);
    }
    sprite = stampAt(index);
  }
  sprite->setPosition(position);
  if (randomColorEveryPoint_) randomPenColor(index);
  else if (smoothColorEveryPoint_) nextSmoothPenColor(index);
  if (randomRotate_) {
    const int range = randomRotateRange_;
    // A random number r turns the stamp by range - r degrees: with range 30, r = 0 gives 30 and r
    // = 45 gives -15. A range of 0 or less keeps the stamp upright.
    sprite->setRotation(range > 0 ? static_cast<float>(range - KQUtils::randomInt(2 * range)) : 0.0f);
  } else if (autoRotate_) {
    sprite->setRotation(-strokeDirectionDegrees(previous, current));
  }
  // Outside batch mode the stamp is rendered at once, so one sprite can serve the whole path. The
  // identity transform keeps the pen's own place in the scene out of the result.
  if (!batchMode_) {
    if (engine::Renderer* renderer = currentRenderer()) sprite->visit(*renderer, engine::AffineTransform::identity());
  }
}

// ---- Batch mode ----------------------------------------------------------------------------------

void KQPen::makeBatchPool() {
  batchPool_.reserve(BATCH_CAPACITY);
  // Slot 0 is the stamp itself, which matches its place as child 0 of the batch node.
  batchPool_.push_back(stamp_);
  for (int i = 1; i < BATCH_CAPACITY; ++i) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(stamp_->getTexture());
    if (!sprite) break;
    batchPool_.push_back(sprite);
  }
}

void KQPen::beginBatchMode() {
  if (batchMode_) return;  // stamps collected so far stay queued
  if (batchPool_.empty()) makeBatchPool();
  // With a short pool batch mode stays off, and visitSprite goes on rendering stamp by stamp.
  if (batchPool_.size() < static_cast<size_t>(BATCH_CAPACITY)) return;  // logged by the sprite factory
  // The stamp moves from the pen to the batch node as child 0; stamp_ keeps it alive while it has
  // no parent.
  stamp_->removeFromParent(false);
  batchNode_->addChild(stamp_.get(), 0);
  batchIndex_ = -1;
  batchMode_ = true;
}

void KQPen::flushBatch() {
  if (batchIndex_ < 0) return;
  const auto& children = batchNode_->getChildren();
  // Children past the last queued stamp still hold positions from the previous round. With 110
  // stamps the second flush has batchIndex_ 9, so children 10 to 99 are hidden, or they would be
  // drawn a second time.
  for (size_t i = static_cast<size_t>(batchIndex_) + 1; i < children.size(); ++i) children[i]->setVisible(false);
  if (engine::Renderer* renderer = currentRenderer()) batchNode_->visit(*renderer, engine::AffineTransform::identity());
  batchIndex_ = -1;
}

void KQPen::endBatchMode() {
  if (!batchMode_) return;
  // The final flush needs the bracket: it makes the batch node visible and, during a continuous
  // line, opens the line surface.
  KQPen::beginDraw();
  flushBatch();
  KQPen::endDraw();
  batchMode_ = false;
  batchIndex_ = 0;
  // The removed sprites live on in batchPool_ for the next batch. The stamp then goes back under
  // the pen, hidden as it was after initWithFile.
  batchNode_->removeAllChildren(false);
  addChild(stamp_.get(), 0);
  stamp_->setVisible(false);
}

// ---- Per-stamp properties ------------------------------------------------------------------------

engine::Sprite* KQPen::stampAt(int index) {
  // Index 0 works in and out of batch mode. Other indices reach only children that have already
  // joined the batch; for the rest the setters do nothing and the getters return their defaults.
  if (index == 0) return stamp_.get();
  const auto& children = batchNode_->getChildren();
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
  return static_cast<engine::Sprite*>(children[static_cast<size_t>(index)].get());
}

void KQPen::setPenSize(float scale, int index) {
  if (engine::Sprite* sprite = stampAt(index)) sprite->setScale(scale);
}

float KQPen::getPenSize(int index) {
  engine::Sprite* sprite = stampAt(index);
  return sprite ? sprite->getScaleX() : 0.0f;
}

void KQPen::setPenColor(const engine::Color3B& color, int index) {
  if (engine::Sprite* sprite = stampAt(index)) sprite->setColor(color);
}

engine::Color3B KQPen::getPenColor(int index) {
  engine::Sprite* sprite = stampAt(index);
  return sprite ? sprite->getColor() : engine::Color3B::white();
}

void KQPen::setPenOpacity(uint8_t opacity, int index) {
  if (engine::Sprite* sprite = stampAt(index)) sprite->setOpacity(opacity);
}

uint8_t KQPen::getPenOpacity(int index) {
  engine::Sprite* sprite = stampAt(index);
  return sprite ? sprite->getOpacity() : 0;
}

void KQPen::setPenRotate(float degrees, int index) {
  if (engine::Sprite* sprite = stampAt(index)) sprite->setRotation(degrees);
}

int KQPen::getPenTextureSize() {
  const engine::Size size = stamp_->getContentSize();
  return static_cast<int>(std::max(size.width * stamp_->getScaleX(), size.height * stamp_->getScaleY()));
}

void KQPen::setDrawStep(int step) {
  // walkTo advances by this step in a loop, so a step of 0 would never reach the end of the path.
  if (step > 0) drawStep_ = step;
}

void KQPen::setPenBlendMode(const engine::BlendFunc& blend) {
  blend_ = blend;
  stamp_->setBlendFunc(blend);
  // The pool is updated as well as the stamp, since its sprites need not be children of the batch
  // node. It is empty before the first batch; blend_ then supplies the mode when a sprite joins.
  for (const auto& sprite : batchPool_) sprite->setBlendFunc(blend);
}

void KQPen::setPenEraserMode(bool eraser) {
  setPenBlendMode(eraser ? engine::BlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA)
                         : engine::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
}

void KQPen::setAntiAliasTexParameters() {
  if (engine::Texture* texture = stamp_->getTexture()) texture->setAntiAliasTexParameters();
}

void KQPen::setRandomPenRotate(bool on, int range) {
  randomRotate_ = on;
  randomRotateRange_ = range;
}

// Draw step, blend mode, palette, rotation and line surface are not copied; the new pen starts
// with the defaults for these.
KQPen* KQPen::clone() {
  KQPen* copy = create(fileName_);
  if (!copy) return nullptr;
  copy->setPenSize(getPenSize(0), 0);
  copy->setPenColor(getPenColor(0), 0);
  copy->setPenOpacity(getPenOpacity(0), 0);
  return copy;
}
