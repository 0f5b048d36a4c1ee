// The falling-things game played headless as a player plays it: the
// explanation and the hint arrows, the pillow held and steered under what
// falls, each level to a win and to a loss with exactly one report, catches
// after the end ignored, and leaving in the middle of a drag.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/files/UserDefaults.h"
#include "engine/text/TextLabel.h"
#include "scenes/common/GameState.h"
#include "scenes/games/Game004.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "MiniGameTest.h"

namespace {

struct Falling {
  KQSprite* sprite;
  int kind;
  engine::Vec2 at;  // world position
};

class Game004Test : public MiniGameTest {
 protected:
  Game004* openOnDay(int day, unsigned seed) { return MiniGameTest::openOnDay<Game004>(SCENE_GAME004, day, seed); }
  KQSprite* pillow(Game004* game) { return game->getLayout()->getSubSpriteByKey("pillow"); }
  engine::Node* node(Game004* game, const char* key) { return game->getLayout()->getSubNodeByKey(key); }

  // Closes the explanation and puts a finger on the pillow, held from then
  // on; its first step starts the game a second later.
  void startPlay(Game004* game) {
    ASSERT_TRUE(closeExplanation(game));
    driver->seconds(0.8f);  // the dialog has gone
    finger_ = worldCentre(pillow(game));
    driver->touchDown(finger_);
    driver->frames(1);
    steerTo(finger_.x + 30);
    driver->seconds(1);
  }
  // The held finger moves the pillow so that its middle is at x.
  void steerTo(float x) {
    if (x == finger_.x) return;
    finger_.x = x;
    driver->touchMove(finger_);
  }

  // What is falling and not caught, lowest first.
  std::vector<Falling> falling(Game004* game) {
    std::vector<Falling> out;
    for (const auto& child : game->getLayout()->getChildren()) {
      auto* sprite = dynamic_cast<KQSprite*>(child.get());
      const int kind = sprite ? Game004::kindOfPicture(sprite->getSpriteFileName()) : -1;
      if (kind < 0 || sprite->getScale() <= 0 || sprite->numberOfRunningActions() == 0) continue;
      out.push_back({sprite, kind, sprite->getParent()->convertToWorldSpace(sprite->getPosition())});
    }
    std::sort(out.begin(), out.end(), [](const Falling& a, const Falling& b) { return a.at.y < b.at.y; });
    return out;
  }

  using Wanted = std::function<bool(int kind, int score)>;
  // Steers the held pillow under the lowest wanted thing and away from an
  // unwanted one about to land, frame by frame, until `done` (by default:
  // the game has ended), for at most 60 s.
  void play(Game004* game, const Wanted& wanted, const std::function<bool()>& done = {}) {
    const float catchBottom = pillow(game)->getContentRectInWorld().minY();
    for (int frame = 0; frame < 60 * 60 && !(done ? done() : game->isEnded()); ++frame) {
      std::vector<Falling> things = falling(game);
      things.erase(std::remove_if(things.begin(), things.end(), [&](const Falling& f) { return f.at.y < catchBottom; }),
                   things.end());
      if (!things.empty()) {
        const Falling& next = things.front();
        if (wanted(next.kind, game->getScore())) {
          steerTo(next.at.x);
        } else {
          // Out of its way: under the next wanted thing elsewhere, or the farthest place.
          float x = next.at.x < 384 ? 650 : 120;
          for (const Falling& later : things) {
            if (later.at.x != next.at.x && wanted(later.kind, game->getScore())) {
              x = later.at.x;
              break;
            }
          }
          if (std::abs(finger_.x - next.at.x) < 150) steerTo(x);
        }
      }
      driver->frames(1);
    }
  }
  // Things caught so far: they stay where they were caught, shrunk.
  int caught(Game004* game) {
    int n = 0;
    for (const auto& child : game->getLayout()->getChildren()) {
      auto* sprite = dynamic_cast<KQSprite*>(child.get());
      n += sprite && Game004::kindOfPicture(sprite->getSpriteFileName()) >= 0 && sprite->getScale() < 1;
    }
    return n;
  }
  int made(Game004* game) { return game->getMade(0) + game->getMade(1) + game->getMade(2); }
  std::string timeShown(Game004* game) {
    engine::TextLabel* label = game->getLayout()->getSubLabelByKey("label");
    return label ? label->getString() : "";
  }

  engine::Vec2 finger_;
};

bool good(int kind) { return kind != Game004::BUG; }

TEST_F(Game004Test, EveryLevelPlaysToAWinAndToALossAndReportsOnce) {
  int caughtAfterTheEnd = 0;
  for (int day = 1; day <= 3; ++day) {
    const int needed = Game004::neededScoreOfDay(day);
    for (bool win : {true, false}) {
      SCOPED_TRACE(testing::Message() << "day " << day << (win ? ", win" : ", loss"));
      const int reportsBefore = reports();
      engine::WeakRef<Game004> game = openOnDay(day, 40 + day);
      ASSERT_TRUE(game);
      startPlay(game.get());
      ASSERT_FALSE(game->isWaitingForFirstMove());
      EXPECT_EQ(game->getNeededScore(), needed);
      // A loss: every bug, and crowns and gems only while they leave the score short of the target.
      play(game.get(), [&](int kind, int score) {
        return win ? good(kind) : !good(kind) || score + Game004::SCORES[kind] < needed;
      });
      ASSERT_TRUE(game->isEnded());
      ASSERT_EQ(reports(), reportsBefore + 1);
      EXPECT_EQ(engine::UserDefaults::shared().getInt("gameBool4", -1), win ? 1 : 0);
      DailyBonus* result = resultOn(game.get());
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->isWon(), win);
      KQSprite* bar = game->getLayout()->getSubSpriteByKey("timeFront");
      if (win) {
        EXPECT_TRUE(driver->logged("MiniGame: game 4 ends: won"));
        EXPECT_GE(game->getScore(), needed);
        EXPECT_EQ(bar->getScaleX(), 1);
        EXPECT_LT(made(game.get()), 50) << "the target ends the game before everything has fallen";
      } else {
        EXPECT_TRUE(driver->logged("MiniGame: game 4 ends: lost"));
        EXPECT_LT(game->getScore(), needed);
        EXPECT_LT(bar->getScaleX(), 1);
        EXPECT_EQ(game->getMade(Game004::CROWN), 5);
        EXPECT_EQ(game->getMade(Game004::GEM), 35);
        EXPECT_EQ(game->getMade(Game004::BUG), 10);
      }
      // The finger still holds the pillow behind the result: whatever falls
      // on it now counts for nothing and nothing new falls; after a win the
      // time stands too (after a loss it runs on to 00 behind the dialog).
      const int score = game->getScore();
      const int madeAtEnd = made(game.get());
      const std::string time = timeShown(game.get());
      const int caughtAtEnd = caught(game.get());
      play(game.get(), [](int, int) { return true; }, [&] { return falling(game.get()).empty(); });
      caughtAfterTheEnd += caught(game.get()) - caughtAtEnd;
      driver->touchUp(finger_);
      driver->seconds(2.5f);
      EXPECT_EQ(game->getScore(), score);
      EXPECT_EQ(made(game.get()), madeAtEnd);
      if (win) {
        EXPECT_EQ(timeShown(game.get()), time);
      }
      EXPECT_EQ(reports(), reportsBefore + 1);
    }
  }
  EXPECT_GT(caughtAfterTheEnd, 0) << "the pillow caught something after a result";
  ASSERT_TRUE(closeResult(engine::Director::shared().getRunningScene()->getChildren()[0].get()));
  EXPECT_TRUE(reachStreet()) << "the last result dialog leads to the street";
}

TEST_F(Game004Test, TheExplanationThenArrowsUntilThePillowFirstMoves) {
  Game004* game = openOnDay(1, 3);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(driver->sounds()->musicFile(), "sound/background7.mp3");
  EXPECT_TRUE(played("course_game004"));
  KQSprite* cushion = pillow(game);
  ASSERT_NE(cushion, nullptr);
  EXPECT_EQ(cushion->getPosition(), engine::Vec2(384, 35));
  EXPECT_EQ(game->getLayout()->getSubSpriteByKey("timeFront")->getScaleX(), 0) << "the score bar starts empty";
  // The dialog keeps the pillow where it is.
  const engine::Vec2 start = worldCentre(cushion);
  driver->seconds(0.5f);
  driver->drag(start, start + engine::Vec2(200, 0), 4);
  EXPECT_EQ(cushion->getPositionX(), 384);
  EXPECT_TRUE(game->isWaitingForFirstMove());

  ASSERT_TRUE(closeExplanation(game));
  EXPECT_TRUE(played("button"));
  driver->seconds(0.8f);
  const float halfPillow = cushion->getContentSize().width / 2;
  struct Hint {
    const char* key;
    engine::Vec2 at;  // where its swing starts
  };
  for (const Hint& hint : {Hint{"leftButton", {384 - halfPillow, 35}}, Hint{"rightButton", {384 + halfPillow, 35}},
                           Hint{"thisButton", {384, 35 + cushion->getContentSize().height}}}) {
    engine::Node* arrow = node(game, hint.key);
    EXPECT_TRUE(arrow->isVisible()) << hint.key;
    EXPECT_GT(arrow->numberOfRunningActions(), 0u) << hint.key << " swings";
    EXPECT_EQ(KQBase::convertToKQBase(arrow)->getSavedPosition(), hint.at) << hint.key;
    EXPECT_LE(arrow->getPosition().distance(hint.at), 20.01f) << hint.key;
  }
  engine::Node* down = node(game, "thisButton");
  const engine::Vec2 arrowAt = down->convertToWorldSpace({down->getContentSize().width / 2, down->getContentSize().height / 2});
  const uint32_t withArrow = colourAt(arrowAt);

  driver->touchDown(start);
  driver->frames(2);
  EXPECT_FALSE(down->isVisible()) << "touching the pillow hides the arrow above it";
  EXPECT_TRUE(node(game, "leftButton")->isVisible());
  EXPECT_NE(colourAt(arrowAt), withArrow) << "the arrow is no longer drawn";
  driver->touchMove(start + engine::Vec2(-100, 40));
  driver->frames(1);
  EXPECT_FALSE(game->isWaitingForFirstMove());
  EXPECT_FALSE(node(game, "leftButton")->isVisible());
  EXPECT_FALSE(node(game, "rightButton")->isVisible());
  EXPECT_FLOAT_EQ(cushion->getPositionX(), 284) << "it slides sideways only";
  EXPECT_FLOAT_EQ(cushion->getPositionY(), 35);
  driver->touchUp(start + engine::Vec2(-100, 40));

  driver->seconds(0.9f);
  EXPECT_EQ(made(game), 0);
  driver->seconds(0.2f);
  EXPECT_EQ(made(game), 1) << "things fall from a second after the first move";
  ASSERT_EQ(falling(game).size(), 1u);
  const engine::Vec2 first = falling(game).front().at;
  EXPECT_GT(first.y, 900) << "from the top";
  EXPECT_TRUE(first.x == 120 || first.x == 300 || first.x == 470 || first.x == 650) << "at a birth place, x " << first.x;
  driver->seconds(1);
  EXPECT_EQ(timeShown(game), "29");
  EXPECT_EQ(made(game), 2);
  EXPECT_FLOAT_EQ(game->getInterval(), 0.9f);
}

TEST_F(Game004Test, CatchesScoreByKindAndTheBarStaysEmptyAtOrBelowZero) {
  Game004* game = openOnDay(1, 12);
  ASSERT_NE(game, nullptr);
  startPlay(game);
  KQSprite* bar = game->getLayout()->getSubSpriteByKey("timeFront");
  ASSERT_NE(bar, nullptr);
  auto scoreIs = [game](int score) { return [game, score] { return game->getScore() == score; }; };
  auto only = [](int wantedKind) { return [wantedKind](int kind, int) { return kind == wantedKind; }; };

  play(game, only(Game004::BUG), scoreIs(-2));
  ASSERT_EQ(game->getScore(), -2) << "a bug at 0 costs 2";
  EXPECT_TRUE(played("game004wrong"));
  EXPECT_EQ(bar->getScaleX(), 0);
  play(game, only(Game004::GEM), scoreIs(0));
  ASSERT_EQ(game->getScore(), 0) << "two gems, counted once each";
  EXPECT_TRUE(played("game004right"));
  EXPECT_EQ(bar->getScaleX(), 0);
  play(game, only(Game004::CROWN), scoreIs(3));
  ASSERT_EQ(game->getScore(), 3);
  EXPECT_FLOAT_EQ(bar->getScaleX(), 3.0f / 20);
  EXPECT_FALSE(game->isEnded());
  for (const auto& child : game->getLayout()->getChildren()) {
    auto* sprite = dynamic_cast<KQSprite*>(child.get());
    if (sprite && Game004::kindOfPicture(sprite->getSpriteFileName()) >= 0 && sprite->getScale() == 0) {
      EXPECT_EQ(sprite->numberOfRunningActions(), 0u) << "a caught thing stays shrunk where it was caught";
    }
  }
}

TEST_F(Game004Test, ABackgroundTripMidDragThenLeavingMidFallReportsNothing) {
  g_flagDutySalonBool = true;
  g_flagFirstEnter = false;
  engine::WeakRef<Game004> game = openOnDay(3, 8);
  ASSERT_TRUE(game);
  startPlay(game.get());
  driver->seconds(2);
  steerTo(200);
  driver->frames(1);
  // The pillow holds the only touch it follows: a second finger on the back button is refused.
  driver->tap({30, 1000}, 1);
  driver->frames(2);
  EXPECT_FALSE(onStreet());
  // Away mid-drag: the touch is cancelled and the game waits; back, it goes on.
  driver->background();
  driver->frames(30);
  driver->foreground();
  const int madeBefore = made(game.get());
  driver->seconds(1.5f);
  EXPECT_GT(made(game.get()), madeBefore);
  EXPECT_FALSE(falling(game.get()).empty());
  driver->tap({30, 1000});
  EXPECT_TRUE(reachStreet());
  EXPECT_FALSE(game) << "the game and everything it scheduled are gone";
  EXPECT_FALSE(g_flagDutySalonBool);
  EXPECT_TRUE(g_flagFirstEnter);
  driver->seconds(4);
  EXPECT_EQ(reports(), 0);
}

}  // namespace
