/*
 * Keeps the board of the bug-catching game and decides when it is over. Each new creature goes
 * into a randomly drawn free hole, is counted against the limit of its sort and gets a tag, by
 * which it is later found or taken off. The pointers handed out point into active_, so they must
 * not be kept once a creature is added or removed.
 */
#include "scenes/games/InsetGame.h"

#include <algorithm>

#include "toolkit/KQUtils.h"

namespace {

struct KindInfo {
  const char* picture;
  int score;
};
// Indexed by _Inset::Kind, so the order must match the enum.
constexpr KindInfo kKinds[] = {{"games/butterfly", -1}, {"games/bug_1", 1}, {"games/bug_2", 1}};

}  // namespace

InsetGame::InsetGame(int butterflyLimit, int bugLimit, int neededScore)
    : butterflyLimit_(butterflyLimit), bugLimit_(bugLimit), neededScore_(neededScore) {
  // With at most one creature per hole, nine places are enough and the vector does not have to
  // grow.
  active_.reserve(HOLE_COUNT);
}

void InsetGame::setHole(int index, const engine::Rect& rectangle) {
  if (index >= 0 && index < HOLE_COUNT) holes_[index] = rectangle;
}

bool InsetGame::isHoleTaken(int hole) const {
  return std::any_of(active_.begin(), active_.end(), [hole](const _Inset& inset) { return inset.hole == hole; });
}

const _Inset* InsetGame::generateNextInset() {
  int freeHoles[HOLE_COUNT];
  int freeCount = 0;
  for (int hole = 0; hole < HOLE_COUNT; ++hole) {
    if (!isHoleTaken(hole)) freeHoles[freeCount++] = hole;
  }
  if (freeCount == 0) return nullptr;
  const int hole = freeHoles[KQUtils::randomInt(freeCount)];

  int kinds[3];
  int kindCount = 0;
  if (butterfliesMade_ < butterflyLimit_) kinds[kindCount++] = _Inset::BUTTERFLY;
  if (bugsMade_ < bugLimit_) {
    kinds[kindCount++] = _Inset::FIRST_BUG;
    // Both bugs share one limit but are separate entries, so bugs fill two of the three places in
    // the draw.
    kinds[kindCount++] = _Inset::SECOND_BUG;
  }
  if (kindCount == 0) return nullptr;
  const int kind = kinds[KQUtils::randomInt(kindCount)];

  _Inset inset;
  inset.kind = kind;
  inset.picture = kKinds[kind].picture;
  inset.score = kKinds[kind].score;
  inset.rectangle = holes_[hole];
  inset.hole = hole;
  // made_ only grows, so a tag is not used twice and an old one finds nothing.
  inset.tag = made_;
  if (kind == _Inset::BUTTERFLY) ++butterfliesMade_;
  else ++bugsMade_;
  active_.push_back(inset);
  ++made_;
  return &active_.back();
}

const _Inset* InsetGame::getInsetByTag(int tag) const {
  auto it = std::find_if(active_.begin(), active_.end(), [tag](const _Inset& inset) { return inset.tag == tag; });
  return it == active_.end() ? nullptr : &*it;
}

void InsetGame::removeUnAnimatingInsetByTag(int tag) {
  auto it = std::find_if(active_.begin(), active_.end(), [tag](const _Inset& inset) { return inset.tag == tag; });
  if (it != active_.end()) active_.erase(it);
}

bool InsetGame::isGameOver() const {
  // Making the last creature is not enough: with limits of 30 and 50, all 80 must also have left
  // the board.
  return (made_ >= butterflyLimit_ + bugLimit_ && active_.empty()) || score_ >= neededScore_;
}
