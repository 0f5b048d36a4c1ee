// The bug-catching game's rules on their own: whole games played from a
// seeded generator, the free holes, the creature limits and the end rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <set>

#include "scenes/games/InsetGame.h"

namespace {

// With the bugs below this makes 80 creatures, after which a game generates no more.
constexpr int kButterflies = 30;
constexpr int kBugs = 50;

// How a simulated player treats a creature before it sinks back.
enum class Player { TapsBugs, TapsNothing, TapsButterflies, TapsEverything };

// `over` stays false if play() uses up its 1000 rounds without the game ending, which the caller
// checks.
struct Outcome {
  bool over = false;
  int score = 0;
  int made = 0;
  int sunk = 0;  // creatures that had sunk back when the game ended
};

// A game on a board whose creatures sink back in the order they came, up to
// `onBoard` of them at a time, with the end tested on each sink-back as the
// game does.
Outcome play(unsigned seed, int needed, Player player, int onBoard = 3) {
  // Seeding comes before the game is built, so whatever it draws comes from this seed.
  std::srand(seed);
  InsetGame game(kButterflies, kBugs, needed);
  for (int i = 0; i < InsetGame::HOLE_COUNT; ++i) game.setHole(i, engine::Rect(100.0f * i, 0, 80, 80));
  std::deque<int> rising;
  Outcome outcome;
  for (int round = 0; round < 1000 && !outcome.over; ++round) {
    // Null means a full board or no creatures left to make; such a round can still sink one back.
    if (const _Inset* inset = game.generateNextInset()) {
      const bool bug = inset->kind != _Inset::BUTTERFLY;
      const bool taps = player == Player::TapsEverything || (player == Player::TapsBugs && bug) ||
                        (player == Player::TapsButterflies && !bug);
      // The tap is scored on arrival, yet the creature keeps its hole until its turn to sink.
      if (taps) game.updateGameScoreWithFlapedInset(*inset);
      rising.push_back(inset->tag);
    }
    // The second condition drains the board at the end. With three on board, rounds 3 to 80 sink
    // 78 creatures; no new one comes after that, so the last two would stay below `onBoard` and
    // the game would never end.
    if (static_cast<int>(rising.size()) >= onBoard || (!rising.empty() && game.getMade() == kButterflies + kBugs)) {
      game.removeUnAnimatingInsetByTag(rising.front());
      rising.pop_front();
      ++outcome.sunk;
      // The end is asked for after the removal, because a loss needs the board to be empty.
      outcome.over = game.isGameOver();
    }
  }
  outcome.score = game.getScore();
  outcome.made = game.getMade();
  return outcome;
}

TEST(InsetGameTest, WholeGamesFromASeededGenerator) {
  struct Case {
    Player player;
    int needed;
    bool won;
  };
  const Case cases[] = {
      {Player::TapsBugs, 20, true},        {Player::TapsBugs, 40, true},
      {Player::TapsNothing, 20, false},    {Player::TapsButterflies, 20, false},
      {Player::TapsEverything, 40, false},  // 50 bugs less 30 butterflies: 20 at most
  };
  for (unsigned seed : {1u, 7u, 2026u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", player " << static_cast<int>(c.player) << ", needed "
                                      << c.needed);
      const Outcome outcome = play(seed, c.needed, c.player);
      ASSERT_TRUE(outcome.over) << "every game ends";
      EXPECT_EQ(outcome.score >= c.needed, c.won);
      if (c.won) {
        // A round makes at most one creature and, from the third round on, sinks one. A bug that
        // lifts the score from 19 to 20 is therefore followed by the end test in the same round,
        // before another can score.
        EXPECT_EQ(outcome.score, c.needed) << "a win is seen at the first sink-back after the target";
        EXPECT_LT(outcome.made, kButterflies + kBugs);
      } else {
        EXPECT_EQ(outcome.made, kButterflies + kBugs) << "a loss comes once every creature has come and gone";
        EXPECT_EQ(outcome.sunk, kButterflies + kBugs);
      }
    }
  }
  EXPECT_EQ(play(3, 40, Player::TapsButterflies).score, -kButterflies) << "the score goes below 0";
}

TEST(InsetGameTest, TheSameSeedReplaysTheSameCreatures) {
  auto sequence = [](unsigned seed) {
    std::srand(seed);
    InsetGame game(kButterflies, kBugs, 40);
    std::vector<std::pair<int, int>> made;  // (hole, kind)
    // Each creature is removed at once, so the board never fills and the loop stops when both
    // limits are used up.
    while (const _Inset* inset = game.generateNextInset()) {
      made.emplace_back(inset->hole, inset->kind);
      game.removeUnAnimatingInsetByTag(inset->tag);
    }
    return made;
  };
  EXPECT_EQ(sequence(11), sequence(11));
  EXPECT_NE(sequence(11), sequence(12));
}

TEST(InsetGameTest, CreaturesTakeFreeHolesOnlyAndNoneComesOnAFullBoard) {
  std::srand(5);
  InsetGame game(kButterflies, kBugs, 20);
  // The rectangles all differ, so comparing one with getHole() below shows that the creature got
  // the place of its own hole.
  for (int i = 0; i < InsetGame::HOLE_COUNT; ++i) game.setHole(i, engine::Rect(10.0f * i, 20, 5, 5));
  std::set<int> holes;
  for (int i = 0; i < InsetGame::HOLE_COUNT; ++i) {
    const _Inset* inset = game.generateNextInset();
    ASSERT_NE(inset, nullptr);
    EXPECT_EQ(inset->tag, i) << "tags count the creatures made";
    EXPECT_EQ(inset->rectangle, game.getHole(inset->hole));
    holes.insert(inset->hole);
  }
  // The set drops duplicates, so nine entries from nine creatures mean nine different holes.
  EXPECT_EQ(holes.size(), 9u) << "no hole holds two creatures";
  EXPECT_EQ(game.generateNextInset(), nullptr) << "a full board makes nothing";
  EXPECT_EQ(game.getMade(), 9);

  // Nothing has been removed yet, so entry 4 is the creature with tag 4. Its hole is noted before
  // the removal takes the entry away.
  const int freed = game.getActive()[4].hole;
  game.removeUnAnimatingInsetByTag(4);
  game.removeUnAnimatingInsetByTag(4);  // gone already: nothing happens
  EXPECT_EQ(game.getInsetByTag(4), nullptr);
  // Removing the same tag twice must cost one entry, not two: 9 - 1 = 8.
  EXPECT_EQ(game.getActive().size(), 8u);
  const _Inset* next = game.generateNextInset();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->hole, freed) << "the only free hole";
  // The refused call on the full board used up no tag, so the tenth creature gets 9.
  EXPECT_EQ(next->tag, 9);
  ASSERT_NE(game.getInsetByTag(9), nullptr);
  EXPECT_EQ(game.getInsetByTag(9)->hole, freed);
}

TEST(InsetGameTest, KindsRunOutAtTheirLimits) {
  std::srand(9);
  InsetGame game(kButterflies, kBugs, 40);
  bool onlyBugsSeen = false, onlyButterfliesSeen = false;
  while (const _Inset* inset = game.generateNextInset()) {
    const bool butterfly = inset->kind == _Inset::BUTTERFLY;
    EXPECT_STREQ(inset->picture, butterfly ? "games/butterfly" : inset->kind == 1 ? "games/bug_1" : "games/bug_2");
    EXPECT_EQ(inset->score, butterfly ? -1 : 1);
    // Counted already: a butterfly beyond 30 or a bug beyond 50 shows here.
    EXPECT_LE(game.getButterfliesMade(), kButterflies);
    EXPECT_LE(game.getBugsMade(), kBugs);
    // The counts already include this creature. The 80th alone sets one of the flags: if it is a
    // bug, all 30 butterflies were made before it, and the reverse holds for a butterfly.
    onlyBugsSeen |= !butterfly && game.getButterfliesMade() == kButterflies;
    onlyButterfliesSeen |= butterfly && game.getBugsMade() == kBugs;
    game.removeUnAnimatingInsetByTag(inset->tag);
  }
  EXPECT_TRUE(onlyBugsSeen || onlyButterfliesSeen) << "one kind ran out first and the other went on";
  EXPECT_EQ(game.getButterfliesMade(), kButterflies);
  EXPECT_EQ(game.getBugsMade(), kBugs);
  EXPECT_EQ(game.getMade(), 80) << "after 80 creatures none comes, holes free or not";
  // Nothing was tapped, so the score is 0 and the end comes from the spent limits and the empty
  // board.
  EXPECT_TRUE(game.isGameOver());
}

TEST(InsetGameTest, TheEndWaitsForTheLastCreatureOrTheTarget) {
  // One bug and one butterfly can give 1 point at most, so a target of 2 is out of reach and the
  // order of the kinds does not matter.
  InsetGame game(1, 1, 2);
  const _Inset* first = game.generateNextInset();
  ASSERT_NE(first, nullptr);
  game.updateGameScoreWithFlapedInset(*first);
  // The tag is copied before the next creature is made, so the later removal does not depend on
  // the pointer.
  const int firstTag = first->tag;
  ASSERT_NE(game.generateNextInset(), nullptr);
  EXPECT_EQ(game.getMade(), 2);
  EXPECT_FALSE(game.isGameOver()) << "every creature made, one still on the board";
  game.removeUnAnimatingInsetByTag(firstTag);
  EXPECT_FALSE(game.isGameOver());
  game.removeUnAnimatingInsetByTag(1);
  EXPECT_TRUE(game.isGameOver());
  EXPECT_LT(game.getScore(), game.getNeededScore()) << "a loss";

  InsetGame target(30, 50, 1);
  std::srand(4);
  // Butterflies are removed untapped and leave the score at 0. The first bug brings it to the
  // target of 1 and stays on the board, so the end cannot come from an empty one.
  while (const _Inset* inset = target.generateNextInset()) {
    if (inset->score > 0) {
      target.updateGameScoreWithFlapedInset(*inset);
      break;
    }
    target.removeUnAnimatingInsetByTag(inset->tag);
  }
  EXPECT_TRUE(target.isGameOver()) << "the needed score ends the game while creatures remain";
}

}  // namespace
