// The bug-catching game played headless as a player plays it: the two
// explanations, bugs and butterflies tapped where they rise, each level to a
// win and to a loss with exactly one report, and leaving mid-game.
#include <algorithm>
#include <functional>

#include "engine/files/UserDefaults.h"
#include "engine/text/TextLabel.h"
#include "scenes/common/GameState.h"
#include "scenes/games/Game003.h"
#include "toolkit/KQUtils.h"
#include "MiniGameTest.h"

namespace {

// The helpers act through taps and elapsed frames and read the outcome from the game's model, so a
// test also covers the way from a touch to the score.
class Game003Test : public MiniGameTest {
 protected:
  // It hides the base's template of the same name, so the call inside must be qualified;
  // unqualified, it would find this non-template member instead.
  Game003* openOnDay(int day, unsigned seed) { return MiniGameTest::openOnDay<Game003>(SCENE_GAME003, day, seed); }
  // Closes both explanations; play starts 0.6 s after the second.
  void startPlay(Game003* game) {
    // ASSERT macros return on failure, so the helper has to be void, and a failure here leaves the
    // helper but not the test that called it.
    ASSERT_TRUE(closeExplanation(game));
    // The second explanation opens 0.6 s after the first closes; without the wait there would be
    // no dialog for the next call to close.
    driver->seconds(0.6f);
    ASSERT_TRUE(closeExplanation(game));
    driver->seconds(0.6f);
  }

  // The creature sprites on the board.
  static std::vector<KQSprite*> creatures(Game003* game) {
    // The pointers are borrowed from the layout's children. They are gathered afresh for each
    // frame, as a creature can leave the board while frames run.
    std::vector<KQSprite*> out;
    for (const auto& child : game->getLayout()->getChildren()) {
      auto* sprite = dynamic_cast<KQSprite*>(child.get());
      // The handler target tells creatures from other sprites such as the progress bar. A tapped
      // creature still counts until it has left the board.
      if (sprite && sprite->getHandlerTarget() == game) out.push_back(sprite);
    }
    return out;
  }
  // A creature that has risen most of the way out of its hole and can still be tapped.
  static bool risen(Game003* game, KQSprite* sprite) {
    // The sprite's tag is the key to its inset. The model gives null for a tag it has already
    // removed, so the result is tested before use.
    const _Inset* inset = game->getModel()->getInsetByTag(sprite->getTag());
    return inset && sprite->isEnabled() && sprite->getPositionY() >= inset->rectangle.midY();
  }

  using Policy = std::function<bool(const _Inset&, int score)>;
  // Taps the risen creatures the policy picks, frame by frame, until `done`
  // (by default: the game has ended), for at most 90 s.
  void play(Game003* game, const Policy& taps, const std::function<bool()>& done = {}) {
    // An empty std::function is false, which selects isEnded(). The condition is tested before
    // each frame, so play() returns at once if it already holds. Running out of the 5400 frames
    // raises no failure here; callers assert the state they need.
    for (int frame = 0; frame < 90 * 60 && !(done ? done() : game->isEnded()); ++frame) {
      for (KQSprite* sprite : creatures(game)) {
        if (!risen(game, sprite)) continue;
        const _Inset* inset = game->getModel()->getInsetByTag(sprite->getTag());
        if (!taps(*inset, game->getModel()->getScore())) continue;
        tapNode(sprite);
        // One tap a frame: the list was gathered before the tap, so the remaining creatures wait
        // for the next frame's fresh list.
        break;
      }
      driver->frames(1);
    }
  }
  // The label keyed "score_label" shows the remaining time, not the score: 60 at the start and 59
  // after one tick.
  static std::string timeShown(Game003* game) {
    engine::TextLabel* label = game->getLayout()->getSubLabelByKey("score_label");
    return label ? label->getString() : "";
  }
};

TEST_F(Game003Test, EveryLevelPlaysToAWinAndToALossAndReportsOnce) {
  for (int day = 1; day <= 3; ++day) {
    const int needed = Game003::neededScoreOfDay(day);
    for (bool win : {true, false}) {
      SCOPED_TRACE(testing::Message() << "day " << day << (win ? ", win" : ", loss"));
      // Six games run within this one test and the report count carries on, so each game is
      // measured against its own starting count.
      const int reportsBefore = reports();
      // The win and the loss of a day share a seed, 101 for day 1. The weak reference does not
      // keep the game alive.
      engine::WeakRef<Game003> game = openOnDay(day, 100 + day);
      ASSERT_TRUE(game);
      EXPECT_EQ(game->getModel()->getNeededScore(), needed);
      startPlay(game.get());
      // A loss: every bug until one point short of the target, then nothing.
      const Policy taps = [&](const _Inset& inset, int score) { return inset.score > 0 && (win || score < needed - 1); };
      // A win is played in two steps. The first stops once the target is reached, which leaves a
      // moment to see that the game still runs; the call after this block plays on to the end.
      if (win) {
        play(game.get(), taps, [&] { return game->getModel()->getScore() >= needed; });
        EXPECT_FALSE(game->isEnded()) << "the target ends the game only when the next creature sinks back";
      }
      play(game.get(), taps);
      ASSERT_TRUE(game->isEnded());
      ASSERT_EQ(reports(), reportsBefore + 1);
      const int score = game->getModel()->getScore();
      // The default of -1 tells a result that was never stored from a stored loss, which is 0.
      EXPECT_EQ(engine::UserDefaults::shared().getInt("gameBool3", -1), win ? 1 : 0) << "the duty is recorded";
      DailyBonus* result = resultOn(game.get());
      ASSERT_NE(result, nullptr) << "the result dialog is shown on the game";
      EXPECT_EQ(result->isWon(), win);
      EXPECT_TRUE(played(win ? "success" : "fail"));
      if (win) {
        // Bugs tapped between reaching the target and the next sink-back still count, so the score
        // may pass the target.
        EXPECT_GE(score, needed);
        EXPECT_LT(game->getModel()->getMade(), Game003::BUTTERFLY_LIMIT + Game003::BUG_LIMIT);
        EXPECT_TRUE(driver->logged("MiniGame: game 3 ends: won"));
      } else {
        // The policy takes no butterflies and stops one short, so the score is exact: 19 for a
        // target of 20.
        EXPECT_EQ(score, needed - 1);
        EXPECT_EQ(game->getModel()->getMade(), Game003::BUTTERFLY_LIMIT + Game003::BUG_LIMIT);
        EXPECT_TRUE(game->getModel()->getActive().empty());
        EXPECT_TRUE(driver->logged("MiniGame: game 3 ends: lost"));
      }
      // What is still on the board sinks back; nothing new comes, the time
      // stands still and no second report follows.
      const int made = game->getModel()->getMade();
      const std::string time = timeShown(game.get());
      driver->seconds(4);
      EXPECT_TRUE(creatures(game.get()).empty());
      EXPECT_EQ(game->getModel()->getMade(), made);
      EXPECT_EQ(timeShown(game.get()), time);
      EXPECT_EQ(reports(), reportsBefore + 1);
      EXPECT_EQ(resultOn(game.get()), result) << "one result dialog";
    }
  }
  // `game` went out of scope with the loop, so the node carrying the last dialog is reached as the
  // running scene's first child.
  ASSERT_TRUE(closeResult(engine::Director::shared().getRunningScene()->getChildren()[0].get()));
  EXPECT_TRUE(reachStreet()) << "the last result dialog leads to the street";
}

TEST_F(Game003Test, NothingMovesUntilBothExplanationsAreClosed) {
  Game003* game = openOnDay(1, 7);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(driver->sounds()->musicFile(), "sound/background7.mp3");
  EXPECT_TRUE(played("course_game003_1"));
  EXPECT_NE(explanationOn(game), nullptr);
  // Three seconds is twice the 1.5 s the first creature needs, so a timer that was not paused
  // would show in the count.
  driver->seconds(3);
  EXPECT_EQ(game->getModel()->getMade(), 0) << "the first explanation pauses the game";
  EXPECT_EQ(timeShown(game), "60");

  ASSERT_TRUE(closeExplanation(game));
  EXPECT_TRUE(played("button"));
  EXPECT_FALSE(played("course_game003_2"));
  driver->seconds(0.6f);
  EXPECT_TRUE(played("course_game003_2"));
  EXPECT_NE(explanationOn(game), nullptr) << "the second explanation follows 0.6 s later";
  driver->seconds(3);
  EXPECT_EQ(game->getModel()->getMade(), 0);

  ASSERT_TRUE(closeExplanation(game));
  driver->seconds(0.6f);
  EXPECT_EQ(explanationOn(game), nullptr);
  // This makes 1.4 s of play: past the first tick at 0.93 s, before the second at 1.86 s and
  // before the first creature at 1.5 s.
  driver->seconds(1.4f);
  EXPECT_EQ(game->getModel()->getMade(), 0);
  EXPECT_EQ(timeShown(game), "59") << "one tick of 0.93 s";
  driver->seconds(0.2f);
  EXPECT_EQ(game->getModel()->getMade(), 1) << "the first creature 1.5 s after play starts";
  EXPECT_EQ(creatures(game).size(), 1u);
  // Play has now run 3.5 s, just past the second creature at 1.5 + 1.9 = 3.4 s.
  driver->seconds(1.9f);
  EXPECT_EQ(game->getModel()->getMade(), 2) << "the next one 1.9 s later";
  EXPECT_FLOAT_EQ(game->getInterval(), 1.8f);
}

TEST_F(Game003Test, ABugGainsAPointOnceAndAButterflyLosesOne) {
  Game003* game = openOnDay(1, 21);
  ASSERT_NE(game, nullptr);
  startPlay(game);
  KQSprite* progress = game->getLayout()->getSubSpriteByKey("progress");
  ASSERT_NE(progress, nullptr);
  // The left edge is noted while the bar is untouched, to show later that scaling the bar does not
  // shift it.
  const float barLeft = progress->getBoundingBox().minX();

  // A butterfly flaps its wings behind its body while it is out.
  KQSprite* flying = nullptr;
  // Nothing is tapped during these 20 s at most, so the butterfly found still has its wings.
  for (int frame = 0; frame < 1200 && !flying; ++frame) {
    driver->frames(1);
    for (KQSprite* sprite : creatures(game)) {
      const _Inset* inset = game->getModel()->getInsetByTag(sprite->getTag());
      if (inset && inset->kind == _Inset::BUTTERFLY) flying = sprite;
    }
  }
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->getScale(), 1.5f);
  engine::Node* wings = flying->getChildByTag(Game003::WINGS_TAG);
  ASSERT_NE(wings, nullptr);
  EXPECT_LT(wings->getZOrder(), 0) << "behind the body";
  // A single frame could catch the wings at any width, so the extremes are collected over 24
  // frames, 0.4 s.
  float narrowest = 1, widest = 0;
  for (int frame = 0; frame < 24; ++frame) {
    driver->frames(1);
    narrowest = std::min(narrowest, wings->getScaleX());
    widest = std::max(widest, wings->getScaleX());
  }
  EXPECT_NEAR(narrowest, 0.1f, 0.01f);
  EXPECT_GT(widest, 0.5f);

  // The first butterfly is tapped, and twice: the score goes below 0 and the bar stays empty.
  auto scoreIs = [game](int score) { return [game, score] { return game->getModel()->getScore() == score; }; };
  play(game, [](const _Inset& inset, int) { return inset.kind == _Inset::BUTTERFLY; }, scoreIs(-1));
  ASSERT_EQ(game->getModel()->getScore(), -1);
  EXPECT_TRUE(played("game003wrong"));
  // The butterfly tapped need not be the one watched above, so it is found by being disabled,
  // which a tap causes.
  KQSprite* butterfly = nullptr;
  for (KQSprite* sprite : creatures(game)) {
    if (!sprite->isEnabled()) butterfly = sprite;
  }
  ASSERT_NE(butterfly, nullptr);
  EXPECT_EQ(butterfly->getSpriteFileName(), "games/butterfly_flap.png");
  EXPECT_EQ(butterfly->getChildByTag(Game003::WINGS_TAG), nullptr) << "the wings are gone";
  tapNode(butterfly);
  EXPECT_EQ(game->getModel()->getScore(), -1) << "a creature counts once";
  // The bar is held at 0 rather than scaled to -1/20.
  EXPECT_EQ(progress->getScaleX(), 0);

  // Bugs next: three of them, and the bar shows 2 of the 20 points from its left edge.
  play(game, [](const _Inset& inset, int) { return inset.score > 0; }, scoreIs(2));
  ASSERT_EQ(game->getModel()->getScore(), 2);
  EXPECT_TRUE(played("game003right"));
  EXPECT_FLOAT_EQ(progress->getScaleX(), 2.0f / 20);
  EXPECT_FLOAT_EQ(progress->getBoundingBox().minX(), barLeft);
  for (KQSprite* sprite : creatures(game)) {
    const _Inset* inset = game->getModel()->getInsetByTag(sprite->getTag());
    // Creatures not yet tapped keep their first picture and are passed over. A tapped
    // "games/bug_1" must now show "games/bug_1_flap.png".
    if (inset && !sprite->isEnabled() && inset->score > 0) {
      EXPECT_EQ(sprite->getSpriteFileName(), std::string(inset->picture) + "_flap.png");
    }
  }
  EXPECT_FALSE(game->isEnded());
}

TEST_F(Game003Test, ABugDrawnInItsHoleIsShownTappedAfterTheTap) {
  Game003* game = openOnDay(1, 3);
  ASSERT_NE(game, nullptr);
  startPlay(game);
  KQSprite* bug = nullptr;
  for (int frame = 0; frame < 600 && !bug; ++frame) {
    driver->frames(1);
    for (KQSprite* sprite : creatures(game)) {
      const _Inset* inset = game->getModel()->getInsetByTag(sprite->getTag());
      // This is stricter than risen(), which is satisfied at the middle of the hole: the bug must
      // be well out before its pixels are compared.
      if (inset && inset->score > 0 && sprite->getPositionY() >= inset->rectangle.midY() + 19) bug = sprite;
    }
  }
  ASSERT_NE(bug, nullptr) << "a bug has risen fully";
  // The world position is fixed before the tap, so both colours are read at the same spot even if
  // the new picture has another size.
  const engine::Vec2 head =
      bug->convertToWorldSpace({bug->getContentSize().width / 2, bug->getContentSize().height * 0.75f});
  const uint32_t before = colourAt(head);
  tapNode(bug);
  EXPECT_NE(colourAt(head), before) << "the tapped picture replaces the bug";
  EXPECT_EQ(game->getModel()->getScore(), 1);
}

TEST_F(Game003Test, LeavingMidGameReportsNothingAndLeavesNothingRunning) {
  // Both flags start as the opposite of what leaving must set, so the checks below cannot pass on
  // leftover values.
  g_flagDutySalonBool = true;
  g_flagFirstEnter = false;
  engine::WeakRef<Game003> game = openOnDay(2, 5);
  ASSERT_TRUE(game);
  startPlay(game.get());
  driver->seconds(4);
  ASSERT_GT(game->getModel()->getMade(), 0);
  driver->tap({30, 1000});  // the back button in the top-left corner
  EXPECT_TRUE(reachStreet());
  // The weak reference turns false once the game is destroyed; a timer or action still owning the
  // game would keep it true.
  EXPECT_FALSE(game) << "the game and everything it scheduled are gone";
  EXPECT_FALSE(g_flagDutySalonBool);
  EXPECT_TRUE(g_flagFirstEnter) << "the street's next entry skips its bubble";
  driver->seconds(5);
  EXPECT_EQ(reports(), 0);

  // Leaving before the first creature: the timer waiting for it goes too.
  game = openOnDay(2, 6);
  ASSERT_TRUE(game);
  startPlay(game.get());
  driver->tap({30, 1000});
  // The model is read before the street is reached, while the game still exists. startPlay()
  // returns 1.5 s ahead of the first creature, so none has been made.
  EXPECT_EQ(game->getModel()->getMade(), 0);
  EXPECT_TRUE(reachStreet());
  EXPECT_FALSE(game);
  EXPECT_EQ(reports(), 0);
}

}  // namespace
