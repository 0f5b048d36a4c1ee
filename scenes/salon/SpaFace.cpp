// Spa: the face surfaces of the close-up — creams revealed through the face
// canvas, the dirt that the shower washes off, the canvases the blemish
// removers erase — and the water the shower leaves behind.
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "scenes/salon/Spa.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQSpriteAni.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/paint/KQCanvas.h"

namespace {

// Reveals creams, washes them and the dirt away, and prepares the blemish parts for erasing, all
// through alpha masks the size of FACE_RECT. A cream tool tags its part with 1 and paints into
// faceCanvas_; renderFace then redraws the tagged parts and keeps them only where the canvas has
// paint. The shower works against this by stamping washBrush_ into the same canvas, and into a
// second mask for the dirt. initFaceControls needs the close-up layer and builds nothing without
// it.
constexpr int kFaceSurfaceTag = 100;
constexpr int kFaceCanvasTag = 101;
constexpr int kDropZOrder = 99;
constexpr uint8_t kWashOpacity = 64;
constexpr float kWashScale = 5;
constexpr float kHairWashScale = 10;
constexpr const char* kCreams[] = {"faceBubble", "facePink", "faceGreen"};
constexpr int kDropPlaces = 13;
constexpr engine::Vec2 kCloseUpDrops[kDropPlaces] = {{376, 645}, {402, 611}, {383, 571}, {379, 517}, {307, 481},
                                                     {350, 474}, {422, 475}, {438, 459}, {288, 450}, {448, 436},
                                                     {438, 389}, {296, 404}, {430, 469}};
constexpr engine::Vec2 kFullFigureDrops[kDropPlaces] = {{387, 585}, {376, 570}, {373, 545}, {399, 535}, {404, 529},
                                                        {402, 511}, {335, 518}, {317, 534}, {338, 517}, {326, 501},
                                                        {381, 520}, {403, 506}, {400, 477}};

// How each cream tool paints: its sound, turn, placement under the finger,
// and the canvas offset and pen size that put the paint under its tip.
struct CreamTool {
  // Rows are looked up by page, so a page can have one cream tool.
  int page;
  // Key of the close-up part that the strokes reveal.
  const char* cream;
  const char* sound;
  float rotation;  // < 0: the tool does not turn
  engine::Vec2 toolOffset;
  engine::Vec2 canvasOffset;
  float penSize;
};
constexpr CreamTool kCreamTools[] = {
    {3, "faceBubble", "spa_facial_cleanser", -1, {0, 20}, {0, 20}, 1.5f},
    {4, "facePink", "spa_essence", 30, {-5, 30}, {-47, 10}, 1},
    {6, "faceGreen", "spa_essence", 55, {-15, 20}, {-37, 4}, 0.8f},
};

}  // namespace

void Spa::initFaceControls() {
  if (!closeUpLayer_) return;
  // Multiplies what is already in the surface by the canvas's alpha: paint at 1 keeps a pixel, 0.5
  // halves it, bare canvas removes it. The canvas's own colour never shows.
  const engine::BlendFunc keepWherePainted{GL_ZERO, GL_SRC_ALPHA};
  faceSurface_ = createFaceRectRender(FACE_RECT);
  if (faceSurface_) closeUpLayer_->addChild(faceSurface_.get(), kFaceSurfaceTag, kFaceSurfaceTag);
  faceCanvas_ = createFaceRectCanvas(FACE_RECT);
  if (faceCanvas_) {
    if (engine::Sprite* shown = faceCanvas_->getCanvasSprite()) shown->setBlendFunc(keepWherePainted);
    closeUpLayer_->addChild(faceCanvas_.get(), kFaceCanvasTag, kFaceCanvasTag);
  }
  dirtMask_ = createFaceRectCanvas(FACE_RECT);
  if (dirtMask_) {
    // Starts fully opaque, so all the dirt is kept until the shower cuts into the mask.
    dirtMask_->clear(1, 1, 1, 1);
    if (engine::Sprite* shown = dirtMask_->getCanvasSprite()) shown->setBlendFunc(keepWherePainted);
    closeUpLayer_->addChild(dirtMask_.get());
  }
  dirtSurface_ = createFaceRectRender(FACE_RECT);
  if (dirtSurface_) {
    // The picture is copied before the swap below; after it, the key would find the surface
    // itself.
    visitNode(dirtSurface_.get(), closeUpLayer_->getSubNodeByKey("faceDirty"), FACE_RECT);
    closeUpLayer_->setSubNode("faceDirty", dirtSurface_.get());
  }
  washBrush_ = engine::Sprite::create("pen/solid_brush.png");
  if (washBrush_) {
    washBrush_->setOpacity(kWashOpacity);
    washBrush_->setScale(kWashScale);
    // Takes away a share of what is there, whatever the brush's colour. At opacity 64 of 255 an
    // opaque brush pixel leaves about 75 percent, so four stamps on one spot leave about 32
    // percent: washing fades gradually.
    washBrush_->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    washBrush_->setVisible(false);
  }
  closeUpDrops_ = KQLayer::create();
  if (closeUpDrops_) closeUpLayer_->addChild(closeUpDrops_.get(), kDropZOrder);
  fullFigureDrops_ = KQLayer::create();
  if (fullFigureDrops_ && modelLayer_) modelLayer_->addChild(fullFigureDrops_.get(), kDropZOrder);
}

KQCanvas* Spa::createEraserCanvasFrom(const char* part, float penSize) {
  if (!closeUpLayer_) return nullptr;
  KQCanvas* canvas = createFaceRectCanvas(FACE_RECT);
  if (!canvas) return nullptr;
  // Unlike the face canvas, this one is seen directly, as it stands in for the part.
  canvas->setVisible(true);
  // Copies the part's picture into the canvas as its starting paint, which the pen then rubs out.
  // This has to come before the canvas takes over the part's key.
  visitNode(canvas->getRender(), closeUpLayer_->getSubNodeByKey(part), FACE_RECT);
  closeUpLayer_->setSubNode(part, canvas);
  if (KQPen* pen = canvas->getPen()) {
    pen->setPenSize(penSize, 0);
    pen->setPenEraserMode(true);
  }
  return canvas;
}

void Spa::initAcneControls() {
  acneCanvas_ = createEraserCanvasFrom("acne", 0.8f);
  acneShadowCanvas_ = createEraserCanvasFrom("acne_shadow", 1.2f);
  acneRemoved_.fill(false);
}

void Spa::initPouchControls() { pouchCanvas_ = createEraserCanvasFrom("pouch", 0.5f); }

engine::Node* Spa::getWaterDropHolder(bool closeUp) const {
  return closeUp ? static_cast<engine::Node*>(closeUpDrops_.get()) : fullFigureDrops_.get();
}

bool Spa::isFaceSurfaceVisible() const { return faceSurface_ && faceSurface_->isVisible(); }
bool Spa::isDirtSurfaceVisible() const { return dirtSurface_ && dirtSurface_->isVisible(); }
bool Spa::isHairSurfaceVisible() const { return hairSurface_ && hairSurface_->isVisible(); }

// ---- Creams ---------------------------------------------------------------------------------------------

bool Spa::isCreamTool(int page, const std::string& key) {
  // Item "002" paints on pages 3, 4 and 6; on page 5 the same key finds no row and gives false.
  if (key != "002") return false;
  for (const CreamTool& tool : kCreamTools) {
    if (tool.page == page) return true;
  }
  return false;
}

void Spa::startCream(KQSprite* tool, int page, const engine::Touch& touch) {
  const CreamTool* cream = nullptr;
  for (const CreamTool& candidate : kCreamTools) {
    if (candidate.page == page) cream = &candidate;
  }
  if (!cream || !closeUpLayer_ || !faceSurface_ || !faceCanvas_) return;
  KQUtils::playEffect(cream->sound, true);
  if (cream->rotation >= 0) tool->runAction(engine::RotateTo::create(0.2f, cream->rotation));
  // Inside this block page is the tool's parent node and hides the page number. The touch is
  // converted to that node's space: on page 4, a touch at (300, 200) there sends the tool to (295,
  // 230).
  if (engine::Node* page = tool->getParent()) {
    tool->runAction(
        engine::MoveTo::create(0.2f, page->convertToNodeSpace(touch.getLocation()) + cream->toolOffset));
  }
  // Marks the cream for renderFace; the mark stays until leaveFaceDrawingMode sets it to -1.
  if (KQSprite* part = closeUpLayer_->getSubSpriteByKey(cream->cream)) part->setUserTag(1);
  // Offset and pen size are set before beginStroke, because that call already passes the first
  // touch to the canvas.
  faceCanvas_->setTouchDrawOffset(cream->canvasOffset);
  if (KQPen* pen = faceCanvas_->getPen()) pen->setPenSize(cream->penSize, 0);
  beginStroke(faceSurface_.get(), faceCanvas_.get(), touch);
  // Shows the first dab at once, without waiting for the finger to move.
  renderFace();
}

void Spa::renderFace() {
  if (!faceSurface_ || !closeUpLayer_) return;
  // Each render starts from nothing; otherwise half-transparent cream would build up with every
  // call.
  clearSurface(faceSurface_.get());
  for (int i = 0; i < closeUpLayer_->getSubNodeCount(); ++i) {
    engine::Node* part = closeUpLayer_->getSubNodeByIndex(i);
    KQBase* kq = KQBase::convertToKQBase(part);
    if (kq && kq->getUserTag() == 1) visitNode(faceSurface_.get(), part, FACE_RECT);
  }
  // Has to be last, since its blend masks everything drawn so far. A cream drawn after it would
  // appear whole, painted or not.
  visitNode(faceSurface_.get(), faceCanvas_.get(), FACE_RECT);
}

void Spa::leaveFaceDrawingMode() {
  if (closeUpLayer_) {
    for (const char* key : kCreams) {
      if (KQSprite* cream = closeUpLayer_->getSubSpriteByKey(key)) cream->setUserTag(-1);
    }
  }
  if (faceCanvas_) faceCanvas_->setTouchDrawEnabled(false, false, false, false);
}

// ---- Washing with the shower ----------------------------------------------------------------------------

void Spa::onWashFaceActionTimer(float) {
  // The reference is weak, so a tick after the shower is gone finds null and does nothing.
  KQSprite* shower = activeShower_.get();
  if (!shower || !washBrush_) return;
  const engine::Rect box = shower->getBoundingBox();
  // A box from (400, 500) to (500, 700) gives (320, 540), which is (98, 218) in the hair canvas
  // and (140, 233) in the face canvas.
  const engine::Vec2 at(box.minX() - 80, box.maxY() - 160);
  if (currentPage_ == 1) {
    washBrush_->setScale(kHairWashScale);
    stampCanvas(hairCanvas_.get(), washBrush_.get(), at - HAIR_RECT.origin);
    renderHair();
    // Face and hair share one brush, so the doubled hair size is undone before the next tick.
    washBrush_->setScale(kWashScale);
    return;
  }
  stampCanvas(faceCanvas_.get(), washBrush_.get(), at - FACE_RECT.origin);
  renderFace();
  if (isDirtSurfaceVisible() && currentPage_ >= 3 && dirtMask_) {
    // The mask keeps earlier stamps and the dirt is not redrawn, so fading compounds: two ticks on
    // one spot take the mask to 0.75 and 0.56, but the dirt to 0.75 and 0.42.
    stampCanvas(dirtMask_.get(), washBrush_.get(), at - FACE_RECT.origin);
    // The dirt stays only where the mask is still opaque.
    visitNode(dirtSurface_.get(), dirtMask_.get(), FACE_RECT);
    // Cleared on the first washing tick, even while some dirt still shows.
    s_treatments.DIRTYFACE_TAG = false;
  }
}

void Spa::addFaceWaterDrop() {
  if (!closeUpDrops_ || !fullFigureDrops_) return;
  // The test comes before a batch of five: holders with 5 drops get another batch and reach 10,
  // then further calls are refused until both are back to 5 or fewer.
  if (static_cast<int>(closeUpDrops_->getChildrenCount()) > MAX_DROPS ||
      static_cast<int>(fullFigureDrops_->getChildrenCount()) > MAX_DROPS) {
    return;
  }
  for (int i = 0; i < 5; ++i) {
    if (KQSprite* drop = KQSprite::create("spa/water.png")) {
      drop->setPosition(kCloseUpDrops[KQUtils::randomInt(kDropPlaces)]);
      drop->setOpacity(0);
      closeUpDrops_->addChild(drop);
      // Lives 1.9 seconds: one to fade in while sliding down 10, half a second still, 0.4 to fade
      // out. RemoveSelf frees its place in the count.
      drop->runAction(engine::Sequence::create(
          {engine::Spawn::create({engine::FadeIn::create(1), engine::MoveBy::create(1, {0, -10})}),
           engine::DelayTime::create(0.5f), engine::FadeOut::create(0.4f), engine::RemoveSelf::create()}));
    }
    if (KQSprite* drop = KQSprite::create("spa/water.png")) {
      drop->setPosition(kFullFigureDrops[KQUtils::randomInt(kDropPlaces)]);
      drop->setScale(0.5f);
      drop->setOpacity(0);
      fullFigureDrops_->addChild(drop);
      // Lasts 3.5 seconds, longer than the close-up's drop, so this holder is the one that usually
      // delays the next batch.
      drop->runAction(engine::Sequence::create(
          {engine::Spawn::create({engine::FadeIn::create(1), engine::MoveBy::create(1, {0, -10})}),
           engine::DelayTime::create(1.5f), engine::FadeOut::create(1), engine::RemoveSelf::create()}));
    }
  }
}

void Spa::dropFaceDirt() {
  s_treatments.DIRTYFACE_TAG = false;
  // Hiding the surface also makes later shower ticks skip the dirt mask, as they test its
  // visibility.
  if (dirtSurface_) dirtSurface_->setVisible(false);
}
