// Painted make-up: the appliers, the make-up canvas used as a mask over the
// chosen source picture, the stroke surface showing the stroke in progress
// and its commit into the persistent surfaces of g_makeUpArray.
#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/salon/MakeUp.h"
#include "scenes/salon/MakeUpSurfaces.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/widgets/KQScrollLayer.h"

namespace {

constexpr const char* kPenFile = "pen/solid_32.png";
constexpr int kFirstPaintingPage = 1, kLastPaintingPage = 6;
constexpr int kLinerPage = 1;
constexpr int kLiftedZ = 100;
constexpr int kDrawLayerPriority = -1;  // served before the canvas, which it switches on
constexpr float kPickUpSeconds = 0.2f;
constexpr float kReturnSeconds = 0.3f;
bool paintsOn(int page) { return page >= kFirstPaintingPage && page <= kLastPaintingPage; }
// An item without a parent gives -1, which paintsOn() rejects, so callers need no separate null
// check.
int pageOf(engine::Node* item) { return item && item->getParent() ? item->getParent()->getTag() : -1; }

}  // namespace

// The caller gets nullptr if the texture can't be created. The anchor is set to the middle and
// made to count for the position, so the surface is placed by its centre; touchDrawingEnded()
// relies on this when it draws one surface onto another at half width and half height.
engine::RenderTexture* makeup::makeFaceSurface() {
  engine::RenderTexture* surface = engine::RenderTexture::create(MAKE_UP_SURFACE_WIDTH, MAKE_UP_SURFACE_HEIGHT);
  if (!surface) return nullptr;
  surface->getTexture()->setAntiAliasTexParameters();
  surface->setAnchorPoint({0.5f, 0.5f});
  surface->ignoreAnchorPointForPosition(false);
  surface->setPosition(MAKE_UP_SURFACE_CENTER_X, MAKE_UP_SURFACE_CENTER_Y);
  // A render texture holds its picture upside down compared with an ordinary sprite, so the sprite
  // that shows it is flipped.
  surface->getSprite()->setFlipY(true);
  return surface;
}

// Draws one node into a surface at a position given in the surface's own coordinates. Nothing is
// drawn if the surface can't begin.
void makeup::renderInto(engine::RenderTexture& surface, engine::Node& node, engine::Vec2 at) {
  engine::Renderer* renderer = engine::Director::shared().getRenderer();
  if (!renderer || !surface.begin(*renderer)) return;
  {
    // The inner block ends the life of this object before surface.end() is called, so the node is
    // borrowed just for the one visit.
    Borrowed placed(node, at);
    surface.visitNode(node);
  }
  surface.end();
}

// ---- Set-up ----------------------------------------------------------------------------------------

void MakeUp::initRendering() {
  stroke_ = makeup::makeFaceSurface();
  if (stroke_) stroke_->setVisible(false);
  // The surfaces are global and created only when the array is empty, so make-up already painted
  // is taken over by the next scene instead of starting blank.
  if (g_makeUpArray.empty()) {
    for (int i = 0; i < MAKE_UP_SURFACE_COUNT; ++i) {
      if (engine::RenderTexture* surface = makeup::makeFaceSurface()) g_makeUpArray.pushBack(surface);
    }
  }
  for (size_t i = 0; i < g_makeUpArray.size() && i < MAKE_UP_SURFACE_COUNT; ++i) {
    engine::RenderTexture* surface = g_makeUpArray.at(i);
    // Another princess (a scene still fading out) may hold it.
    surface->removeFromParent(false);
    modelLayer_->addChild(surface, RENDER_ZORDER_ARRAY[i]);
  }
  if (stroke_) modelLayer_->addChild(stroke_.get(), 0);

  canvas_ = KQCanvas::create();
  if (canvas_) {
    canvas_->setCanvasSize(MAKE_UP_SURFACE_WIDTH, MAKE_UP_SURFACE_HEIGHT);
    canvas_->setPosition(makeup::FACE_ORIGIN);
    // Drawing stays off until a stroke starts. The enabled flag doubles as the sign that a stroke
    // is in progress: visit() and finishStroke() both test it.
    canvas_->setTouchDrawEnabled(false, false, false, false);
    canvas_->setTouchDrawOutside(true);
    canvas_->setVisible(false);
    if (KQPen* pen = KQPen::create(kPenFile)) canvas_->setPen(pen);
    // The blend function makes the canvas act as a mask when touchDrawing() draws it over the
    // source picture.
    if (engine::Sprite* sprite = canvas_->getCanvasSprite()) sprite->setBlendFunc(makeup::MASK_BLEND);
    canvas_->setOnTouchDrawBegan(this, &MakeUp::onCanvasTouchBegan);
    modelLayer_->addChild(canvas_.get(), 0);
  }

  drawLayer_ = KQLayer::create();
  if (drawLayer_) {
    drawLayer_->moveAble = true;
    // The touch has to travel on to the canvas, which does the actual drawing once
    // onDrawLayerTouchBegan() has enabled it.
    drawLayer_->swallowTouches = false;
    drawLayer_->touchPriority = kDrawLayerPriority;
    drawLayer_->setVisible(false);
    drawLayer_->setOnTouchAble(this, &MakeUp::onDrawLayerTouchBegan);
    drawLayer_->setOnBeforeMoving(this, &MakeUp::onDrawLayerBeforeMoving);
    drawLayer_->setOnTouchEnded(this, &MakeUp::onDrawLayerTouchEnded);
    modelLayer_->addChild(drawLayer_.get(), DRAW_LAYER_Z_ORDER);
  }
}

engine::RenderTexture* MakeUp::surfaceOf(MakeUpKind kind) const {
  const MakeUpKindDef* def = makeUpKindDef(kind);
  return def ? g_makeUpArray.at(static_cast<size_t>(def->surface)) : nullptr;
}

void MakeUp::removeSource() {
  if (!source_) return;
  source_->removeFromParent(true);
  source_.reset();
}

// The old source goes first, so a kind without a definition leaves no source at all. The new
// sprite stays hidden in the model layer; it reaches the screen only through the stroke surface,
// where touchDrawing() draws it.
void MakeUp::makeSource(MakeUpKind kind, int page, int tag) {
  removeSource();
  const MakeUpKindDef* def = makeUpKindDef(kind);
  if (!def) return;
  source_ = engine::Sprite::create(makeUpSourceFile(kind, page, tag, colours_));
  if (!source_) return;
  source_->setPosition(def->sourcePosition);
  source_->setScale(def->sourceScale);
  source_->setOpacity(def->sourceOpacity);
  source_->setVisible(false);
  modelLayer_->addChild(source_.get(), RENDER_ZORDER_ARRAY[def->surface]);
}

// ---- Strokes ------------------------------------------------------------------------------------------

void MakeUp::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) {
  // The stroke is composed before the children are visited, so the frame being drawn already shows
  // the latest points on the canvas.
  if (canvas_ && canvas_->isTouchDrawEnabled() && source_ && stroke_) touchDrawing(stroke_.get(), canvas_.get(), source_.get());
  KQLayer::visit(renderer, parentToWorld);
}

// Prepares the stroke surface and moves it to the depth of the target, so the stroke in progress
// appears between the same layers as it will after the commit. Without a target it keeps its
// former depth.
void MakeUp::beginTouchDrawing(engine::RenderTexture* target, engine::RenderTexture* stroke) {
  engine::Renderer* renderer = engine::Director::shared().getRenderer();
  if (!stroke || !renderer) return;
  stroke->clear(*renderer, {0, 0, 0, 0});
  if (target) stroke->getParent()->reorderChild(stroke, target->getZOrder());
  stroke->setVisible(true);
}

// Rebuilds the whole stroke from a cleared surface: first the source picture, then the canvas as a
// mask over it. The order matters, since the mask works on what is already there. Because nothing
// accumulates, calling it twice in one frame gives the same picture.
void MakeUp::touchDrawing(engine::RenderTexture* stroke, KQCanvas* canvas, engine::Sprite* source) {
  engine::Renderer* renderer = engine::Director::shared().getRenderer();
  if (!stroke || !canvas || !source || !renderer) return;
  stroke->clear(*renderer, {0, 0, 0, 0});
  makeup::renderInto(*stroke, *source, source->getPosition() - makeup::FACE_ORIGIN);
  // Positions in the model layer become surface coordinates by subtracting FACE_ORIGIN. The canvas
  // was placed at FACE_ORIGIN itself, so it lands at {0, 0}.
  makeup::renderInto(*stroke, *canvas, canvas->getPosition() - makeup::FACE_ORIGIN);
}

void MakeUp::touchDrawingEnded(engine::RenderTexture* target, engine::RenderTexture* stroke) {
  engine::Renderer* renderer = engine::Director::shared().getRenderer();
  if (!stroke || !renderer) return;
  // Surfaces are anchored at their centre, so half the width and height makes the stroke cover the
  // target exactly.
  if (target) makeup::renderInto(*target, *stroke, {MAKE_UP_SURFACE_WIDTH / 2.0f, MAKE_UP_SURFACE_HEIGHT / 2.0f});
  // The stroke is now part of the target; left in place it would be shown a second time on top of
  // it.
  stroke->clear(*renderer, {0, 0, 0, 0});
}

// Commits the stroke and switches drawing off. A second call finds drawing disabled and returns,
// so a stroke is committed once. The canvas keeps its mask until the next stroke clears it.
void MakeUp::finishStroke() {
  if (!canvas_ || !canvas_->isTouchDrawEnabled()) return;
  // The last moves of the finger may have come in this very frame.
  if (source_) touchDrawing(stroke_.get(), canvas_.get(), source_.get());
  touchDrawingEnded(target_.get(), stroke_.get());
  canvas_->setTouchDrawEnabled(false, false, false, false);
  canvas_->setTouchDrawOffset({0, 0});
}

void MakeUp::onCanvasTouchBegan(engine::Node*, const engine::Touch&) {
  // finishStroke() leaves the old mask on the canvas. Without this clear, the previous stroke
  // would be composed and committed again along with the new one.
  if (canvas_) canvas_->clear(0, 0, 0, 0);
}

// ---- Dragging an applier out of the strip -------------------------------------------------------------

void MakeUp::onScrollItemDragActionTimer(engine::Node* item) {
  auto* applier = dynamic_cast<KQSprite*>(item);
  if (!applier) return;
  KQUtils::playEffect("selected");
  selectedTag_ = item->getTag();
  applier->setUserTag(ITEM_PICKED_UP);
  removeSource();
  const int page = pageOf(item);
  const MakeUpKind kind = paintsOn(page) ? makeUpKindOf(page, selectedTag_) : MakeUpKind::None;
  if (const MakeUpKindDef* def = makeUpKindDef(kind)) {
    // A hop still running would compete with the move and turn started below.
    item->stopActionByTag(HOP_ACTION_TAG);
    const engine::Vec2 to = applier->touchInParentSpace(heldTouch_) + def->applierOffset;
    item->runAction(engine::Spawn::create(
        {engine::RotateTo::create(kPickUpSeconds, def->applierTurn), engine::MoveTo::create(kPickUpSeconds, to)}));
    makeSource(kind, page, selectedTag_);
    appliers_[static_cast<int>(kind)].item = applier;
    currentKind_ = kind;
    target_ = surfaceOf(kind);
    beginTouchDrawing(target_.get(), stroke_.get());
    if (canvas_) {
      canvas_->setTouchDrawOffset(makeUpCanvasOffset(kind, page));
      if (KQPen* pen = canvas_->getPen()) pen->setPenSize(def->menuPenSize, 0);
      canvas_->clear(0, 0, 0, 0);
      canvas_->setTouchDrawEnabled(true, false, false, false);
      // The touch began on the applier and not on the canvas, so the stroke is started by hand.
      // Drawing, pen size and offset must be set before this, and the clear must come before it so
      // that the first point is kept.
      canvas_->doTouchBegan(heldTouch_);
    }
  }
  showScrollItemShadow(applier, false, 0);
  if (engine::Node* layout = item->getParent()) layout->reorderChild(item, kLiftedZ);
  if (pageScroll_) pageScroll_->pauseScroll();
}

// ---- Choosing a colour and painting on the face -------------------------------------------------------

void MakeUp::toRenderThings(engine::Node* item, const engine::Touch&) {
  auto* applier = dynamic_cast<KQSprite*>(item);
  if (!applier) return;
  closeCornerMenu();
  onBackHome();
  endCleanMode();
  selectedTag_ = item->getTag();
  const int page = pageOf(item);
  // Only two pairs hide the side menu: tag 1 with menu 5, and tag 3 with menu 0. Tag 1 with menu
  // 0, for example, leaves it open.
  if (page == kLinerPage && ((selectedTag_ == 1 && sideMenuTag_ == 5) || (selectedTag_ == 3 && sideMenuTag_ == 0))) {
    hideSideMenu();
  }
  hopItem(applier);
  removeSource();
  if (canvas_) canvas_->clear(0, 0, 0, 0);
  if (!paintsOn(page)) {
    if (drawLayer_) drawLayer_->setVisible(false);
    return;
  }
  const MakeUpKind kind = makeUpKindOf(page, selectedTag_);
  // With no kind there is no new source, and the draw layer still appears below, but a touch on it
  // ends at the missing definition in onDrawLayerTouchBegan().
  if (kind != MakeUpKind::None) {
    makeSource(kind, page, selectedTag_);
    appliers_[static_cast<int>(kind)].item = applier;
    currentKind_ = kind;
  }
  if (drawLayer_) drawLayer_->setVisible(true);
}

void MakeUp::onDrawLayerTouchBegan(engine::Node*, const engine::Touch& touch) {
  if (cleanMode_) {
    startSpongeStroke(touch);
    return;
  }
  if (!paintsOn(currentPage_)) return;
  const MakeUpKind kind = makeUpKindOf(currentPage_, selectedTag_);
  const MakeUpKindDef* def = makeUpKindDef(kind);
  if (!def) return;
  Applier& applier = appliers_[static_cast<int>(kind)];
  KQSprite* item = applier.item.get();
  // A clone that still exists is flying home from the last stroke; until onBackHome() removes it,
  // a new touch starts nothing.
  if (!item || applier.clone) return;
  KQBase* copy = item->clone(false, false);
  applier.clone = copy ? dynamic_cast<KQSprite*>(copy->nodeInstance()) : nullptr;
  if (applier.clone) {
    KQSprite& clone = *applier.clone;
    // The clone only follows the finger through onDrawLayerBeforeMoving(), so its own touch
    // handling is switched off.
    clone.moveAble = clone.clickAble = clone.touchAble = false;
    clone.setScale(TO_SCALE_WIDTH);
    clone.setRotation(def->applierTurn);
    clone.setOpacity(255);
    // The clone is a child of this layer and drawn at TO_SCALE_WIDTH, so the offset from the
    // finger is scaled by the same factor.
    clone.setPosition(convertToNodeSpace(touch.getLocation()) + def->applierOffset * TO_SCALE_WIDTH);
    addChild(&clone, def->cloneZOrder);
  }
  // The original stays hidden while its clone is out; onBackHome() shows it again.
  item->setVisible(false);
  showScrollItemShadow(item, false, 0);
  currentKind_ = kind;
  target_ = surfaceOf(kind);
  beginTouchDrawing(target_.get(), stroke_.get());
  if (canvas_) {
    // No doTouchBegan() is needed here, unlike in the drag from the strip: the canvas is served
    // after this layer and receives the same touch itself.
    canvas_->setTouchDrawEnabled(true, false, false, false);
    if (KQPen* pen = canvas_->getPen()) pen->setPenSize(def->touchPenSize, 0);
    canvas_->setTouchDrawOffset(makeUpCanvasOffset(kind, currentPage_));
  }
}

// Returns false on both paths; what follows the finger is the sponge or the clone, positioned here
// directly.
bool MakeUp::onDrawLayerBeforeMoving(engine::Node*, const engine::Touch& touch) {
  if (cleanMode_) {
    moveSponge(touch);
    return false;
  }
  const MakeUpKindDef* def = makeUpKindDef(currentKind_);
  KQSprite* clone = def ? appliers_[static_cast<int>(currentKind_)].clone.get() : nullptr;
  if (clone) clone->setPosition(convertToNodeSpace(touch.getLocation()) + def->applierOffset * TO_SCALE_WIDTH);
  return false;
}

void MakeUp::onDrawLayerTouchEnded(engine::Node*, const KQTouchEvent& event) {
  if (cleanMode_) {
    if (event.touch) endSpongeStroke(*event.touch);
    return;
  }
  if (paintsOn(currentPage_)) {
    Applier& applier = appliers_[static_cast<int>(currentKind_)];
    KQSprite* item = applier.item.get();
    if (applier.clone && item && item->getParent()) {
      // The applier's place is converted through world space because its page and this layer have
      // different coordinates, and the strip may have been scrolled.
      const engine::Vec2 home = convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition()));
      applier.clone->runAction(engine::Sequence::create(
          {engine::Spawn::create({engine::RotateTo::create(kReturnSeconds, 0), engine::MoveTo::create(kReturnSeconds, home)}),
           engine::CallFunc::create(this, &MakeUp::onBackHome)}));
    }
  }
  if (canvas_ && canvas_->isTouchDrawEnabled()) {
    // This layer is served before the canvas, so the canvas may not have seen the end of the touch
    // yet. It has to be ended before finishStroke() commits the stroke and disables drawing.
    if (canvas_->isTouchDrawing() && event.touch) canvas_->doTouchEnded(*event.touch);
    finishStroke();
    Common::playRandomModelEffect();
  }
}

// Removes the clones of all kinds and shows their appliers again. It runs at the end of the flight
// home and also when another applier is chosen, which cuts that flight short. The items stay
// registered, so the next stroke can use them.
void MakeUp::onBackHome() {
  for (Applier& applier : appliers_) {
    if (applier.clone) {
      applier.clone->removeFromParent(true);
      applier.clone.reset();
    }
    if (KQSprite* item = applier.item.get()) {
      item->setVisible(true);
      showScrollItemShadow(item, true, 0);
    }
  }
}

// ---- Colours ----------------------------------------------------------------------------------------------

// A colour of the liner or the shadow: the applier of page 1 and its
// reflection (a sub-node of the page) take that colour's pictures.
struct MakeUp::ApplierColourDef {
  // A pointer to member, so one function can change either the liner or the shadow entry of
  // colours_.
  int MakeUpColours::*colour;
  const char* applierKey;
  int reflectionIndex;
  const char* applierFolder;
  const char* reflectionFolder;
  int reflectionZOrder;  // -1 keeps it
};

void MakeUp::changeApplierColour(const ApplierColourDef& def, engine::Node* thumbnail, const engine::Touch& touch) {
  KQUtils::playEffect("selected");
  countChange();
  const int index = thumbnailIndex(thumbnail);
  KQSprite* applier = pageItem(kLinerPage, def.applierKey);
  int& colour = colours_.*def.colour;
  // Pictures are reloaded only for a valid index that differs from the current colour. Choosing
  // the same colour again still counts as a change and selects the applier below.
  if (index >= 0 && index != colour) {
    removeSource();
    colour = index;
    if (KQSprite* reflection = pageItem(kLinerPage, def.reflectionIndex)) {
      // Indices start at 0 and picture numbers at 1, so index 0 loads picture 1.
      reflection->loadSpriteTexture(KQUtils::createFileName(def.reflectionFolder, index + 1), false);
      if (def.reflectionZOrder >= 0 && reflection->getParent()) {
        reflection->getParent()->reorderChild(reflection, def.reflectionZOrder);
      }
    }
    if (applier) applier->loadSpriteTexture(KQUtils::createFileName(def.applierFolder, index + 1), false);
  }
  // The colour must be stored by now, because the new source picture is chosen from colours_. A
  // missing applier is harmless: the cast in toRenderThings() yields null and it returns.
  toRenderThings(applier, touch);
}

void MakeUp::toChangeLinerApplier(engine::Node* thumbnail, const engine::Touch& touch) {
  static const ApplierColourDef liner{&MakeUpColours::liner, "01", 2, "makeUp/liner/linerApplier/",
                                      "makeUp/liner/linerApplier/linerShadow/", -1};
  changeApplierColour(liner, thumbnail, touch);
}

void MakeUp::toChangeShadowApplier(engine::Node* thumbnail, const engine::Touch& touch) {
  static const ApplierColourDef shadow{&MakeUpColours::shadow, "03", 4, "makeUp/shadow/shadowApplier/",
                                       "makeUp/shadow/shadowApplierShadow/", 2};
  changeApplierColour(shadow, thumbnail, touch);
}

void MakeUp::toChangeLashApplier(engine::Node* item, const KQTouchEvent& event) {
  // A finger that moved 10 units or more sideways was scrolling, not tapping: 12 and -12 are
  // ignored, 9 counts as a choice.
  if (std::abs(event.offsetFromStartInWorld.x) >= 10) return;
  closeCornerMenu();
  KQUtils::playEffect("selected");
  countChange();
  // Painting stops until an applier is chosen again; toRenderThings() then makes a source in the
  // new colour and shows the draw layer.
  if (drawLayer_) drawLayer_->setVisible(false);
  removeSource();
  // Tags start at 0 and the pictures at 1: tag 0 gives colour 1, so the wand files end in
  // "-1.png".
  colours_.lash = item->getTag() + 1;
  const int page = pageOf(item);
  // All four wands change together. Each has its own picture per colour, while the reflection
  // picture depends on the colour alone and is shared.
  for (int k = 1; k <= 4; ++k) {
    const std::string colour = std::to_string(colours_.lash);
    if (KQSprite* wand = pageItem(page, KQUtils::stringAddInt("lash", k, 2))) {
      wand->loadSpriteTexture(KQUtils::stringAddInt("makeUp/lash/lashApplier/", k, 3) + "-" + colour + ".png", false);
    }
    if (KQSprite* shine = pageItem(page, KQUtils::stringAddInt("lash", k, 2) + "reflection")) {
      shine->loadSpriteTexture("makeUp/lash/reflectionMascara_" + colour + ".png", false);
    }
  }
}
