// Spa: building the room (bath, both princess layers, the surfaces the
// tools paint into) and entering and leaving it.
#include "scenes/salon/Spa.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQTouchEvent.h"
#include "toolkit/KQSpriteAni.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/widgets/KQHScrollLayer.h"

// Builds the bath room in init and supplies the drawing helpers that the room's tools share. The
// two princess layers have to exist before the face, acne and pouch set-ups, which replace parts
// of the close-up with surfaces and canvases. A canvas collects strokes or stamps, and visitNode
// then blends nodes and canvases into a surface that shows the result. A stroke runs from
// beginStroke to endStroke. The static flags belong to the program run and not to one Spa, so they
// outlast leaving the room.
bool Spa::s_isFirstTimeIntoSpa = true;
bool Spa::s_isFirstThanks = true;
bool Spa::s_isFirstRun = true;
SpaTreatments Spa::s_treatments;

namespace {

constexpr const char* kPenFile = "pen/solid_brush.png";
// The parts of the full figure placed from the close-up (at half its scale).
constexpr const char* kMirroredParts[] = {
    "pouch", "closedEye", "faceDirty", "freckle", "acne_shadow", "acne", "faceBubble", "faceGreen", "facePink",
    "cuke1", "cuke2", "brow_1", "brow_2", "brow_3", "brow_4", "brow_5", "brow_6", "brow_7", "brow_8", "brow_9",
    "brow_10", "hair", "hair_wet", "towel", "hair_conditioner", "hairStray", "waterAni"};
// Hidden parts of the full figure, whose pictures a lazy layout leaves unloaded.
constexpr const char* kHiddenFullParts[] = {"waterAni", "faceBubble", "faceGreen", "facePink", "cuke1",
                                            "cuke2",    "closedEye",  "pouch",     "hair_conditioner", "towel"};

engine::Size windowSize() { return engine::Director::shared().getWinSize(); }

}  // namespace

// Resets the statics alone; a Spa that is already built keeps its layers, surfaces and counters.
void Spa::resetProcessState() {
  s_isFirstTimeIntoSpa = true;
  s_isFirstThanks = true;
  s_isFirstRun = true;
  s_treatments = SpaTreatments();
}

engine::Scene* Spa::scene() { return createSceneWithLayer<Spa>(); }

bool Spa::init() {
  if (!KQLayer::init()) return false;
  currentPage_ = 0;
  bubbleColor_ = 0;
  voiceCounter_ = 0;
  leftEyeTaken_ = rightEyeTaken_ = false;
  lastBubbleTime_ = lastBrowTime_ = 0;
  lastBrowTimeSet_ = false;
  acneRemoved_.fill(false);
  buildBath();
  // Has to follow buildBath, since the full figure shares z 0 with the background, and precede the
  // control set-ups, which look parts up in these layers.
  buildModelLayers();
  initFaceControls();
  initAcneControls();
  initPouchControls();
  initScrollMenu();
  initTweezersControls();
  initPopMenu();
  initHairControls();
  hand_ = KQSprite::create("spa/hand.png");
  if (hand_) {
    hand_->setOpacity(0);
    addChild(hand_.get(), 99);
  }
  initBubbleControls();
  scheduleOnce(engine::Handler<void(float)>(this, &Spa::onRandomTime1), 1);
  return true;
}

void Spa::buildBath() {
  const engine::Size w = windowSize();
  if (engine::Sprite* background = engine::Sprite::create("spa/bg.png")) {
    background->setScale(1.5f);
    background->setPosition(w.width / 2, w.height / 2);
    addChild(background, 0);
  }
  flower_ = KQSprite::create("spa/bubbleAndFlower/flower/001.png");
  if (flower_) {
    flower_->setPosition(390, 167);
    addChild(flower_.get(), 1);
  }
  foamBase_ = KQSprite::create("spa/bubbleAndFlower/1.png");
  if (foamBase_) {
    foamBase_->setPosition(379, 219);
    addChild(foamBase_.get(), 2);
  }
  foamTop_ = KQSprite::create("spa/bubbleAndFlower/01.png");
  if (foamTop_) {
    foamTop_->setPosition(369, 470);
    addChild(foamTop_.get(), 3);
    // Both targets are absolute, so the two-second bob of five points cannot drift. The second
    // target has to match the position set above, or the foam would jump away from its place on
    // the first cycle.
    foamTop_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(1, {369, 475}), engine::MoveTo::create(1, {369, 470})})));
  }
}

void Spa::buildModelLayers() {
  const engine::Size w = windowSize();
  auto place = [&](KQLayerPList* layer, int z) {
    layer->setScale(TO_SCALE_WIDTH);
    layer->setAnchorPoint({0.5f, 0});
    // With the anchor in force, the position places the layer's bottom centre on the middle of the
    // screen's lower edge, and scaling grows her upwards and evenly to both sides.
    layer->ignoreAnchorPointForPosition(false);
    layer->setPosition(w.width / 2, 0);
    layer->saveCurrentPosition();
    addChild(layer, z);
  };
  modelLayer_ = KQLayerPList::create(KQUtils::createFileName("spa/modelLayer", g_flagModel, 3, ".plist"), true);
  if (modelLayer_) {
    place(modelLayer_.get(), 0);
    // Loads pictures for visible parts only; repositionFullFigureParts loads the hidden ones it
    // lists.
    modelLayer_->loadVisibleSpriteTexture(false);
  }
  closeUpLayer_ = KQLayerPList::create(KQUtils::createFileName("spa/modelLayer", g_flagModel, 2, ".plist"), true);
  if (closeUpLayer_) {
    // Above the flower and foam at 1 to 3, so the close-up covers the bath when it is shown.
    place(closeUpLayer_.get(), 5);
    closeUpLayer_->setVisible(false);
    // Every part of the close-up is shown at some point (creams, towel,
    // cucumbers are drawn while hidden), so all of them are loaded now.
    for (int i = 0; i < closeUpLayer_->getSubNodeCount(); ++i) {
      if (KQSprite* part = closeUpLayer_->getSubSpriteByIndex(i)) part->loadSpriteTexture(false);
    }
    for (const char* key : {"hair", "hair_wet"}) {
      // Made transparent through opacity; the visibility flag stays as the layout set it.
      if (KQSprite* hair = closeUpLayer_->getSubSpriteByKey(key)) hair->setOpacity(0);
    }
    if (KQSprite* towel = closeUpLayer_->getSubSpriteByKey("towel")) {
      // Lifts the towel over the water drops, face surface and face canvas, which initFaceControls
      // adds to this layer at 99 to 101.
      closeUpLayer_->reorderChild(towel, 999);
      towel->noClickMoveEffect();
      towel->setOnClick(this, &Spa::onTowelClick);
    }
  }
  // The function uses both layers without testing them, so neither may be null.
  if (modelLayer_ && closeUpLayer_) repositionFullFigureParts();
}

// Has to read the close-up while it still holds its own parts. The later set-ups swap faceDirty,
// acne, acne_shadow and pouch for nodes centred on FACE_RECT, whose positions say nothing about
// where the part itself lies.
void Spa::repositionFullFigureParts() {
  if (KQSprite* closedEye = modelLayer_->getSubSpriteByKey("closedEye")) {
    closedEye->setPosition(closedEye->getPosition() + engine::Vec2(0, -1));
  }
  if (KQSprite* pouch = modelLayer_->getSubSpriteByKey("pouch")) {
    pouch->setPosition(pouch->getPosition() + engine::Vec2(1, 0));
  }
  for (const char* key : kHiddenFullParts) {
    if (KQSprite* part = modelLayer_->getSubSpriteByKey(key)) part->loadSpriteTexture(false);
  }
  engine::Node* fullBody = modelLayer_->getSubNodeByKey("body");
  engine::Node* closeBody = closeUpLayer_->getSubNodeByKey("body");
  // Every offset is measured from the body, so without both bodies the parts keep their layout
  // places. Their pictures are loaded by then.
  if (!fullBody || !closeBody) {
    engine::logWarning("KQUtils", "%s: %s", "Spa", "a princess layer has no \"body\"");
    return;
  }
  for (const char* key : kMirroredParts) {
    // Only parts both layers have: "hairStray" lives in the full figure alone
    // and keeps its own place.
    engine::Node* full = modelLayer_->getSubNodeByKey(key);
    engine::Node* close = closeUpLayer_->getSubNodeByKey(key);
    if (!full || !close) continue;
    // A part 40 right of and 100 above the close-up's body lands 20 right of and 50 above the full
    // figure's body. The old position is not used, so repeating the step gives the same place.
    full->setPosition(fullBody->getPosition() + (close->getPosition() - closeBody->getPosition()) * 0.5f);
  }
}

// ---- Surfaces -------------------------------------------------------------------------------------

engine::RenderTexture* Spa::createFaceRectRender(const engine::Rect& rect) {
  engine::RenderTexture* surface = engine::RenderTexture::create(static_cast<int>(rect.size.width),
                                                                 static_cast<int>(rect.size.height));
  if (!surface) return nullptr;
  surface->setAnchorPoint({0.5f, 0.5f});
  surface->ignoreAnchorPointForPosition(false);
  // The anchor is the middle, so this is the rectangle's centre: FACE_RECT gives (360, 523.5),
  // which puts the surface's corner exactly on (180, 307).
  surface->setPosition(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
  // Framebuffer rows run bottom first: flipped, a point drawn at (x, y) shows there.
  surface->getSprite()->setFlipY(true);
  // Hidden also means empty to beginStroke, which clears a hidden surface before its first stroke.
  surface->setVisible(false);
  return surface;
}

KQCanvas* Spa::createFaceRectCanvas(const engine::Rect& rect) {
  KQCanvas* canvas = KQCanvas::create();
  if (!canvas) return nullptr;
  canvas->setCanvasSize(static_cast<int>(rect.size.width), static_cast<int>(rect.size.height));
  canvas->setAnchorPoint({0.5f, 0.5f});
  canvas->ignoreAnchorPointForPosition(false);
  canvas->setPosition(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
  // Normally a canvas is only a mask drawn through visitNode, which shows it for that moment;
  // createEraserCanvasFrom turns it visible because there it replaces a part.
  canvas->setVisible(false);
  // A pen that fails to load still leaves a usable canvas, so callers test getPen before using it.
  if (KQPen* pen = KQPen::create(kPenFile)) canvas->setPen(pen);
  return canvas;
}

void Spa::visitNode(engine::RenderTexture* target, engine::Node* node, const engine::Rect& rect) {
  engine::Renderer* renderer = engine::Director::shared().getRenderer();
  // Accepting null here lets callers pass the result of a part lookup directly.
  if (!target || !node || !renderer) return;
  const bool visible = node->isVisible();
  const engine::Vec2 position = node->getPosition();
  node->setVisible(true);
  // A node at (360, 523.5) drawn for FACE_RECT moves to (180, 216.5), the middle of the surface.
  // Its position must be in the same space as the rectangle.
  node->setPosition(position - rect.origin);
  if (target->begin(*renderer)) {
    // The target is not cleared first: the node meets the existing pixels through its own blend,
    // which is how a canvas masks what was drawn before it.
    target->visitNode(*node);
    target->end();
  }
  node->setPosition(position);
  node->setVisible(visible);
}

void Spa::clearSurface(engine::RenderTexture* surface) {
  engine::Renderer* renderer = engine::Director::shared().getRenderer();
  if (surface && renderer) surface->clear(*renderer, {0, 0, 0, 0});
}

// Both pointers must be non-null. While the surface is still showing, the new stroke adds to the
// paint already there.
void Spa::beginStroke(engine::RenderTexture* surface, KQCanvas* canvas, const engine::Touch& touch) {
  // A surface hidden by a page change starts again from nothing.
  if (!surface->isVisible()) {
    clearSurface(surface);
    // Clearing the surface alone would not do, as old paint in the canvas would reveal its area
    // again at the next render.
    canvas->clear(0, 0, 0, 0);
  }
  surface->setVisible(true);
  canvas->setTouchDrawEnabled(true, false, false, false);
  canvas->doTouchBegan(touch);
}

void Spa::endStroke(KQCanvas* canvas, const KQTouchEvent& event) {
  // A stroke may end without a touch or without having begun drawing; drawing is switched off in
  // either case.
  if (event.touch && canvas->isTouchDrawing()) canvas->doTouchEnded(*event.touch);
  canvas->setTouchDrawEnabled(false, false, false, false);
}

void Spa::dabCanvas(KQCanvas* canvas, engine::Vec2 point) {
  if (!canvas || !canvas->getPen()) return;
  canvas->beginDraw();
  canvas->drawPoint(point);
  canvas->endDraw();
}

void Spa::stampCanvas(KQCanvas* canvas, engine::Sprite* sprite, engine::Vec2 point) {
  if (!canvas || !sprite) return;
  // The sprite stays hidden between stamps and is hidden afterwards, whatever its state was
  // before.
  sprite->setVisible(true);
  canvas->drawSprite(sprite, point);
  sprite->setVisible(false);
}
