// InsetGame: the rules of the bug-catching game, apart from any node: nine
// holes, the bugs and butterflies that come out of them, the score and the
// end of the game. Game003 draws and animates the creatures it hands out and
// tells it which were tapped and which have sunk back. Engine thread only.
#pragma once

#include <vector>

#include "engine/math/Geometry.h"

// One creature on the board.
struct _Inset {
  enum Kind { BUTTERFLY = 0, FIRST_BUG = 1, SECOND_BUG = 2 };

  int kind = BUTTERFLY;
  // Base name of its picture ("games/butterfly", "games/bug_1", "games/bug_2").
  const char* picture = "";
  int score = 0;  // -1 for the butterfly, +1 for either bug
  engine::Rect rectangle;  // its hole's rectangle
  int hole = 0;            // 0..8
  int tag = 0;             // sequence number, 0 for the first creature made
};

class InsetGame {
 public:
  static constexpr int HOLE_COUNT = 9;

  InsetGame(int butterflyLimit, int bugLimit, int neededScore);
  virtual ~InsetGame() = default;

  void setHole(int index, const engine::Rect& rectangle);
  const engine::Rect& getHole(int index) const { return holes_[index]; }

  // Makes a creature in a free hole, of a kind still on offer, both drawn
  // with KQUtils::randomInt, and puts it on the board; null when every hole
  // is taken or every creature has been made. The record stays valid until
  // the board changes.
  const _Inset* generateNextInset();
  // The creature on the board with that tag, or null.
  const _Inset* getInsetByTag(int tag) const;
  // Takes the creature off the board; nothing when it is not there.
  void removeUnAnimatingInsetByTag(int tag);
  void updateGameScoreWithFlapedInset(const _Inset& inset) { score_ += inset.score; }
  // Every creature has come and gone, or the needed score is reached.
  bool isGameOver() const;

  int getScore() const { return score_; }
  int getNeededScore() const { return neededScore_; }
  int getMade() const { return made_; }
  int getButterfliesMade() const { return butterfliesMade_; }
  int getBugsMade() const { return bugsMade_; }
  const std::vector<_Inset>& getActive() const { return active_; }

 private:
  bool isHoleTaken(int hole) const;

  engine::Rect holes_[HOLE_COUNT];
  int score_ = 0;
  int butterflyLimit_;
  int bugLimit_;
  int butterfliesMade_ = 0;
  int bugsMade_ = 0;
  int neededScore_;
  int made_ = 0;
  std::vector<_Inset> active_;  // in order of making; at most one per hole
};
