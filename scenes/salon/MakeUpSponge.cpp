// The make-up remover: a sponge that erases, along its path, the paint of
// all six make-up surfaces at once, dragged itself or, once picked, by a
// finger on the face.
#include "engine/actions/Move.h"
#include "engine/platform/BridgeActions.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/salon/MakeUp.h"
#include "scenes/salon/MakeUpSurfaces.h"
#include "toolkit/KQUtils.h"
#include "toolkit/paint/KQCanvas.h"

namespace {

// Erases make-up by drawing one stroke into the shared canvas and blending that canvas into each
// surface as the touch moves. The sponge's touch handlers only forward to start, move and end
// functions, which need nothing but a touch, so another gesture can drive the same stroke. Start
// has to come first: it empties the canvas and sets the erasing blend, and end puts the masking
// blend back.
constexpr int kSpongeZ = 1;
constexpr int kSpongePriority = -128;
constexpr float kSpongePenSize = 4;
constexpr float kReturnSeconds = 0.3f;
// The sponge's working edge lies above the finger.
const engine::Vec2 kSpongeOffset(0, 30);

}  // namespace

void MakeUp::initSponge() {
  // With no sponge made, sponge_ stays null; the stroke functions test for that and still erase
  // through canvas_.
  if (KQUtils::callaction_retstr(engine::bridge::DEVICE_MODEL, "") == "Kindle Fire") return;
  sponge_ = KQSprite::create("button/clean.png");
  if (!sponge_) return;
  const float s = TO_SCALE_WIDTH;
  sponge_->setScale(s);
  sponge_->setPosition(engine::Director::shared().getVisibleOrigin().x + 48 * s, 320 * s);
  // Taken after placing, because endSpongeStroke slides the sponge back to this saved spot.
  sponge_->saveCurrentPosition();
  sponge_->setColor2(engine::Color3B::white());
  sponge_->moveAble = true;
  sponge_->setRelativeMove(true);
  sponge_->swallowTouches = true;
  sponge_->touchPriority = kSpongePriority;
  sponge_->setOnTouchAble(this, &MakeUp::onSpriteCleanTouchAble);
  sponge_->setOnBeforeMoving(this, &MakeUp::onSpriteCleanBeforeMoving);
  sponge_->setOnTouchEnded(this, &MakeUp::onSpriteCleanTouchEnded);
  if (s_isFirstRun) sponge_->setVisible(false);
  addChild(sponge_.get(), kSpongeZ);
}

void MakeUp::onSpriteCleanTouchAble(engine::Node*, const engine::Touch& touch) { startSpongeStroke(touch); }

bool MakeUp::onSpriteCleanBeforeMoving(engine::Node*, const engine::Touch& touch) {
  moveSponge(touch);
  return false;
}

void MakeUp::onSpriteCleanTouchEnded(engine::Node*, const KQTouchEvent& event) {
  if (event.touch) endSpongeStroke(*event.touch);
}

void MakeUp::startSpongeStroke(const engine::Touch& touch) {
  if (sponge_) {
    // The slide home of an earlier stroke may still be running and would pull the sponge off the
    // finger.
    sponge_->stopAllActions();
    sponge_->setPosition(convertToNodeSpace(touch.getLocation()) + kSpongeOffset);
  }
  if (canvas_) {
    canvas_->setTouchDrawOffset(kSpongeOffset);
    if (engine::Sprite* sprite = canvas_->getCanvasSprite()) sprite->setBlendFunc(makeup::ERASE_BLEND);
    if (KQPen* pen = canvas_->getPen()) pen->setPenSize(kSpongePenSize, 0);
    // Paint left from an earlier stroke would otherwise be erased from the surfaces along with the
    // new path.
    canvas_->clear(0, 0, 0, 0);
    canvas_->doTouchBegan(touch);
  }
  if (drawLayer_) drawLayer_->setVisible(true);
  cleanMode_ = true;
}

void MakeUp::moveSponge(const engine::Touch& touch) {
  if (sponge_) sponge_->setPosition(convertToNodeSpace(touch.getLocation()) + kSpongeOffset);
  if (!canvas_) return;
  canvas_->doTouchMoved(touch);
  // The canvas holds this stroke's path; drawn with the erasing blend it
  // clears that path from every surface.
  for (engine::RenderTexture* surface : g_makeUpArray) {
    // Surfaces count from the face's corner, so a canvas at (229, 258) is drawn at (100, 100).
    // Each move applies the whole path again: a half-opaque edge takes paint to 0.5, then 0.25.
    makeup::renderInto(*surface, *canvas_, canvas_->getPosition() - makeup::FACE_ORIGIN);
  }
}

void MakeUp::endSpongeStroke(const engine::Touch& touch) {
  if (canvas_) {
    canvas_->doTouchEnded(touch);
    // Painting uses the same canvas and needs the mask blend.
    if (engine::Sprite* sprite = canvas_->getCanvasSprite()) sprite->setBlendFunc(makeup::MASK_BLEND);
  }
  if (sponge_) sponge_->runAction(engine::MoveTo::create(kReturnSeconds, sponge_->getSavedPosition()));
}
