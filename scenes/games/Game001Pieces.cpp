// Game001: the strip of pieces, pulling a piece out of it, dropping it on the
// board or back into the strip, and the check whether a piece sits on its place.
#include <cstdio>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Move.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/games/Game001.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/widgets/KQHScrollLayer.h"

namespace {

// Builds the scrolling strip from a shuffled list of pictures and carries the pieces from there to
// the board. A finger moving far enough up lifts a piece out and pauses the strip's scrolling; the
// move and release handlers read that pause to tell a lifted piece from a scrolling strip. On
// release the piece either slides back to its slot or is replaced by a new board sprite, and then
// its item leaves stripItems_, from which the strip is rebuilt. Drops on the board go through one
// distance check, which keeps placedCount_ and ends the game when it is full.
constexpr float kStripPieceScales[3] = {0.5f, 0.7f, 0.8f};
constexpr float kLiftedScale = 1.5f;
constexpr float kTouchedScale = 1.2f;
constexpr int kStripZ = 12;
constexpr int kPulledOutZ = 1000;
constexpr int kBoardPieceZ = 100;
constexpr int kHeldBoardPieceZ = 500;
constexpr int kPlacedPieceZ = 50;
constexpr int kStripPiecePriority = -100;
constexpr int kBoardPiecePriority = -101;
constexpr float kSlideSeconds = 0.2f;
// Slightly longer than the 0.2 s slide, so the strip is rebuilt only after the neighbours have
// reached their new places.
constexpr float kRebuildDelay = 0.22f;
constexpr float kReturnSeconds = 0.1f;
constexpr float kSnapSeconds = 0.2f;
constexpr auto kNoClick = static_cast<void (Game001::*)(engine::Node*, const engine::Touch&)>(nullptr);

engine::Vec2 worldPosition(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Moves `node` under `parent` without dropping it: its actions, and with
// registration kept its touch in progress, go on.
void moveTo(engine::Node* node, engine::Node* parent, int zOrder) {
  // Keeps the node alive between the two parents, in case the old parent held the last reference.
  // The position is not converted, so callers set it in the new parent's space afterwards.
  engine::RefPtr<engine::Node> keep(node);
  node->removeFromParent(false);
  parent->addChild(node, zOrder);
}

// The piece's item layer in the strip (alive while its item is in the strip).
engine::Node* itemLayerOf(KQSprite* piece) { return static_cast<engine::Node*>(piece->getUserData2()); }

}  // namespace

void Game001::randomExchangeArrayDatas(char** list, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    const int r = KQUtils::randomInt(count);
    // With i = 0 a draw of 0 swaps with element 1, and with i = 3 a draw of 3 swaps with element
    // 2. Element 1 exists because the loop body runs only for a count of at least 2.
    const int other = r != i ? r : (i == 0 ? 1 : i - 1);
    std::swap(list[i], list[other]);
  }
}

void Game001::initBottomFrame() {
  const float s = TO_SCALE_WIDTH;
  char prefix[64];
  std::snprintf(prefix, sizeof prefix, "games/game001/level%d/p%d/picture/", level_, variant_);
  char** files = KQUtils::createFileList(prefix, pieceCount_, 1, 3);
  // The shuffle swaps pointers inside the list and drops none, so the same list and count can be
  // handed to deleteFileList below.
  randomExchangeArrayDatas(files, pieceCount_);
  stripItems_ = KQScrollItem::itemsLayerWithFileArray(files, pieceCount_, false, 0, 70 * s, 1, 130 * s, 0);
  KQUtils::deleteFileList(files, pieceCount_);
  initBottomFrameWithItems(stripItems_);
}

// Serves the first build and each rebuild after a removal. With no items left it takes the old
// strip down and leaves strip_ null, which the touch handlers check for.
void Game001::initBottomFrameWithItems(const KQScrollItemList& items) {
  const float s = TO_SCALE_WIDTH;
  bool rebuilt = false;
  float previousX = 0;
  if (strip_) {
    rebuilt = true;
    previousX = strip_->getPositionX();
    strip_->removeScrollButton();
    // The items that stay move on to the new strip.
    for (KQScrollItem* item : items) {
      // A layer must leave the old strip before that is removed with cleanup, and passing false
      // lets its actions go on. The layer of a removed item is no longer in the list, so it stays
      // behind and goes with the old strip.
      if (engine::Node* node = item->getContentNode(); node && node->getParent() == strip_.get()) {
        node->removeFromParent(false);
      }
    }
    strip_->removeFromParent(true);
    strip_ = nullptr;
  }
  if (items.empty() || !layout_) return;

  KQHScrollLayer* strip = KQHScrollLayer::create();
  if (!strip) return;
  strip->pageMode = false;
  strip->itemSelectMode = false;
  const engine::Rect window(86 * s + engine::Director::shared().getVisibleOrigin().x, 0, 590 * s, 180 * s);
  strip->initWithItems(
      &items, KQScrollLayerDef{.scrollRect = window, .pressedOpacity = 130, .itemTouchRect = true, .clip = true});
  if (rebuilt) strip->setFirstPageLoaded(true);
  strip_ = strip;
  layout_->addChild(strip, kStripZ);
  strip->showScrollButton("games/game001/leftButton.png", "games/game001/rightButton.png", 1.3f, nullptr,
                          bottomFrame_.get(), 15, 60, 498, 60, this, kNoClick);

  for (KQScrollItem* item : items) {
    engine::Node* layer = item->getContentNode();
    if (KQBase* kq = item->getContentKQBase()) kq->noClickMoveEffect();
    // A piece away from its slot (held or on its way back) keeps its settings.
    if (!layer || layer->getChildren().empty()) continue;
    if (auto* piece = dynamic_cast<KQSprite*>(layer->getChildren().front().get())) configureStripPiece(piece, layer);
  }
  if (rebuilt) {
    // Puts the new strip at the old scroll offset, so that the player does not see it jump back to
    // the start after a piece is taken.
    strip->setPositionX(previousX);
    strip->updateScrollPosition(0, 0);
  }
}

// Runs again for the pieces in their slots at each rebuild. Position and scale are set before they
// are saved, because the saved values are what a released piece returns to.
void Game001::configureStripPiece(KQSprite* piece, engine::Node* itemLayer) {
  // Level 1 to 3 picks entry 0 to 2, so level 2 shows its pieces at 0.7 of the scaled size;
  // another level would read past the table.
  piece->setScale(TO_SCALE_WIDTH * kStripPieceScales[level_ - 1]);
  piece->moveAble = true;
  piece->moveX = true;
  piece->moveY = true;
  piece->clickAble = true;
  piece->setNewTouchPriority(kStripPiecePriority);
  piece->saveCurrentPosition();
  piece->saveCurrentScale();
  piece->saveCurrentZOrder();
  piece->noClickMoveEffect();
  piece->setOnWillMoveTo(this, &Game001::onItemWillMoveTo);
  piece->setOnTouchAble(this, &Game001::onItemTouchAble);
  piece->setOnTouchEnded(this, &Game001::onItemTouchEnd);
  piece->setOnClick(this, &Game001::onItemClick);
  // Lets itemLayerOf find the slot's layer while the piece hangs under layout_ and its parent no
  // longer tells.
  piece->setUserData2(itemLayer);
}

// ---- Strip pieces ----------------------------------------------------------------------------

void Game001::onItemTouchAble(engine::Node* node, const engine::Touch&) {
  node->setScale(node->getScale() * TO_SCALE_WIDTH * kTouchedScale);
  KQUtils::playEffect("jigsaw_touchAble");
}

// The result says whether the piece may follow the finger. An upward offset of 20 still leaves it
// in the strip; at 21 it is pulled out and this one move is refused, and later moves are allowed
// because scrolling is now paused.
bool Game001::onItemWillMoveTo(engine::Node* node, const KQTouchEvent& event) {
  auto* piece = dynamic_cast<KQSprite*>(node);
  if (!piece || !strip_) return false;
  if (event.offsetFromStartInWorld.y > PULL_OUT_DISTANCE && !strip_->isScrollPaused()) {
    pullOut(piece);
    return false;
  }
  // Only a piece that has come out follows the finger; otherwise the strip scrolls.
  return strip_->isScrollPaused();
}

void Game001::pullOut(KQSprite* piece) {
  // Taken before the piece changes parents, since afterwards its position would be read in the
  // wrong space.
  const engine::Vec2 world = worldPosition(piece);
  piece->loadSpriteTexture(piece->getSpriteFileName(), false);
  piece->setScale(TO_SCALE_WIDTH * kLiftedScale);
  strip_->pauseScroll();
  // Automatic registration is off during the change of parent, so that leaving and re-entering the
  // tree does not end the touch in progress. It is switched on again once the piece is in place.
  piece->setAutoRegisterTouchDelegate(false, false);
  moveTo(piece, layout_.get(), kPulledOutZ);
  piece->setPosition(layout_->convertToNodeSpace(world));
  piece->setAutoRegisterTouchDelegate(true, false);
}

void Game001::onItemTouchEnd(engine::Node* node, const KQTouchEvent&) {
  auto* piece = dynamic_cast<KQSprite*>(node);
  if (!piece) return;
  KQUtils::playEffect("jigsaw_touchEnd");
  if (strip_ && strip_->isScrollPaused()) {
    strip_->resumeScroll();
    engine::Node* area = bottomBg_ ? bottomBg_->getParent() : nullptr;
    const bool overStrip =
        area && bottomBg_->getBoundingBox().containsPoint(area->convertToNodeSpace(worldPosition(piece)));
    // The board copy is attempted only for a drop outside the strip's background. If it cannot be
    // made, the piece takes the same way back as one dropped over the strip.
    if (!overStrip && creatSpriteIntoWholeLayer(piece)) {
      removeFromStrip(itemLayerOf(piece));
      return;
    }
    returnToStrip(piece);
  }
  piece->loadSpriteTexture(piece->getSpriteFileName(), false);
  piece->restoreSavedScale();
}

void Game001::onItemClick(engine::Node*, const engine::Touch&) {}

void Game001::returnToStrip(KQSprite* piece) {
  engine::Node* layer = itemLayerOf(piece);
  engine::Node* parent = piece->getParent();
  engine::Vec2 slot = piece->getSavedPosition();
  // The saved slot is in the item layer's space, while a lifted piece moves in layout_'s space, so
  // the target goes through world coordinates.
  if (layer && parent && parent != layer) slot = parent->convertToNodeSpace(layer->convertToWorldSpace(slot));
  piece->runAction(engine::Sequence::create({engine::MoveTo::create(kReturnSeconds, slot),
                                             engine::CallFunc::create(this, &Game001::onRestorePositionEnded)}));
}

void Game001::onRestorePositionEnded(engine::Node* node) {
  auto* piece = dynamic_cast<KQSprite*>(node);
  if (!piece) return;
  engine::Node* layer = itemLayerOf(piece);
  if (layer && piece->getParent() != layer) moveTo(piece, layer, 1);
  piece->restoreSavedScale();
  // Has to follow the change of parent, because the saved position only fits the item layer's
  // space.
  piece->setPosition(piece->getSavedPosition());
}

// Finds the item by its layer and does nothing when there is none. The last item has no neighbours
// to slide, so the strip is rebuilt at once.
void Game001::removeFromStrip(engine::Node* itemLayer) {
  size_t index = 0;
  while (index < stripItems_.size() && stripItems_.at(index)->getContentNode() != itemLayer) ++index;
  if (index == stripItems_.size()) return;
  // Read before erase, after which this index belongs to the next item.
  const float width = stripItems_.at(index)->width;
  const bool last = index + 1 == stripItems_.size();
  stripItems_.erase(index);
  if (last) {
    initBottomFrameWithItems(stripItems_);
    return;
  }
  // With five items and index 1 removed, the former items 2, 3 and 4 now stand at 1 to 3 and slide
  // left by the removed width.
  for (size_t i = index; i < stripItems_.size(); ++i) {
    if (engine::Node* node = stripItems_.at(i)->getContentNode()) {
      node->runAction(engine::MoveBy::create(kSlideSeconds, {-width, 0}));
    }
  }
  scheduleOnce(engine::Handler<void(float)>(this, &Game001::removeBottomScrollItem), kRebuildDelay);
}

// Reads stripItems_ when the delay is over, so a piece removed in the meantime is left out too.
void Game001::removeBottomScrollItem(float) { initBottomFrameWithItems(stripItems_); }

// ---- Pieces on the board -------------------------------------------------------------------------

bool Game001::creatSpriteIntoWholeLayer(KQSprite* piece) {
  KQSprite* board = KQSprite::create(piece->getSpriteFileName());
  if (!board) return false;
  board->setPosition(layout_->convertToNodeSpace(worldPosition(piece)));
  board->setScale(TO_SCALE_WIDTH * kLiftedScale);
  board->swallowTouches = true;
  board->moveAble = true;
  board->touchPriority = kBoardPiecePriority;
  board->noClickMoveEffect();
  board->setOnTouchEnded(this, &Game001::OnNewSptriteTouchEnded);
  board->setOnTouchAble(this, &Game001::onNewSpriteTouchAble);
  layout_->addChild(board, kBoardPieceZ);
  // Hidden only once its copy is on the board; on the early return above it is still visible for
  // the way back.
  piece->setVisible(false);
  // Needs the copy to be in layout_ already, as the check converts positions through its parent. A
  // piece dropped straight onto its place therefore counts at once.
  isFinish(board);
  return true;
}

void Game001::onNewSpriteTouchAble(engine::Node* node, const engine::Touch&) {
  KQUtils::playEffect("jigsaw_touchAble");
  node->setZOrder(kHeldBoardPieceZ);
}

void Game001::OnNewSptriteTouchEnded(engine::Node* node, const KQTouchEvent&) {
  KQUtils::playEffect("jigsaw_touchEnd");
  if (auto* piece = dynamic_cast<KQSprite*>(node)) isFinish(piece);
  node->setZOrder(kBoardPieceZ);
}

void Game001::isFinish(KQSprite* piece) {
  // User tag 1 marks a piece that is already counted. Taking it back first keeps a second drop
  // from counting twice: with 3 placed, moving one away gives 2, and dropping it near its place
  // again gives 3.
  if (piece->getUserTag() == 1) --placedCount_;
  piece->setUserTag(0);
  KQSprite* target = targetOf(piece->getSpriteFileName());
  // A distance of exactly 60 still snaps. A piece without a target stays where it is, uncounted.
  if (!target || worldPosition(target).distance(worldPosition(piece)) > SNAP_DISTANCE) return;
  engine::Node* parent = piece->getParent();
  const engine::Vec2 place = parent ? parent->convertToNodeSpace(worldPosition(target)) : target->getPosition();
  // The piece counts as placed while it is still sliding, so the last one ends the game without
  // waiting for this move.
  piece->runAction(engine::MoveTo::create(kSnapSeconds, place));
  piece->setUserTag(1);
  ++placedCount_;
  piece->setZOrder(kPlacedPieceZ);
  if (placedCount_ >= pieceCount_) gameOver(true);
}
