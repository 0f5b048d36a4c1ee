// The box game played through the desktop host: the two explanations, the
// countdown while the items show, boxes opened by taps, each level to a win
// by score and to a loss by a bug, with one report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameTest.h"
#include "engine/text/TextLabel.h"
#include "scenes/games/Game002.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/KQSprite.h"

namespace {

// Items and boxes share the numbers 1 to ITEM_COUNT, box n covering item n. The helpers find items
// by the role in their tags, and the tests then tap the box of the same number, so they do not
// depend on where a seed puts things.
class Game002Test : public MiniGameTest {
 protected:
  // Opens the game on duty day `day`, closes both explanations and waits
  // until the boxes can be opened.
  Game002* play(int day, unsigned seed) {
    Game002* game = openOnDay<Game002>(SCENE_GAME002, day, seed);
    if (!game) return nullptr;
    EXPECT_TRUE(closeExplanation(game));
    driver->seconds(0.8f);
    EXPECT_TRUE(closeExplanation(game));
    // One second for the second explanation to fold away, then 5.1 for the countdown and the
    // closing of the boxes. The same 6.1 seconds pass in steps of 1.1, 1, 2 and 2 in the first
    // test, where a tap after 4.1 is still ignored.
    driver->seconds(1.0f + 5.1f);
    return game;
  }
  // The items of a role (by tag), in board order.
  static std::vector<int> itemsTagged(Game002* game, int tag) {
    std::vector<int> found;
    for (int n = 1; n <= Game002::ITEM_COUNT; ++n) {
      if (game->getItem(n)->getTag() == tag) found.push_back(n);
    }
    return found;
  }
  static std::vector<int> plainItems(Game002* game) {
    std::vector<int> found;
    for (int n = 1; n <= Game002::ITEM_COUNT; ++n) {
      const int tag = game->getItem(n)->getTag();
      // Plain is whatever is left over: neither crown, gem nor bug. Opening one scores nothing but
      // counts as a click.
      if (tag != Game002::CROWN_TAG && tag != Game002::GEM_TAG && tag != Game002::BUG_TAG) found.push_back(n);
    }
    return found;
  }
  void openBox(Game002* game, int n) {
    tapNode(game->getBox(n));
    driver->frames(2);
  }
  static std::string scoreShown(Game002* game) {
    return game->getScoreLabel() ? game->getScoreLabel()->getString() : std::string();
  }
  static bool everythingRevealed(Game002* game) {
    for (int n = 1; n <= Game002::ITEM_COUNT; ++n) {
      KQSprite* item = game->getItem(n);
      KQSprite* box = game->getBox(n);
      // One item still hidden or faded, or one box still visible or clickable, is enough to fail.
      if (!item->isVisible() || item->getOpacity() != 255 || box->isVisible() || box->clickAble) return false;
    }
    return true;
  }
  static int dutyState() { return DailyBonus::gameState(Game002::DUTY); }
};

TEST_F(Game002Test, TheItemsShowThenTheBoxesCloseOverThem) {
  Game002* game = openOnDay<Game002>(SCENE_GAME002, 2, 5);
  ASSERT_NE(game, nullptr);
  // Two digits until a box is opened; after that the label is written with three.
  EXPECT_EQ(scoreShown(game), "Score : 00");
  EXPECT_FALSE(game->getProgressBar()->isVisible());
  EXPECT_TRUE(played("course_game002"));
  EXPECT_EQ(driver->sounds()->musicFile(), "sound/background7.mp3");
  ASSERT_TRUE(closeExplanation(game));
  driver->seconds(0.8f);
  EXPECT_TRUE(played("course_game002_2"));
  ASSERT_TRUE(closeExplanation(game));
  driver->seconds(1.1f);
  // Play has begun: 4 crowns, 10 gems and 7 bugs among the 36.
  EXPECT_EQ(itemsTagged(game, Game002::CROWN_TAG).size(), 4u);
  EXPECT_EQ(itemsTagged(game, Game002::GEM_TAG).size(), 10u);
  EXPECT_EQ(itemsTagged(game, Game002::BUG_TAG).size(), 7u);
  // The rest of the 36: 36 - 4 - 10 - 7 = 15.
  EXPECT_EQ(plainItems(game).size(), 15u);
  const int crown = itemsTagged(game, Game002::CROWN_TAG).front();
  const engine::Vec2 at = worldCentre(game->getItem(crown));
  // The colour is taken while the crown still lies open, to be compared once the box has covered
  // it and again once the box is opened.
  const uint32_t shown = colourAt(at);
  EXPECT_EQ(game->getItem(crown)->getSpriteFileName(), "games/imperialCrown2.png");
  ASSERT_NE(game->getCountdown(), nullptr);
  EXPECT_EQ(game->getCountdown()->getSpriteFileName(), "games/3.png");
  driver->seconds(1.0f);
  EXPECT_EQ(game->getCountdown()->getSpriteFileName(), "games/2.png");
  // A box tapped while it is still closing does nothing.
  driver->seconds(2.0f);
  openBox(game, crown);
  EXPECT_EQ(clickCount, 0);
  EXPECT_TRUE(game->getBox(crown)->isVisible());
  driver->seconds(2.0f);
  EXPECT_EQ(game->getCountdown()->getSpriteFileName(), "games/0.png");
  EXPECT_NE(colourAt(at), shown) << "a box covers the crown";
  openBox(game, crown);
  EXPECT_EQ(colourAt(at), shown) << "the opened box shows the crown";
  EXPECT_EQ(totalScore, 3);
  EXPECT_EQ(clickCount, 1);
}

// Every level to a win: crowns first, then gems, until the target.
TEST_F(Game002Test, EachLevelIsWonByReachingItsTarget) {
  // A crown is worth 3 and a gem 1, so each row adds up to its target: 3 + 2 = 5, 9 + 1 = 10 and
  // 12 + 3 = 15.
  const struct {
    int day, crowns, gems, target;
  } levels[] = {{1, 1, 2, 5}, {2, 3, 1, 10}, {3, 4, 3, 15}};
  for (const auto& level : levels) {
    SCOPED_TRACE(level.day);
    // The report count runs on over the three games, so each round compares with the number it
    // started from.
    const int reportsBefore = reports();
    Game002* game = play(level.day, 30 + level.day);
    ASSERT_NE(game, nullptr);
    const std::vector<int> crowns = itemsTagged(game, Game002::CROWN_TAG);
    const std::vector<int> gems = itemsTagged(game, Game002::GEM_TAG);
    ASSERT_GE(static_cast<int>(crowns.size()), level.crowns);
    for (int i = 0; i < level.crowns; ++i) openBox(game, crowns[i]);
    // Leaves out the last gem, so the score stops one short. On day 2, with one gem in all, the
    // loop opens none and the score is 9 of 10.
    for (int i = 0; i + 1 < level.gems; ++i) openBox(game, gems[i]);
    EXPECT_EQ(reports(), reportsBefore) << "one point short";
    // The bar grows with the score as a share of its full width: on day 1 it is at 4/5 after 4
    // points.
    EXPECT_FLOAT_EQ(game->getProgressBar()->getScaleX(),
                    game->getProgressBar()->getSavedScaleX() * (level.target - 1) / level.target);
    openBox(game, gems[level.gems - 1]);
    EXPECT_EQ(totalScore, level.target);
    EXPECT_EQ(clickCount, level.crowns + level.gems);
    EXPECT_FLOAT_EQ(progressScale, 1);
    EXPECT_FLOAT_EQ(game->getProgressBar()->getScaleX(), game->getProgressBar()->getSavedScaleX());
    // The score is padded to three digits: 005, 010 and 015.
    EXPECT_EQ(scoreShown(game), "Score : " + std::string(level.target < 10 ? "00" : "0") + std::to_string(level.target));
    EXPECT_TRUE(played("game002right"));
    EXPECT_TRUE(everythingRevealed(game));
    EXPECT_EQ(reports(), reportsBefore + 1);
    EXPECT_EQ(dutyState(), DailyBonus::STATE_WON);
    ASSERT_NE(resultOn(game), nullptr);
    EXPECT_TRUE(resultOn(game)->isWon());
  }
}

// Every level to a loss: a plain item and a gem, then a bug.
TEST_F(Game002Test, EachLevelIsLostByABug) {
  for (int day = 1; day <= 3; ++day) {
    SCOPED_TRACE(day);
    const int reportsBefore = reports();
    Game002* game = play(day, 40 + day);
    ASSERT_NE(game, nullptr);
    const int plain = plainItems(game).front();
    openBox(game, plain);
    EXPECT_EQ(totalScore, 0);
    EXPECT_EQ(scoreShown(game), "Score : 000") << "three digits from the first box on";
    EXPECT_FALSE(game->getProgressBar()->isVisible());
    const int gem = itemsTagged(game, Game002::GEM_TAG).front();
    openBox(game, gem);
    openBox(game, gem);  // an opened box is gone: the gem counts once
    EXPECT_EQ(totalScore, 1);
    // The plain item and the gem make two; the second tap on the gem's place adds nothing.
    EXPECT_EQ(clickCount, 2);
    EXPECT_TRUE(game->getProgressBar()->isVisible());
    openBox(game, itemsTagged(game, Game002::BUG_TAG).front());
    EXPECT_TRUE(played("game002wrong"));
    EXPECT_TRUE(everythingRevealed(game));
    EXPECT_EQ(reports(), reportsBefore + 1);
    EXPECT_EQ(dutyState(), DailyBonus::STATE_LOST);
    ASSERT_NE(resultOn(game), nullptr);
    EXPECT_FALSE(resultOn(game)->isWon());
  }
}

TEST_F(Game002Test, ABugAsTheFirstBoxLosesAfterAWonGame) {
  Game002* game = play(1, 7);
  ASSERT_NE(game, nullptr);
  openBox(game, itemsTagged(game, Game002::CROWN_TAG).front());
  // With the crown's 3 points, two gems reach the level 1 target of 5.
  for (int gem : {0, 1}) openBox(game, itemsTagged(game, Game002::GEM_TAG)[static_cast<size_t>(gem)]);
  ASSERT_EQ(dutyState(), DailyBonus::STATE_WON);
  game = play(1, 8);
  ASSERT_NE(game, nullptr);
  // The won game left these globals at 5 and 1, so the new game has to clear them before its first
  // box.
  EXPECT_EQ(totalScore, 0);
  EXPECT_EQ(progressScale, 0);
  openBox(game, itemsTagged(game, Game002::BUG_TAG).front());
  EXPECT_EQ(dutyState(), DailyBonus::STATE_LOST);
  EXPECT_FALSE(resultOn(game)->isWon());
}

TEST_F(Game002Test, LeavingMidGameReportsNothing) {
  Game002* game = play(2, 9);
  ASSERT_NE(game, nullptr);
  openBox(game, itemsTagged(game, Game002::GEM_TAG).front());
  // A weak reference does not keep the game alive, so it expires only if leaving has let go of
  // everything that held it.
  engine::WeakRef<Game002> alive(game);
  driver->tap({20, 1000});
  EXPECT_TRUE(reachStreet());
  driver->frames(2);
  EXPECT_TRUE(alive.expired());
  EXPECT_EQ(reports(), 0);
  EXPECT_EQ(dutyState(), DailyBonus::STATE_OPEN);
}

TEST_F(Game002Test, TheSameSeedHidesTheSameItems) {
  auto deal = [&](unsigned seed) {
    Game002* game = play(3, seed);
    std::string board;
    // The tags in board order spell out the deal, so two equal strings mean the same role under
    // each box.
    for (int n = 1; game && n <= Game002::ITEM_COUNT; ++n) board += std::to_string(game->getItem(n)->getTag()) + " ";
    return board;
  };
  const std::string first = deal(61);
  EXPECT_EQ(deal(61), first);
  EXPECT_NE(deal(62), first);
}

}  // namespace
