// Spa: hair care — shampoo bottles and the bubbles rubbed into the hair, bath
// flowers, the shower that rinses and wets the hair, conditioner painted
// through the hair canvas, the towel and the hair dryer.
#include <cstdlib>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/RenderTexture.h"
#include "engine/sprite/Sprite.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/salon/Spa.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQSpriteAni.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/widgets/KQHScrollLayer.h"

namespace {

constexpr int kHairSurfaceTag = 200;
constexpr int kHairCanvasTag = 201;
constexpr int kHairTouchPriority = -9;
constexpr int kParticleZOrder = 1000;
constexpr float kStripTop = 158;
constexpr int64_t kBubbleMinInterval = 19;  // ms: a bubble within this of the last is skipped
// With the rinse timer at 0.5 seconds this allows at most 30 bubbles a second, so the foam goes
// gradually.
constexpr int kBubblesRinsedPerTick = 15;
// Marks a bubble whose exit is already running, so the rinse timer neither picks it again nor
// counts it.
constexpr int kRinsingBubbleTag = 1;
constexpr int kHairBottleCount = 3;
constexpr const char* kShampooFiles[kHairBottleCount] = {"spa/01_shampoo.png", "spa/01_shampoo2.png",
                                                        "spa/01_shampoo3.png"};
constexpr const char* kFlowerSamples[kHairBottleCount] = {"spa/01_flower1.png", "spa/01_flower2.png",
                                                         "spa/01_flower3.png"};
// Two side strips and a band across the top, in model layer coordinates. The gap between x 320 and
// 448 below y 642 is left out, so rubbing there makes no bubbles.
const engine::Rect kHairZones[] = {{246, 346, 74, 262}, {448, 346, 74, 262}, {290, 642, 199, 82}};

// Opacity plus `step`, held within 0..255 the way the showering and drying ticks do.
void stepOpacity(engine::Node* node, int step) {
  if (!node) return;
  // Worked out in int because the opacity is an 8-bit value that would wrap: 5 with a step of -8
  // gives -3, held at 0, and 250 with a step of 12 gives 262, held at 255.
  const int next = static_cast<int>(node->getOpacity()) + step;
  node->setOpacity(static_cast<uint8_t>(next < 0 ? 0 : next > 255 ? 255 : next));
}

}  // namespace

// Builds the conditioner surface and its canvas, the layer that catches rubbing, and the running
// water. The water starts transparent and the touch layer hidden; raiseShampoo and moveShower
// bring them in.
void Spa::initHairControls() {
  if (!modelLayer_) return;
  hairSurface_ = createFaceRectRender(HAIR_RECT);
  if (hairSurface_) modelLayer_->addChild(hairSurface_.get(), kHairSurfaceTag, kHairSurfaceTag);
  hairCanvas_ = createFaceRectCanvas(HAIR_RECT);
  if (hairCanvas_) {
    if (KQPen* pen = hairCanvas_->getPen()) pen->setPenSize(2, 0);
    // This blend drops the canvas's own colour and multiplies what is already drawn by the
    // canvas's alpha. Conditioner stays where the alpha is 1 and vanishes where it is 0, so the
    // canvas works as a mask.
    if (engine::Sprite* shown = hairCanvas_->getCanvasSprite()) shown->setBlendFunc({GL_ZERO, GL_SRC_ALPHA});
    modelLayer_->addChild(hairCanvas_.get(), kHairCanvasTag, kHairCanvasTag);
  }
  hairTouchLayer_ = KQLayer::create();
  if (hairTouchLayer_) {
    hairTouchLayer_->setContentSize({768, 1024});
    hairTouchLayer_->moveAble = true;
    // The layer takes the drag but never moves itself.
    hairTouchLayer_->moveX = hairTouchLayer_->moveY = false;
    hairTouchLayer_->touchPriority = kHairTouchPriority;
    // Stays hidden until raiseShampoo shows it, and putShampooBack hides it again, so the hair can
    // be rubbed only while a bottle is up.
    hairTouchLayer_->setVisible(false);
    hairTouchLayer_->setOnTouchAble(this, &Spa::onHairLayerTouchAble);
    hairTouchLayer_->setOnMoving(this, &Spa::onHairLayerMoving);
    hairTouchLayer_->setOnTouchEnded(this, &Spa::onHairLayerTouchEnded);
    hairTouchLayer_->setOnBeforeMoving(this, &Spa::onHairLayerBeforeMoving);
    modelLayer_->addChild(hairTouchLayer_.get());
  }
  if (KQSprite* water = modelLayer_->getSubSpriteByKey("waterAni")) {
    water->setVisible(true);
    // Visible but fully transparent, since moveShower brings it in with a fade, which changes
    // opacity and not visibility.
    water->setOpacity(0);
    water->moveAble = water->touchAble = water->clickAble = false;
    modelLayer_->reorderChild(water, 100);
  }
  waterAni_ = KQSpriteAni::create("spa/waterAni/2.png");
  if (waterAni_) {
    waterAni_->initAni("spa/waterAni/", 5, 0.08f, 0, false, 1, 1);
    engine::Vec2 at;
    if (engine::Node* closeWater = closeUpLayer_ ? closeUpLayer_->getSubNodeByKey("waterAni") : nullptr) {
      at = closeWater->getPosition();
    }
    waterAni_->setPosition(at + (g_flagModel == 1 ? engine::Vec2(23, 73) : engine::Vec2(8, 60)));
    waterAni_->setOpacity(0);
    waterAni_->setScale(0.75f);
    // moveShower starts the water only from this state, so the tag has to be set before the first
    // drag.
    waterAni_->setUserTag(TAG_WATER_IDLE);
    modelLayer_->addChild(waterAni_.get(), 101);
  }
}

void Spa::initBubbleControls() {
  if (!modelLayer_) return;
  bubbleLayer_ = KQLayer::create();
  if (!bubbleLayer_) return;
  if (engine::Node* hair = modelLayer_->getSubNodeByKey("hair")) {
    // Laid exactly over the hair, so bubbles placed in this layer share the hair's area.
    bubbleLayer_->setPosition(hair->getPosition());
    bubbleLayer_->setContentSize(hair->getContentSize());
  }
  // Above the water at 100 and 101 and below the shower particles at 1000, all children of the
  // same model layer.
  modelLayer_->addChild(bubbleLayer_.get(), 888);
}

// ---- Shampoo bottles ----------------------------------------------------------------------------------

void Spa::onHairApplierTouchAble(engine::Node* node, const engine::Touch&) {
  auto* bottle = dynamic_cast<KQSprite*>(node);
  if (!bottle) return;
  closeCornerMenu();
  // A second tap on the raised bottle puts it back and ends there, so the tap works as a toggle.
  if (bottle->getUserTag() == TAG_SHAMPOO_RAISED) {
    putShampooBack(bottle);
    return;
  }
  // Only one bottle may be up. The old one goes first, because putShampooBack hides the touch
  // layer and clears raisedShampoo_, which raiseShampoo then sets afresh.
  if (raisedShampoo_) putShampooBack(raisedShampoo_.get());
  raiseShampoo(bottle);
}

void Spa::putShampooBack(KQSprite* bottle) {
  if (hairTouchLayer_) hairTouchLayer_->setVisible(false);
  if (hand_ && hand_->getOpacity() > 10) hand_->runAction(engine::FadeOut::create(0.2f));
  if (engine::Node* eyes = closeUpLayer_ ? closeUpLayer_->getSubNodeByKey("closedEye") : nullptr) {
    eyes->setVisible(false);
  }
  // Ends the endless sway from onHairApplierMovedUp, which would otherwise go on fighting the turn
  // back to 0.
  bottle->stopAllActions();
  bottle->runAction(engine::MoveTo::create(0.2f, bottle->getSavedPosition()));
  bottle->runAction(engine::RotateTo::create(0.2f, 0));
  bottle->setUserTag(TAG_PRESSED);
  showScrollItemShadow(bottle, true, 0.2f);
  raisedShampoo_ = nullptr;
}

void Spa::raiseShampoo(KQSprite* bottle) {
  bottle->stopAllActions();
  // The lift below is relative, so it has to start from the resting place. A bottle tapped halfway
  // through its return would otherwise end up higher than 30 above it.
  bottle->setPosition(bottle->getSavedPosition());
  for (int colour = 1; colour <= kHairBottleCount; ++colour) {
    // The colour is read from the bottle's picture: the second file in the list gives 2. A picture
    // that is not listed leaves the earlier colour in place.
    if (bottle->getSpriteFileName() == kShampooFiles[colour - 1]) bubbleColor_ = colour;
  }
  if (bubbleColor_ >= 1) {
    if (foamBase_) foamBase_->loadSpriteTexture(KQUtils::stringAddInt("spa/bubbleAndFlower/", bubbleColor_, 1) + ".png", false);
    if (foamTop_) foamTop_->loadSpriteTexture(KQUtils::stringAddInt("spa/bubbleAndFlower/", bubbleColor_, 2) + ".png", false);
  }
  setClosedEyes(true);
  if (hairTouchLayer_) hairTouchLayer_->setVisible(true);
  if (hand_) hand_->runAction(engine::FadeIn::create(0.3f));
  bottle->setUserTag(TAG_SHAMPOO_RAISED);
  // Turn and lift run together for 0.3 seconds, and only then does the callback start the sway, so
  // the two rotations never overlap.
  bottle->runAction(engine::Sequence::create(
      {engine::Spawn::create({engine::RotateTo::create(0.3f, -15), engine::MoveBy::create(0.3f, {0, 30})}),
       engine::CallFunc::create(this, &Spa::onHairApplierMovedUp)}));
  showScrollItemShadow(bottle, false, 0);
  raisedShampoo_ = bottle;
}

void Spa::onHairApplierMovedUp(engine::Node* bottle) {
  // Both turns are to fixed angles, so the sway of two seconds per round does not drift however
  // long it runs.
  bottle->runAction(engine::RepeatForever::create(
      engine::Sequence::create({engine::RotateTo::create(1, 15), engine::RotateTo::create(1, -15)})));
}

void Spa::onHairApplierTouchEnded(engine::Node*, const KQTouchEvent&) {
  if (scroll_) scroll_->resumeScroll();
}

bool Spa::onHairApplierWillMoveTo(engine::Node*, const KQTouchEvent&) { return false; }

// ---- Rubbing the hair: bubbles (page 0) and conditioner (page 1) -----------------------------------------

void Spa::onHairLayerTouchAble(engine::Node*, const engine::Touch& touch) {
  dutyClickCount();
  closeCornerMenu();
  KQUtils::playEffect("spa_massage", true);
  // Page 0 needs nothing more at touch-down, as its bubbles come from onHairLayerBeforeMoving.
  // Only the conditioner page starts a stroke.
  if (currentPage_ != 1 || !hairSurface_ || !hairCanvas_) return;
  beginStroke(hairSurface_.get(), hairCanvas_.get(), touch);
  if (hand_) hand_->setPosition(convertToNodeSpace(touch.getLocation()));
  // Drawn right away so the first dab shows before the finger moves.
  renderHair();
}

bool Spa::onHairLayerBeforeMoving(engine::Node*, const engine::Touch& touch) {
  // Above the tool strip the scroller is set on the current page and paused, so rubbing does not
  // turn pages. The check for an existing pause makes this happen once per drag;
  // onHairLayerTouchEnded resumes it.
  if (touch.getLocation().y > kStripTop && scroll_ && !scroll_->isScrollPaused()) {
    scroll_->showPage(currentPage_, true, true);
    scroll_->pauseScroll();
  }
  if (currentPage_ == 0) {
    if (hand_) hand_->setPosition(convertToNodeSpace(touch.getLocation()));
    // The zones are in model layer coordinates, so the finger is converted for the test.
    // addHairBubble gets the world position instead, as it converts to the bubble layer itself.
    const engine::Vec2 inFigure = modelLayer_ ? modelLayer_->convertToNodeSpace(touch.getLocation()) : engine::Vec2();
    for (const engine::Rect& zone : kHairZones) {
      if (zone.containsPoint(inFigure)) {
        addHairBubble(touch.getLocation());
        break;
      }
    }
  }
  return true;
}

void Spa::onHairLayerMoving(engine::Node*, const KQTouchEvent& event) {
  if (!event.touch) return;
  // Paints only while the canvas accepts drawing, and redraws the surface after each step so the
  // conditioner appears under the finger.
  if (hairSurface_ && hairSurface_->isVisible() && hairCanvas_ && hairCanvas_->isTouchDrawEnabled()) {
    hairCanvas_->doTouchMoved(*event.touch);
    renderHair();
    if (hand_) hand_->setPosition(convertToNodeSpace(event.touch->getLocation()));
  }
}

void Spa::onHairLayerTouchEnded(engine::Node*, const KQTouchEvent& event) {
  // Ends the massage sound begun at touch-down, along with any other effect playing.
  KQUtils::stopAllEffect();
  if (currentPage_ == 1 && hairSurface_ && hairSurface_->isVisible() && hairCanvas_) {
    endStroke(hairCanvas_.get(), event);
  }
  if (scroll_) scroll_->resumeScroll();
}

void Spa::addHairBubble(engine::Vec2 touchWorld) {
  if (!bubbleLayer_) return;
  if (engine::Node* eyes = modelLayer_->getSubNodeByKey("closedEye")) eyes->setVisible(true);
  const int64_t now = KQUtils::millisecond();
  // Zero means no bubble has been made yet. A gap of 19 ms is still skipped and one of 20 ms
  // passes, so a fast drag does not pile up sprites.
  if (lastBubbleTime_ != 0 && now - lastBubbleTime_ <= kBubbleMinInterval) return;
  if (static_cast<int>(bubbleLayer_->getChildrenCount()) > MAX_BUBBLES) return;
  lastBubbleTime_ = now;
  // Without a chosen shampoo the bubbles take the first colour.
  const int colour = bubbleColor_ >= 1 ? bubbleColor_ : 1;
  KQSprite* bubble = KQSprite::create(KQUtils::createFileName("spa/bubbleAndFlower/", colour, 3));
  if (!bubble) return;
  float dx = static_cast<float>(KQUtils::randomInt(10));
  float dy = static_cast<float>(KQUtils::randomInt(10));
  // The random offset is never negative by itself, so each axis may have its sign flipped to
  // scatter the bubbles on all sides of the finger.
  if (KQUtils::randomInt(10) >= 6) dx = -dx;
  if (KQUtils::randomInt(10) > 5) dy = -dy;
  bubble->setPosition(bubbleLayer_->convertToNodeSpace(touchWorld) + engine::Vec2(dx, dy));
  bubble->setScale(0.2f);
  bubble->setRotation(static_cast<float>(KQUtils::randomInt(360)));
  bubble->setOpacity(0);
  bubbleLayer_->addChild(bubble);
  // Cast to float before dividing, or the integer division would drop the fraction. A draw of 3
  // gives a final scale of 0.8.
  const float grown = static_cast<float>(KQUtils::randomInt(6)) / 10.0f + 0.5f;
  bubble->runAction(engine::Spawn::create({engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.3f, grown)}));
}

void Spa::removeAllBubbles() {
  if (!bubbleLayer_) return;
  for (const auto& bubble : bubbleLayer_->getChildren()) {
    // Stops the growth and fade-in first, or they would work against the fade-out.
    bubble->stopAllActions();
    // The rinse timer may still run during the fade, and the tag keeps it off these bubbles.
    // Removal happens later through the action, so the list is not changed inside the loop.
    bubble->setTag(kRinsingBubbleTag);
    bubble->runAction(engine::Sequence::create({engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
  }
}

void Spa::removeHairStray() {
  engine::Node* stray = modelLayer_ ? modelLayer_->getSubNodeByKey("hairStray") : nullptr;
  // A running action is taken as the fade already under way, so repeated calls do not start it
  // over.
  if (!stray || stray->numberOfRunningActions() > 0) return;
  stray->runAction(engine::Sequence::create({engine::FadeOut::create(0.1f), engine::RemoveSelf::create()}));
}

// Rebuilds the visible conditioner from nothing: clear, draw the full conditioner picture, then
// lay the canvas over it as a mask. The order matters, because the canvas can only cut away what
// is already on the surface.
void Spa::renderHair() {
  if (!hairSurface_ || !modelLayer_) return;
  clearSurface(hairSurface_.get());
  visitNode(hairSurface_.get(), modelLayer_->getSubNodeByKey("hair_conditioner"), HAIR_RECT);
  visitNode(hairSurface_.get(), hairCanvas_.get(), HAIR_RECT);
}

void Spa::onFlowerChange(engine::Node* node, const engine::Touch&) {
  auto* sample = dynamic_cast<KQSprite*>(node);
  if (!sample) return;
  KQUtils::stopAllEffect();
  KQUtils::playEffect("spa_flower");
  for (int n = 1; n <= kHairBottleCount; ++n) {
    // Samples and flower pictures share their numbering, so the second sample's file loads flower
    // 2.
    if (sample->getSpriteFileName() == kFlowerSamples[n - 1] && flower_) {
      flower_->loadSpriteTexture(KQUtils::createFileName("spa/bubbleAndFlower/flower/", n, 3), false);
    }
  }
}

// ---- Shower ---------------------------------------------------------------------------------------------

void Spa::startShower(KQSprite* shower, int page) {
  KQUtils::playEffect("spa_shower", true);
  shower->loadSpriteTextureAddSuffix("_", "back", false);
  // Detaches the particles of the last use, which endShower stops but leaves attached.
  if (showerParticles_) showerParticles_->removeFromParent(true);
  showerParticles_ = engine::ParticleSystem::create("particles/shower2.plist");
  // Pages 0 and 1 show the whole figure and later pages the close-up, so the water joins whichever
  // layer is in use.
  engine::Node* parent = page <= 1 ? static_cast<engine::Node*>(modelLayer_.get()) : closeUpLayer_.get();
  if (showerParticles_ && parent) {
    // Must come before the positioning, which does nothing for particles without a parent.
    parent->addChild(showerParticles_.get(), kParticleZOrder);
    setParticleShowerPosition(shower);
  }
  activeShower_ = shower;
  schedule(engine::Handler<void(float)>(this, &Spa::onWashFaceActionTimer), 0.15f);
  // Rinsing bubbles belongs to page 0 alone, and endShower stops that timer on the same condition.
  // On page 6 the water washes the cucumber slices away instead.
  if (page == 0) startHideBubble();
  if (page == 6) removeAllCuke();
}

void Spa::setParticleShowerPosition(KQSprite* shower) {
  if (!showerParticles_ || !showerParticles_->getParent() || !shower->getParent()) return;
  const engine::Rect box = shower->getBoundingBox();
  // The water starts 67 right of the box's left edge and 72 below its top. A box with left edge
  // 100 and top 500 gives (167, 428) in the page's space.
  const engine::Vec2 world = shower->getParent()->convertToWorldSpace({box.minX() + 67, box.maxY() - 72});
  showerParticles_->setPosition(showerParticles_->getParent()->convertToNodeSpace(world));
}

void Spa::moveShower(KQSprite* shower, int page) {
  setParticleShowerPosition(shower);
  // The particles follow every drag step, but the water and the wetting start just once: the tag
  // set at the end blocks this part until endShower makes it idle again.
  if (page > 1 || !waterAni_ || waterAni_->getUserTag() != TAG_WATER_IDLE) return;
  schedule(engine::Handler<void(float)>(this, &Spa::onShowering), 0.02f);
  if (engine::Node* water = modelLayer_->getSubNodeByKey("waterAni")) water->runAction(engine::FadeIn::create(0.5f));
  waterAni_->runAction(engine::FadeIn::create(0.5f));
  waterAni_->playAni(true, false, false);
  waterAni_->setUserTag(TAG_WATER_RUNNING);
}

// Wets the hair one step per 0.02 second tick. From full and from zero, the wet hair is opaque
// after 22 ticks and the dry hair gone after 32, so hair is always showing during the change.
void Spa::onShowering(float) {
  if (!modelLayer_) return;
  stepOpacity(modelLayer_->getSubNodeByKey("hair"), -8);
  stepOpacity(modelLayer_->getSubNodeByKey("hair_wet"), 12);
  if (engine::Node* stray = modelLayer_->getSubNodeByKey("hairStray")) {
    stepOpacity(stray, -10);
    // A stray starting at 255 reaches 5 after 25 ticks and is removed there, without waiting for
    // exactly 0.
    if (stray->getOpacity() <= 9) stray->removeFromParent(true);
  }
}

void Spa::startHideBubble() {
  schedule(engine::Handler<void(float)>(this, &Spa::onHideBubbleTimer), 0.5f);
}

// Each tick finds the bubbles under the spray and shrinks them away, up to the limit per tick. The
// ones left over wait for the next tick.
void Spa::onHideBubbleTimer(float) {
  KQSprite* shower = getPageItem(0, "shower");
  if (!shower || !bubbleLayer_ || !modelLayer_) return;
  const engine::Vec2 s = shower->getPosition();
  // Three areas stepping down and to the left of the shower, as the water falls. For a shower at
  // (600, 700) they cover x 350 to 600 at y 589 to 811, x 160 to 460 at y 500 to 650, and x 50 to
  // 350 from y 0 to 500.
  const engine::Rect zones[] = {{s.x - 250, s.y - 111, 250, 222},
                                {s.x - 440, s.y - 200, 300, 150},
                                {s.x - 550, 0, 300, s.y - 200}};
  int rinsed = 0;
  for (const auto& bubble : bubbleLayer_->getChildren()) {
    // Only newly caught bubbles count, so those already shrinking do not use up the limit.
    if (rinsed >= kBubblesRinsedPerTick) break;
    if (bubble->getTag() == kRinsingBubbleTag) continue;
    const engine::Vec2 at = modelLayer_->convertToNodeSpace(bubbleLayer_->convertToWorldSpace(bubble->getPosition()));
    bool hit = false;
    for (const engine::Rect& zone : zones) hit = hit || zone.containsPoint(at);
    if (!hit) continue;
    bubble->setTag(kRinsingBubbleTag);
    bubble->runAction(engine::Sequence::create({engine::ScaleTo::create(0.3f, 0), engine::RemoveSelf::create()}));
    ++rinsed;
  }
}

// Reverses startShower and moveShower: the picture, the timers, the particles and the water. It
// needs the page the shower was started on, because the page decides which timers are running.
void Spa::endShower(KQSprite* shower, int page) {
  shower->loadSpriteTextureRemoveSuffix("_", false);
  unschedule(engine::Handler<void(float)>(this, &Spa::onWashFaceActionTimer));
  activeShower_ = nullptr;
  if (showerParticles_) showerParticles_->stopSystem();
  addFaceWaterDrop();
  if (page <= 1 && waterAni_) {
    unschedule(engine::Handler<void(float)>(this, &Spa::onShowering));
    // Back to idle, so the next drag can start the water again.
    waterAni_->setUserTag(TAG_WATER_IDLE);
    waterAni_->stopAni(false);
    waterAni_->runAction(engine::FadeOut::create(0.5f));
    if (engine::Node* water = modelLayer_->getSubNodeByKey("waterAni")) water->runAction(engine::FadeOut::create(0.5f));
  }
  if (page == 0) unschedule(engine::Handler<void(float)>(this, &Spa::onHideBubbleTimer));
}

// ---- Towel ----------------------------------------------------------------------------------------------

void Spa::useTowel(KQSprite* tool) {
  KQSprite* towel = closeUpLayer_ ? closeUpLayer_->getSubSpriteByKey("towel") : nullptr;
  // Once the towel is on the head, further drag steps change nothing.
  if (!towel || towel->getUserTag() == TAG_TOWEL_ON) return;
  tool->loadSpriteTexture("spa/towel_moving.png", false);
  const engine::Vec2 at = tool->getPosition();
  // Counts as on the head when x lies strictly between 220 and 520 and y between 500 and 1100. A
  // tool at (300, 900) is 70 and 100 away and lands; one at x 520 is exactly 150 away and does
  // not.
  if (std::abs(at.x - 370) >= 150 || std::abs(at.y - 800) >= 300) return;
  tool->setVisible(false);
  towel->stopAllActions();
  // Made transparent before it is shown, so it does not flash at full strength ahead of the fade.
  towel->setOpacity(0);
  towel->setVisible(true);
  towel->runAction(engine::FadeIn::create(0.1f));
  towel->setUserTag(TAG_TOWEL_ON);
  // The dry hair goes at once and stays transparent when the towel comes off, leaving the wet hair
  // to return and the dryer to bring the dry hair back.
  if (KQSprite* hair = closeUpLayer_->getSubSpriteByKey("hair")) hair->setOpacity(0);
  if (engine::Node* wet = closeUpLayer_->getSubNodeByKey("hair_wet")) wet->runAction(engine::FadeOut::create(0.2f));
}

void Spa::onTowelClick(engine::Node*, const engine::Touch&) {
  KQSprite* towel = closeUpLayer_ ? closeUpLayer_->getSubSpriteByKey("towel") : nullptr;
  if (currentPage_ != 2 || !towel || towel->getUserTag() != TAG_TOWEL_ON) return;
  takeTowelOff();
}

// Expects the close-up layer and its towel to exist; onTowelClick and useDryer check both before
// calling.
void Spa::takeTowelOff() {
  KQSprite* towel = closeUpLayer_->getSubSpriteByKey("towel");
  towel->setUserTag(TAG_TOWEL_OFF);
  towel->runAction(engine::Sequence::create({engine::FadeOut::create(0.2f), engine::Hide::create()}));
  if (engine::Node* wet = closeUpLayer_->getSubNodeByKey("hair_wet")) wet->runAction(engine::FadeIn::create(0.1f));
  if (KQSprite* tool = getPageItem(2, "towel")) {
    tool->setVisible(true);
    // The tool flies home in its dragged look, and onTowelBack restores the folded picture and the
    // shadow once it has arrived.
    tool->runAction(engine::Sequence::create({engine::MoveTo::create(0.3f, tool->getSavedPosition()),
                                              engine::CallFunc::create(this, &Spa::onTowelBack)}));
  }
}

void Spa::onTowelBack() {
  KQSprite* tool = getPageItem(2, "towel");
  if (!tool) return;
  tool->loadSpriteTexture("spa/03_towel.png", false);
  showScrollItemShadow(tool, true, 0);
}

// ---- Hair dryer -----------------------------------------------------------------------------------------

void Spa::useDryer(KQSprite* dryer) {
  KQSprite* towel = closeUpLayer_ ? closeUpLayer_->getSubSpriteByKey("towel") : nullptr;
  // The towel has to come off first, since useTowel faded out the wet hair that drying works on.
  if (currentPage_ == 2 && towel && towel->getUserTag() == TAG_TOWEL_ON) takeTowelOff();
  engine::Director& director = engine::Director::shared();
  const engine::Size w = director.getWinSize();
  const float s = TO_SCALE_WIDTH;
  // The zone is 768 wide whatever the scale.
  const engine::Rect zone(w.width / 2 - 200 * s, w.height / 2 - 400 * s, 768, 800 * s);
  engine::Node* page = dryer->getParent();
  const engine::Vec2 at = page ? page->convertToWorldSpace(dryer->getPosition()) : dryer->getPosition();
  const bool inside = zone.containsPoint(at);
  // Starts everything once on entering the zone. The flag keeps later drag steps inside it from
  // stacking more timers, particles and sounds.
  if (inside && !dryerBlowing_) {
    dryerBlowing_ = true;
    dryer->runAction(engine::Sequence::create(
        {engine::RotateTo::create(0.3f, 40), engine::CallFunc::create(this, &Spa::onDryerTurned)}));
    // Runs beside the turn as a separate endless action, so drying begins at once and not only
    // after the turn.
    dryer->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(0.02f), engine::CallFunc::create(this, &Spa::onDrying)})));
    if (dryerParticles_) dryerParticles_->removeFromParent(true);
    dryerParticles_ = engine::ParticleSystem::create("particles/dryer.plist");
    if (dryerParticles_ && closeUpLayer_) {
      // Parked off to the side until the turn ends and onDryerTurned moves it to the nozzle.
      dryerParticles_->setPosition(-1000, 0);
      closeUpLayer_->addChild(dryerParticles_.get(), kParticleZOrder);
    }
    dryerSoundId_ = KQUtils::playEffect("dryer", true);
  } else if (inside) {
    // The air follows the drag only once the turn has reached its full 40 degrees; before that it
    // stays parked.
    if (dryer->getRotation() >= 40) setParticleDryerPosition(dryer);
  } else if (dryerBlowing_) {
    // Leaving the zone ends both the turn and the endless drying action, so onDrying stops with
    // it.
    dryer->stopAllActions();
    dryer->runAction(engine::RotateTo::create(0.3f, 0));
    dryerBlowing_ = false;
    if (dryerParticles_) dryerParticles_->stopSystem();
    // The id is below zero when no sound is held, and it is reset afterwards so the same sound is
    // not stopped twice.
    if (dryerSoundId_ >= 0) KQUtils::stopEffect(dryerSoundId_);
    dryerSoundId_ = -1;
  }
}

void Spa::onDryerTurned() {
  if (KQSprite* dryer = getPageItem(2, "dryer")) setParticleDryerPosition(dryer);
}

void Spa::setParticleDryerPosition(KQSprite* dryer) {
  if (!dryerParticles_ || !dryerParticles_->getParent() || !dryer->getParent()) return;
  const engine::Rect box = dryer->getBoundingBox();
  // The box is that of the turned dryer, so these offsets meet the nozzle only at the full angle,
  // which is why the callers wait for the turn.
  const engine::Vec2 world = dryer->getParent()->convertToWorldSpace({box.minX() + 50, box.maxY() - 110});
  dryerParticles_->setPosition(dryerParticles_->getParent()->convertToNodeSpace(world));
}

// One drying step. From wet, the dry hair is opaque after 43 steps and the wet hair gone after 64.
// The progress lies in the opacities themselves, so drying carries on where it stopped when the
// dryer comes back.
void Spa::onDrying() {
  if (!closeUpLayer_) return;
  stepOpacity(closeUpLayer_->getSubNodeByKey("hair_wet"), -4);
  stepOpacity(closeUpLayer_->getSubNodeByKey("hair"), 6);
}
