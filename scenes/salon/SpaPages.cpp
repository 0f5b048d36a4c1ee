// Spa: what turning a page of the tool strip does — leaving the face and
// hair surfaces, wetting the hair on page 1, the zoom between the full
// figure in the bath (pages 0 and 1) and the close-up (pages 2 to 8), the
// towel that wraps her hair for the face treatments, and the foam colour.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/RenderTexture.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/salon/Spa.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQSpriteAni.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerPList.h"

namespace {

constexpr float kZoomSeconds = 0.5f;
constexpr float kBathFadeSeconds = 1.3f;
// The full figure's brows, by layout index, hidden once the close-up's were plucked.
constexpr int kFullBrowFirstIndex = 12;
// Inclusive, so nine nodes are hidden. They are found by position, so adding or reordering nodes
// in the layout means changing both indexes.
constexpr int kFullBrowLastIndex = 20;

void fadeIn(engine::Node* node, float seconds) {
  if (node) node->runAction(engine::FadeIn::create(seconds));
}

// Leaves the node invisible as well as transparent, so showing it again takes both
// setVisible(true) and a restored opacity, as putTowelOn does.
void fadeOutAndHide(engine::Node* node, float seconds) {
  if (node) node->runAction(engine::Sequence::create({engine::FadeOut::create(seconds), engine::Hide::create()}));
}

}  // namespace

void Spa::onScrollPageChanged(KQScrollLayer*, int page, int oldPage) {
  closeCornerMenu();
  // Set before the work below because applyBubbleColor reads it to decide whether the foam may
  // change.
  currentPage_ = page;
  if (isFaceSurfaceVisible() || isDirtSurfaceVisible() || isHairSurfaceVisible()) {
    leaveSurfaces(page, oldPage);
    // Turns among pages 4 to 8 need none of the transitions below, which all involve pages 0 to 3,
    // so this path finishes early.
    if (page > 3 && oldPage > 3) {
      dropFaceDirt();
      if (oldPage == 6) removeAllCuke();
      applyBubbleColor();
      return;
    }
  } else if (oldPage == 6) {
    removeAllCuke();
  }
  // Each transition tests its exact pair of pages. Going from 3 back to 2 has none, so the towel
  // stays on until page 1 is reached.
  if (page == 1) arriveOnPage1(oldPage);
  if (oldPage == 1 && page == 2) zoomIntoCloseUp();
  if (oldPage == 2 && page == 3) putTowelOn();
  applyBubbleColor();
  if (oldPage == 0 && page == 1 && raisedShampoo_) putShampooBack(raisedShampoo_.get());
}

void Spa::leaveSurfaces(int, int oldPage) {
  if (showerParticles_) {
    showerParticles_->removeFromParent(true);
    showerParticles_ = nullptr;
  }
  leaveFaceDrawingMode();
  if (oldPage == 6 && closeUpLayer_) {
    for (const char* key : {"cuke1", "cuke2"}) {
      if (engine::Node* cuke = closeUpLayer_->getSubNodeByKey(key)) cuke->setVisible(false);
    }
  }
  if (faceSurface_) faceSurface_->setVisible(false);
  if (hairSurface_) hairSurface_->setVisible(false);
}

void Spa::arriveOnPage1(int oldPage) {
  if (modelLayer_) {
    KQSprite* hair = modelLayer_->getSubSpriteByKey("hair");
    // Opacity 0 means the dry hair has already given way to the wet, so coming back to page 1 does
    // not repeat the cross-fade.
    if (hair && hair->getOpacity() != 0) {
      hair->runAction(engine::FadeOut::create(0.3f));
      fadeIn(modelLayer_->getSubNodeByKey("hair_wet"), 0.2f);
    }
  }
  removeAllBubbles();
  removeHairStray();
  if (oldPage == 2) backFromCloseUp();
}

// Undoes zoomIntoCloseUp: the close-up vanishes at once, the full figure shrinks back in 0.5 s,
// and the bath fades in again after 1.3 s through bubbleAndFlower.
void Spa::backFromCloseUp() {
  if (foamTop_) foamTop_->runAction(engine::FadeOut::create(kBathFadeSeconds));
  for (KQSprite* still : {flower_.get(), foamBase_.get()}) {
    if (!still) continue;
    // A fade from fadeBathOutAndIn may still be running and would raise the opacity again after it
    // is set to 0.
    still->stopAllActions();
    still->setOpacity(0);
  }
  if (dirtSurface_) dirtSurface_->setVisible(false);
  if (closeUpLayer_) {
    if (KQSprite* hair = closeUpLayer_->getSubSpriteByKey("hair")) hair->setOpacity(0);
    // Cancels the Show that ends the zoom in, which would otherwise reveal the close-up again
    // after a quick turn back.
    closeUpLayer_->stopAllActions();
    closeUpLayer_->setVisible(false);
  }
  if (modelLayer_) {
    // Likewise drops the zoom's final Hide, so the figure stays visible once it is shown here.
    modelLayer_->stopAllActions();
    modelLayer_->setVisible(true);
    modelLayer_->runAction(engine::Spawn::create({engine::MoveTo::create(kZoomSeconds, modelLayer_->getSavedPosition()),
                                                  engine::ScaleTo::create(kZoomSeconds, TO_SCALE_WIDTH)}));
  }
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kBathFadeSeconds), engine::CallFunc::create(this, &Spa::bubbleAndFlower)}));
  KQSprite* towel = closeUpLayer_ ? closeUpLayer_->getSubSpriteByKey("towel") : nullptr;
  if (towel && towel->getUserTag() == TAG_TOWEL_ON) takeTowelOffAndReflectTreatments();
}

void Spa::bubbleAndFlower() {
  // zoomIntoCloseUp raised the figure to 3; it returns to 0 only now, when the zoom back is long
  // over.
  if (modelLayer_) reorderChild(modelLayer_.get(), 0);
  for (KQSprite* bath : {flower_.get(), foamBase_.get(), foamTop_.get()}) fadeIn(bath, kBathFadeSeconds);
}

// Requires closeUpLayer_ and its "towel" sprite to exist; backFromCloseUp checks both before
// calling.
void Spa::takeTowelOffAndReflectTreatments() {
  KQSprite* towel = closeUpLayer_->getSubSpriteByKey("towel");
  towel->setUserTag(TAG_TOWEL_OFF);
  fadeOutAndHide(towel, 0.2f);
  if (modelLayer_) fadeIn(modelLayer_->getSubNodeByKey("hair_wet"), 0.1f);
  // Reverses what putTowelOn did to the strip's towel: picture, visibility, position and shadow.
  if (KQSprite* tool = getPageItem(2, "towel")) {
    tool->stopAllActions();
    tool->loadSpriteTexture("spa/03_towel.png", false);
    tool->setVisible(true);
    tool->setPosition(tool->getSavedPosition());
    showScrollItemShadow(tool, true, 0);
  }
  if (!modelLayer_) return;
  // A flag that is false means the treatment is done, hence the negations: with t.acne false, the
  // pair holds true and the "acne" node is hidden on the full figure.
  const SpaTreatments& t = s_treatments;
  const std::pair<const char*, bool> treated[] = {{"faceDirty", !t.DIRTYFACE_TAG}, {"freckle", !t.freckle},
                                                  {"pouch", !t.pouch},             {"acne_shadow", !t.acne_shadow},
                                                  {"acne", !t.acne}};
  for (const auto& [key, done] : treated) {
    engine::Node* part = modelLayer_->getSubNodeByKey(key);
    if (done && part) part->setVisible(false);
  }
  if (!t.brow) {
    for (int i = kFullBrowFirstIndex; i <= kFullBrowLastIndex; ++i) {
      if (engine::Node* brow = modelLayer_->getSubNodeByIndex(i)) brow->setVisible(false);
    }
  }
}

void Spa::zoomIntoCloseUp() {
  if (modelLayer_) {
    modelLayer_->stopAllActions();
    // The move below is relative, so it has to start from the saved position; starting from a
    // half-finished zoom back would land the head in the wrong place.
    modelLayer_->setPosition(modelLayer_->getSavedPosition());
    reorderChild(modelLayer_.get(), 3);
    // Down by the height her body's bottom edge will have at double scale,
    // so that the head lands where the close-up shows it.
    float drop = 0;
    if (engine::Node* body = modelLayer_->getSubNodeByKey("body")) {
      // For example, with a minY of 50 and TO_SCALE_WIDTH of 1, the figure moves down by 100 while
      // it doubles in size.
      drop = body->getBoundingBox().minY() * 2 * TO_SCALE_WIDTH;
    }
    modelLayer_->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(kZoomSeconds, 2 * TO_SCALE_WIDTH),
                                engine::MoveBy::create(kZoomSeconds, {-15 * TO_SCALE_WIDTH, -drop})}),
         engine::Hide::create()}));
    // The dirt surface appears only while the figure's face is still dirty.
    engine::Node* dirt = modelLayer_->getSubNodeByKey("faceDirty");
    if (dirt && dirt->isVisible() && dirtSurface_) dirtSurface_->setVisible(true);
  }
  if (closeUpLayer_) {
    // The scaling takes as long as the figure's zoom, so the close-up is shown at the moment the
    // figure hides.
    closeUpLayer_->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kZoomSeconds, TO_SCALE_WIDTH), engine::Show::create()}));
  }
  fadeBathOutAndIn();
  if (!closeUpLayer_) return;
  if (KQSprite* towel = closeUpLayer_->getSubSpriteByKey("towel")) {
    towel->setUserTag(TAG_TOWEL_OFF);
    fadeOutAndHide(towel, 0.2f);
  }
  // putTowelOn leaves the wet hair at opacity 0, so it has to be faded in again on each zoom.
  fadeIn(closeUpLayer_->getSubNodeByKey("hair_wet"), 0.1f);
}

void Spa::fadeBathOutAndIn() {
  for (KQSprite* bath : {flower_.get(), foamBase_.get(), foamTop_.get()}) {
    if (!bath) continue;
    bath->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kBathFadeSeconds), engine::FadeIn::create(kBathFadeSeconds)}));
  }
}

void Spa::putTowelOn() {
  if (!closeUpLayer_) return;
  KQSprite* towel = closeUpLayer_->getSubSpriteByKey("towel");
  closeUpLayer_->setVisible(true);
  if (modelLayer_) {
    // Turning to page 3 before the zoom ends would leave it running, so it is stopped and its end
    // state set directly.
    modelLayer_->stopAllActions();
    modelLayer_->setVisible(false);
  }
  if (!towel || towel->getUserTag() == TAG_TOWEL_ON) return;
  towel->setUserTag(TAG_TOWEL_ON);
  // The towel's own fade from zoomIntoCloseUp may be unfinished, and its last step would hide the
  // towel again.
  towel->stopAllActions();
  towel->setOpacity(255);
  towel->setVisible(true);
  for (const char* key : {"hair", "hair_wet"}) {
    if (KQSprite* hair = closeUpLayer_->getSubSpriteByKey(key)) {
      // Stops the wet hair's fade-in, which would otherwise show it together with the towel.
      hair->stopAllActions();
      hair->setOpacity(0);
    }
  }
  if (KQSprite* tool = getPageItem(2, "towel")) {
    tool->setVisible(false);
    showScrollItemShadow(tool, false, 0);
    tool->loadSpriteTexture("spa/towel_moving.png", false);
    tool->setPosition(365, 758);
  }
}

void Spa::applyBubbleColor() {
  // Page 0 leaves the foam as it is, and a colour outside 1 to 3 changes nothing on any page.
  if (currentPage_ == 0 || bubbleColor_ < 1 || bubbleColor_ > 3) return;
  if (foamBase_) foamBase_->loadSpriteTexture(KQUtils::stringAddInt("spa/bubbleAndFlower/", bubbleColor_, 1) + ".png", false);
  if (foamTop_) foamTop_->loadSpriteTexture(KQUtils::stringAddInt("spa/bubbleAndFlower/", bubbleColor_, 2) + ".png", false);
}
