// Spa: the face tools of pages 5 to 8 — steamer, acne and acne-shadow
// removers, pouch remover, tweezers, cucumber slices, glitter and powder —
// and which tool of which page does what.
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/salon/Spa.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQSpriteAni.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/paint/KQCanvas.h"

namespace {

constexpr int kParticleZOrder = 1000;
constexpr int kSliceZOrder = 100;
// A placed slice drops to this order, below the Spa's ordinary children, while the close-up layer
// shows its own slice node on the eye. removeCuke lifts it back to kSliceZOrder before it falls
// away.
constexpr int kSliceOnEyeZOrder = -99;
constexpr int64_t kPluckInterval = 300;  // ms between two tweezers tests
constexpr engine::Rect kAcneZones[Spa::ACNE_ZONE_COUNT] = {
    {227, 460, 23, 22}, {349, 495, 23, 22}, {417, 481, 23, 22}, {302, 430, 23, 22}, {468, 411, 23, 22},
    {301, 360, 23, 22}, {408, 343, 23, 22}, {296, 611, 23, 22}, {457, 622, 23, 22}};
// Left then right eye, in close-up layer coordinates. They span x 221 to 373 and x 420 to 572, so
// they never overlap and a finger can only be over one eye at a time.
constexpr engine::Rect kEyeZones[2] = {{221, 455, 152, 159}, {420, 455, 152, 159}};
constexpr const char* kEyeCukes[2] = {"cuke1", "cuke2"};

engine::Vec2 centreOf(const engine::Rect& r) { return {r.midX(), r.midY()}; }

// The tool's turn and where it sits under the finger once picked up.
void turnAndPlace(KQSprite* tool, const engine::Touch& touch, float rotation, engine::Vec2 offset) {
  tool->runAction(engine::RotateTo::create(0.2f, rotation));
  // The touch is in world coordinates while a node's position is relative to its parent, so the
  // finger is converted into the page's space before the offset is added. A tool without a parent
  // is only turned.
  if (engine::Node* page = tool->getParent()) {
    tool->runAction(engine::MoveTo::create(0.2f, page->convertToNodeSpace(touch.getLocation()) + offset));
  }
}

// The glitter tools' particle offsets from the finger or the tool.
engine::Vec2 glitterOffset(bool liquid) { return liquid ? engine::Vec2(0, 38) : engine::Vec2(-35, 50); }

}  // namespace

// Swaps the plain item "002" of page 7 for an animated sprite under the same key, so the key
// checks of the face tools still match and removeBrow can play the pinch.
void Spa::initTweezersControls() {
  KQLayerPList* page = getPage(7);
  KQSprite* item = page ? page->getSubSpriteByKey("002") : nullptr;
  if (!item) return;
  tweezers_ = KQSpriteAni::create("spa/tweezers1/1.png");
  if (!tweezers_) return;
  tweezers_->initAni("spa/tweezers1/", 2, 0.2f, 1, true, 1, 1);
  // Position and scale are copied while the old item is still the page's "002", so the replacement
  // stands exactly where it stood.
  tweezers_->setPosition(item->getPosition());
  tweezers_->setScale(item->getScaleX(), item->getScaleY());
  page->setSubNode("002", tweezers_.get());
  // Runs after the swap, when the page already holds the animated sprite under "002".
  attachScrollItemEvent(7, page);
}

// ---- Which face tool ---------------------------------------------------------------------------------------

void Spa::startFaceTool(KQSprite* tool, int page, const std::string& key, const engine::Touch& touch) {
  // Cream tools are sorted out first, so a key that counts as cream never reaches the page and key
  // tests below.
  if (isCreamTool(page, key)) {
    startCream(tool, page, touch);
  } else if (page == 5 && key == "001") {
    KQUtils::playEffect("spa_steam", true);
    if (engine::Node* parent = tool->getParent()) {
      tool->runAction(engine::MoveTo::create(0.2f, parent->convertToNodeSpace(touch.getLocation()) + engine::Vec2(0, 50)));
    }
    tool->loadSpriteTexture("spa/06_steamer02.png", false);
    if (steamParticles_) {
      // The steam system is built once and kept. Later pick-ups only restart it, since endFaceTool
      // stops it without removing it.
      steamParticles_->resetSystem();
    } else {
      steamParticles_ = engine::ParticleSystem::create("particles/steam.plist");
      if (steamParticles_) {
        steamParticles_->setScale(TO_SCALE_WIDTH);
        addChild(steamParticles_.get(), kParticleZOrder);
      }
    }
    setParticleSteamPosition(tool);
  } else if (page == 5 && key == "002") {
    turnAndPlace(tool, touch, 45, {-40, 35});
  } else if (page == 5 && key == "003") {
    turnAndPlace(tool, touch, 30, {-26, 19});
  } else if (page == 7 && key == "001") {
    turnAndPlace(tool, touch, 30, {-30, 40});
  } else if (page == 7 && key == "002") {
    turnAndPlace(tool, touch, -140, {10, 10});
    s_treatments.brow = false;
  } else if (page == 8 && (key == "002" || key == "004")) {
    startGlitter(tool, key == "002", touch);
  } else if (page == 6 && KQUtils::startWith(key, "cuke")) {
    pickUpCuke(tool, touch);
  }
}

// Runs on each drag step. A treatment flag is cleared by the drag itself, while the helper called
// next decides from the tool's tip whether the canvas is dabbed.
void Spa::moveFaceTool(KQSprite* tool, int page, const std::string& key, const KQTouchEvent&) {
  if (page == 5 && key == "001") {
    setParticleSteamPosition(tool);
  } else if (page == 5 && key == "002") {
    s_treatments.acne = false;
    removeAcne(tool);
  } else if (page == 5 && key == "003") {
    s_treatments.acne_shadow = false;
    removeAcneShadow(tool);
  } else if (page == 7 && key == "001") {
    s_treatments.pouch = false;
    removePouch(tool);
  } else if (page == 7 && key == "002") {
    removeBrow(tool);
  } else if (page == 8 && (key == "002" || key == "004")) {
    placeGlitterParticles(tool, key == "002");
  }
}

// Undoes what startFaceTool switched on for the same page and key, so a tool added there with a
// lasting effect needs its counterpart here.
void Spa::endFaceTool(KQSprite* tool, int page, const std::string& key) {
  if (page == 5 && key == "001") {
    tool->loadSpriteTexture("spa/06_steamer.png", false);
    if (steamParticles_) steamParticles_->stopSystem();
  } else if (page == 7 && key == "002") {
    if (tweezers_) tweezers_->stopAni(true);
  } else if (page == 8 && (key == "002" || key == "004")) {
    // Slot 0 belongs to the liquid, key "002", and slot 1 to the powder, key "004". startGlitter
    // and placeGlitterParticles use the same order.
    if (auto& particles = glitterParticles_[key == "002" ? 0 : 1]) particles->stopSystem();
  } else if (page == 6 && KQUtils::startWith(key, "cuke")) {
    releaseCuke(tool);
  }
}

// The steam is a child of the Spa and the steamer a child of its page, so the position goes
// through world space to get from one to the other.
void Spa::setParticleSteamPosition(KQSprite* steamer) {
  if (!steamParticles_ || !steamer->getParent()) return;
  const engine::Vec2 world = steamer->getParent()->convertToWorldSpace(steamer->getPosition());
  steamParticles_->setPosition(convertToNodeSpace(world) + engine::Vec2(10, -10));
}

// ---- Blemishes and brows -------------------------------------------------------------------------------------

void Spa::removeAcne(KQSprite* tool) {
  // The working tip lies up and left of the tool's position. A tool at (321, 411) has its tip at
  // (238, 471), inside the first zone, which spans x 227 to 250 and y 460 to 482.
  const engine::Vec2 tip = tool->getPosition() + engine::Vec2(-83, 60);
  for (int i = 0; i < ACNE_ZONE_COUNT; ++i) {
    if (acneRemoved_[static_cast<size_t>(i)] || !kAcneZones[i].containsPoint(tip)) continue;
    // The dab goes to the zone's centre, not to the tip, so touching the edge of a spot still
    // clears it evenly. Subtracting the origin of FACE_RECT gives canvas coordinates; the first
    // zone's centre is (238.5, 471) before that.
    dabCanvas(acneCanvas_.get(), centreOf(kAcneZones[i]) - FACE_RECT.origin);
    // Marks the spot as done so it is not dabbed again, and at the same time lets removeAcneShadow
    // work on that zone.
    acneRemoved_[static_cast<size_t>(i)] = true;
    return;
  }
}

// Second stage after removeAcne, on the same zones but another canvas and with a different tip
// offset. No flag is kept here, so lingering over a zone dabs its centre again on each drag step.
void Spa::removeAcneShadow(KQSprite* tool) {
  const engine::Vec2 tip = tool->getPosition() + engine::Vec2(-40, 22);
  for (int i = 0; i < ACNE_ZONE_COUNT; ++i) {
    // A shadow comes off only once its spot is gone.
    if (!acneRemoved_[static_cast<size_t>(i)] || !kAcneZones[i].containsPoint(tip)) continue;
    dabCanvas(acneShadowCanvas_.get(), centreOf(kAcneZones[i]) - FACE_RECT.origin);
    return;
  }
}

// Works without zones: each drag step dabs the pouch canvas right at the tool's tip, so the area
// cleared follows the finger's path.
void Spa::removePouch(KQSprite* tool) {
  dabCanvas(pouchCanvas_.get(), tool->getPosition() + engine::Vec2(-80, 70) - FACE_RECT.origin);
}

void Spa::removeBrow(KQSprite* tool) {
  const int64_t now = KQUtils::millisecond();
  // Holds the tests at least 300 ms apart, so one sweep does not pluck a whole row. The separate
  // flag lets the first test through whatever the clock reads.
  if (lastBrowTimeSet_ && now - lastBrowTime_ < kPluckInterval) return;
  // The time is noted before any brow is tested, so a miss uses up the interval just as a hit
  // does.
  lastBrowTime_ = now;
  lastBrowTimeSet_ = true;
  if (!closeUpLayer_) return;
  const engine::Vec2 tip = tool->getPosition() + engine::Vec2(-90, 40);
  for (int i = 0; i < closeUpLayer_->getSubNodeCount(); ++i) {
    if (!KQUtils::startWith(closeUpLayer_->getSubKeyByIndex(i), "brow_")) continue;
    KQSprite* brow = closeUpLayer_->getSubSpriteByIndex(i);
    // A brow already plucked (fading out) is not caught again.
    if (!brow || !brow->isEnabled()) continue;
    engine::Rect box = brow->getBoundingBox();
    // Widens the box by 5 units below and 5 above, which makes a thin hair easier to catch. The
    // height grows by 10 because the origin has already moved down by 5.
    box.origin.y -= 5;
    box.size.height += 10;
    if (!box.containsPoint(tip)) continue;
    // Disabling at once is what keeps the later tests off this brow during its 0.3 second fade,
    // while it is still a child of the layer.
    brow->setEnabled(false, false);
    KQUtils::playEffect("spa_forceps");
    if (tweezers_) tweezers_->playAni(false, true, false);
    brow->runAction(engine::Sequence::create({engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
    // The puff is a child of the close-up layer rather than of the brow, so it outlives the brow
    // and removes itself after 5 seconds.
    if (engine::ParticleSystem* puff = engine::ParticleSystem::create("particles/eyebrow.plist")) {
      puff->setPosition(brow->getPosition());
      puff->setScale(0.5f);
      closeUpLayer_->addChild(puff, 100);
      puff->runAction(engine::Sequence::create({engine::DelayTime::create(5), engine::RemoveSelf::create()}));
    }
    // One brow per test, even when several boxes overlap at the tip.
    return;
  }
}

// ---- Glitter liquid and base powder ------------------------------------------------------------------------------

void Spa::startGlitter(KQSprite* tool, bool liquid, const engine::Touch& touch) {
  KQUtils::playEffect("spa_glitter");
  turnAndPlace(tool, touch, liquid ? 70 : 60, liquid ? engine::Vec2() : engine::Vec2(-5, 50));
  auto& particles = glitterParticles_[liquid ? 0 : 1];
  // The layer would go on holding the previous system after the member is overwritten, so it is
  // detached first.
  if (particles) particles->removeFromParent(true);
  particles = engine::ParticleSystem::create(liquid ? "particles/fendiye.plist" : "particles/fendi.plist");
  if (particles && closeUpLayer_) {
    // Hidden for 0.2 seconds, the time turnAndPlace takes to bring the tool to the finger, so the
    // spray does not show ahead of its tool.
    particles->setVisible(false);
    particles->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::Show::create()}));
    particles->setPosition(closeUpLayer_->convertToNodeSpace(touch.getLocation()) + glitterOffset(liquid));
    closeUpLayer_->addChild(particles.get(), kParticleZOrder);
  }
  if (engine::Node* freckles = closeUpLayer_ ? closeUpLayer_->getSubNodeByKey("freckle") : nullptr) {
    s_treatments.freckle = false;
    // The freckles fade on a timer from the pick-up, not by rubbing: one second of waiting and two
    // of fading, then the node is hidden.
    freckles->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::FadeOut::create(2), engine::Hide::create()}));
  }
}

// Called while the tool is dragged. It goes through world space because the particles hang in the
// close-up layer and the tool in its page.
void Spa::placeGlitterParticles(KQSprite* tool, bool liquid) {
  auto& particles = glitterParticles_[liquid ? 0 : 1];
  if (!particles || !particles->getParent() || !tool->getParent()) return;
  const engine::Vec2 world = tool->getParent()->convertToWorldSpace(tool->getPosition());
  particles->setPosition(particles->getParent()->convertToNodeSpace(world) + glitterOffset(liquid));
}

// ---- Cucumber slices -------------------------------------------------------------------------------------------

engine::Rect Spa::cukeZoneOnScreen(int eye) const {
  // Eyes are numbered 1 and 2 throughout the slice code, so callers must not pass 0.
  const engine::Rect& zone = kEyeZones[eye - 1];
  if (!closeUpLayer_) return zone;
  const engine::Vec2 low = closeUpLayer_->convertToWorldSpace(zone.origin);
  // Converting two opposite corners carries the layer's scale into the size. At scale 1.5 with the
  // layer at the origin, the left zone becomes (331.5, 682.5) with size 228 by 238.5.
  const engine::Vec2 high = closeUpLayer_->convertToWorldSpace({zone.maxX(), zone.maxY()});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Spa::pickUpCuke(KQSprite* item, const engine::Touch& touch) {
  KQSprite* slice = KQSprite::create("spa/cuke.png");
  if (!slice) return;
  slice->setScale(TO_SCALE_WIDTH);
  slice->noClickMoveEffect();
  slice->setOnClick(this, &Spa::onSpriteCukeClick);
  engine::Node* page = item->getParent();
  // The slice is a child of the Spa, so the item's page position is converted to make it start
  // exactly over the item.
  slice->setPosition(convertToNodeSpace(page ? page->convertToWorldSpace(item->getPosition()) : item->getPosition()));
  addChild(slice, kSliceZOrder);
  slice->runAction(engine::MoveTo::create(0.1f, convertToNodeSpace(touch.getLocation())));
  // The menu item keeps its slice; the slice finds its item through cukeItemOf.
  item->setUserObject(slice);
  // The item is shrunk rather than removed, so cukeItemOf can still find it and removeCuke can
  // grow it back to its saved scale.
  item->setScale(0);
}

KQSprite* Spa::cukeItemOf(engine::Node* slice) const {
  for (const char* key : kEyeCukes) {
    KQSprite* item = getPageItem(6, key);
    if (item && slice && item->getUserObject() == slice) return item;
  }
  return nullptr;
}

// Carries the slice with the finger until it enters a free eye zone, then snaps it there. The zone
// decides the eye, not the menu item, so either item can cover either eye.
void Spa::moveCuke(KQSprite* item, const KQTouchEvent& event) {
  auto* slice = dynamic_cast<KQSprite*>(item->getUserObject());
  // A tag of 1 or 2 names the eye the slice lies on. From then on the rest of the drag is ignored
  // and the slice stays put.
  if (!slice || !event.touch || slice->getUserTag() >= 1) return;
  const engine::Vec2 finger = event.touch->getLocation();
  for (int eye = 1; eye <= 2; ++eye) {
    // A reference, so setting it below marks the member itself. A taken eye is skipped and the
    // slice simply keeps following the finger.
    bool& taken = eye == 1 ? leftEyeTaken_ : rightEyeTaken_;
    const engine::Rect zone = cukeZoneOnScreen(eye);
    if (taken || !zone.containsPoint(finger)) continue;
    // Ends the short move started by pickUpCuke, which would otherwise pull the slice away again.
    slice->stopAllActions();
    slice->setPosition(convertToNodeSpace(centreOf(zone)));
    slice->setUserTag(static_cast<float>(eye));
    taken = true;
    if (engine::Node* onEye = closeUpLayer_ ? closeUpLayer_->getSubNodeByKey(kEyeCukes[eye - 1]) : nullptr) {
      onEye->setVisible(true);
      closeUpLayer_->reorderChild(onEye, 1000);
    }
    reorderChild(slice, kSliceOnEyeZOrder);
    return;
  }
  slice->stopAllActions();
  slice->setPosition(convertToNodeSpace(finger));
}

// Only a slice that reached no eye is sent back, told by its tag below zero. One on an eye stays
// until it is tapped or removeAllCuke runs.
void Spa::releaseCuke(KQSprite* item) {
  auto* slice = dynamic_cast<KQSprite*>(item->getUserObject());
  if (slice && slice->getUserTag() < 0) removeCuke(slice);
}

void Spa::removeCuke(KQSprite* slice) {
  // A slice already on its way out is left alone, so a second tap cannot
  // free an eye another slice has taken since.
  if (!slice || !slice->isEnabled()) return;
  // Read before the tag is reset, because it is the only record of which eye has to be freed.
  const int eye = static_cast<int>(slice->getUserTag());
  slice->setUserTag(-1);
  slice->setEnabled(false, false);
  reorderChild(slice, kSliceZOrder);
  // The item must be looked up while it still holds the slice, since cukeItemOf matches on that
  // link. Clearing it afterwards separates the two before the slice is destroyed.
  if (KQSprite* item = cukeItemOf(slice)) {
    item->runAction(engine::ScaleTo::create(0.3f, item->getSavedScaleX(), item->getSavedScaleY()));
    item->setUserObject(nullptr);
  }
  if (eye == 1 || eye == 2) {
    (eye == 1 ? leftEyeTaken_ : rightEyeTaken_) = false;
    if (engine::Node* onEye = closeUpLayer_ ? closeUpLayer_->getSubNodeByKey(kEyeCukes[eye - 1]) : nullptr) {
      onEye->setVisible(false);
    }
  }
  slice->stopAllActions();
  slice->runAction(engine::Sequence::create(
      {engine::MoveTo::create(0.3f, {slice->getPositionX(), -80}), engine::RemoveSelf::create()}));
}

// Reaches the slices through their menu items. An item without one passes null, which removeCuke
// ignores.
void Spa::removeAllCuke() {
  for (const char* key : kEyeCukes) {
    KQSprite* item = getPageItem(6, key);
    if (item) removeCuke(dynamic_cast<KQSprite*>(item->getUserObject()));
  }
}

void Spa::onSpriteCukeClick(engine::Node* node, const engine::Touch&) { removeCuke(dynamic_cast<KQSprite*>(node)); }
