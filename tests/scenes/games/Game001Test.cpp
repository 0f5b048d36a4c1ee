// The jigsaw played through the desktop host: pieces dragged out of the strip
// onto their places with real touches, the countdown on the fixed clock, the
// explanation dialog, the win star and the one report.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MiniGameTest.h"
#include "engine/text/TextLabel.h"
#include "scenes/common/GameState.h"
#include "scenes/games/Game001.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/widgets/KQHScrollLayer.h"

namespace {

class Game001Test : public MiniGameTest {
 protected:
  Game001* openOnDay(int day, unsigned seed) { return MiniGameTest::openOnDay<Game001>(SCENE_GAME001, day, seed); }
  // Opens the game on `day`, closes its explanation and lets it fold away.
  Game001* play(int day, unsigned seed) { return closeExplanationOf(openOnDay(day, seed)); }
  Game001* closeExplanationOf(Game001* game) {
    if (!game) return nullptr;
    driver->seconds(1.0f);  // the dialog follows the preview
    EXPECT_TRUE(closeExplanation(game));
    driver->seconds(0.8f);
    return game;
  }

  // The piece sprite of strip item `i` (inside its item layer).
  static KQSprite* stripPiece(Game001* game, int i) {
    KQHScrollLayer* strip = game->getStrip();
    KQScrollItem* item = strip ? strip->getItem(i) : nullptr;
    engine::Node* layer = item ? item->getContentNode() : nullptr;
    if (!layer || layer->getChildren().empty()) return nullptr;
    return dynamic_cast<KQSprite*>(layer->getChildren().front().get());
  }

  // A finger takes strip piece `i`, lifts it out and lets it go `offset`
  // points from its place on the board.
  void dragToPlace(Game001* game, int i, engine::Vec2 offset = {}) {
    KQSprite* piece = stripPiece(game, i);
    ASSERT_NE(piece, nullptr);
    KQSprite* target = game->targetOf(piece->getSpriteFileName());
    ASSERT_NE(target, nullptr);
    dragTo(worldCentre(piece), worldCentre(target) + offset);
  }
  void dragTo(engine::Vec2 from, engine::Vec2 to) {
    driver->drag(from, to, 8);
    driver->seconds(0.3f);  // the strip closes up behind the piece
  }
  // The share (0 to 1) of the pixels inside a design rectangle that differ
  // between two frames by more than `tolerance` in some channel.
  static float changedShare(const engine::Image& a, const engine::Image& b, engine::Rect area, int tolerance = 24) {
    const float perPoint = FRAME_WIDTH / 768;
    const int width = a.getWidth(), height = a.getHeight();
    int changed = 0, all = 0;
    for (int y = static_cast<int>(area.minY() * perPoint); y < static_cast<int>(area.maxY() * perPoint); ++y) {
      for (int x = static_cast<int>(area.minX() * perPoint); x < static_cast<int>(area.maxX() * perPoint); ++x) {
        // Images are stored top row first.
        const size_t at = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        bool differs = false;
        for (int c = 0; c < 3; ++c) differs |= std::abs(a.getData()[at + c] - b.getData()[at + c]) > tolerance;
        changed += differs;
        ++all;
      }
    }
    return all ? static_cast<float>(changed) / static_cast<float>(all) : 0;
  }
  // The result dialogs on the game's scene.
  static int resultDialogs(Game001* game) {
    int n = 0;
    for (const auto& child : game->getParent()->getChildren()) {
      auto* dialog = dynamic_cast<TNModalDialog*>(child.get());
      n += dialog && dynamic_cast<DailyBonus*>(dialog->getContent()) != nullptr;
    }
    return n;
  }
  static int dutyState() { return DailyBonus::gameState(Game001::DUTY); }

  // The board inside the jigsaw frame, in design points.
  static engine::Rect board(Game001* game) {
    engine::Node* frame = game->getLayout()->getSubSpriteByKey("jigsawFrameBg");
    const engine::Rect box = frame ? frame->getBoundingBox() : engine::Rect();
    return {box.origin.x + 30, box.origin.y + 30, box.size.width - 60, box.size.height - 60};
  }
  std::string timeShown(Game001* game) {
    return game->getTimeLabel() ? game->getTimeLabel()->getString() : std::string();
  }
};

TEST_F(Game001Test, ThePictureShowsForASecondThenTheExplanationPausesTheClock) {
  Game001* game = openOnDay(2, 7);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getLevel(), 2);
  EXPECT_EQ(game->getPieceCount(), 12);
  EXPECT_EQ(timeShown(game), "60");
  EXPECT_EQ(driver->sounds()->musicFile(), "sound/background7.mp3");
  KQSprite* first = game->getLayout()->getSubSpriteByKey("001");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getOpacity(), 255) << "the finished picture is shown first";
  engine::RefPtr<engine::Image> picture = driver->frame();
  driver->seconds(1.0f);
  EXPECT_EQ(first->getOpacity(), 0) << "its pieces have vanished";
  EXPECT_GT(changedShare(*picture, *driver->frame(), board(game)), 0.3f) << "the empty board shows";
  ASSERT_NE(game->getDialog(), nullptr);
  EXPECT_TRUE(played("course_game001_1"));
  const int shown = game->getTimeLeft();
  driver->seconds(3);
  EXPECT_EQ(game->getTimeLeft(), shown) << "the dialog holds the countdown";
  EXPECT_EQ(game->getStrip()->getItemCount(), 12);
}

TEST_F(Game001Test, TheDayOfTheDutyCycleGivesThePieces) {
  // Day counts 4, 5, 6 are days 1, 2, 3 of the cycle; no day counted yet plays level 1.
  const struct {
    int days, pieces;
  } cases[] = {{4, 6}, {5, 12}, {6, 20}, {0, 6}};
  for (const auto& c : cases) {
    Game001* game = openOnDay(c.days, 1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getPieceCount(), c.pieces) << "day count " << c.days;
    EXPECT_EQ(game->getStrip()->getItemCount(), c.pieces);
  }
}

// Every level to a win: each piece dragged from the front of the strip to its place.
TEST_F(Game001Test, EachLevelIsWonByPuttingEveryPieceInItsPlace) {
  const int counts[3] = {6, 12, 20};
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    Game001* game = openOnDay(level, 10 + level);
    ASSERT_NE(game, nullptr);
    engine::RefPtr<engine::Image> picture = driver->frame();
    game = closeExplanationOf(game);
    ASSERT_EQ(game->getPieceCount(), counts[level - 1]);
    for (int placed = 1; placed <= counts[level - 1]; ++placed) {
      dragToPlace(game, 0);
      ASSERT_EQ(game->getPlacedCount(), placed);
    }
    driver->seconds(0.3f);
    EXPECT_LT(changedShare(*picture, *driver->frame(), board(game)), 0.02f) << "the picture is whole again";
    EXPECT_EQ(game->getStrip(), nullptr) << "the strip is gone with its last piece";
    EXPECT_FALSE(game->isRunning());
    const int left = game->getTimeLeft();
    EXPECT_GT(left, 0);
    EXPECT_EQ(resultDialogs(game), 0) << "the star comes first";
    driver->seconds(1.2f);
    EXPECT_TRUE(played("game001_win_star"));
    driver->seconds(2.5f);
    EXPECT_EQ(resultDialogs(game), 1);
    EXPECT_EQ(dutyState(), DailyBonus::STATE_WON);
    EXPECT_TRUE(played("success"));
    EXPECT_EQ(game->getTimeLeft(), left) << "the countdown stopped at the win";
  }
}

// Levels 2 and 3 to a loss: time runs out with pieces still in the strip
// (level 1 is lost in the next test).
TEST_F(Game001Test, TheUpperLevelsAreLostWhenTheTimeRunsOut) {
  for (int level = 2; level <= 3; ++level) {
    SCOPED_TRACE(level);
    Game001* game = play(level, 20 + level);
    ASSERT_NE(game, nullptr);
    dragToPlace(game, 0);
    EXPECT_EQ(game->getPlacedCount(), 1);
    driver->seconds(55);
    EXPECT_EQ(resultDialogs(game), 0);
    driver->seconds(6);
    EXPECT_EQ(timeShown(game), "00");
    EXPECT_FALSE(game->isRunning());
    EXPECT_EQ(resultDialogs(game), 1);
    EXPECT_EQ(dutyState(), DailyBonus::STATE_LOST);
    EXPECT_TRUE(played("fail"));
  }
}

// Level 1 lost with the last piece held over its place; dropped after the
// loss, it lands but reports nothing more.
TEST_F(Game001Test, APieceDroppedOnItsPlaceAfterTheTimeRanOutDoesNotReportAgain) {
  Game001* game = play(1, 5);
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 5; ++i) dragToPlace(game, 0);
  ASSERT_EQ(game->getPlacedCount(), 5);
  KQSprite* last = stripPiece(game, 0);
  ASSERT_NE(last, nullptr);
  const engine::Vec2 place = worldCentre(game->targetOf(last->getSpriteFileName()));
  const engine::Vec2 from = worldCentre(last);
  driver->touchDown(from);
  driver->frames(1);
  driver->touchMove(from + engine::Vec2(0, 60));
  driver->frames(1);
  driver->touchMove(place);
  driver->seconds(60);  // held over its place while the time runs out
  ASSERT_EQ(resultDialogs(game), 1);
  driver->touchUp(place);
  driver->seconds(4);
  EXPECT_EQ(game->getPlacedCount(), 6) << "the piece still lands";
  EXPECT_EQ(timeShown(game), "00");
  EXPECT_EQ(reports(), 1);
  EXPECT_EQ(resultDialogs(game), 1);
  EXPECT_EQ(dutyState(), DailyBonus::STATE_LOST);
  EXPECT_TRUE(played("fail"));
  EXPECT_FALSE(played("game001_win_star"));
}

TEST_F(Game001Test, OnlyAPieceOnItsOwnPlaceCounts) {
  Game001* game = play(2, 3);
  ASSERT_NE(game, nullptr);
  KQSprite* first = stripPiece(game, 0);
  KQSprite* second = stripPiece(game, 1);
  ASSERT_TRUE(first && second);
  const engine::Vec2 secondPlace = worldCentre(game->targetOf(second->getSpriteFileName()));

  dragToPlace(game, 0, {0, 59});
  EXPECT_EQ(game->getPlacedCount(), 1) << "59 points off snaps onto the place";
  dragToPlace(game, 0, {61, 0});
  EXPECT_EQ(game->getPlacedCount(), 1) << "61 points off stays where it was dropped";
  KQSprite* third = stripPiece(game, 0);
  ASSERT_NE(third, nullptr);
  ASSERT_NE(third->getSpriteFileName(), second->getSpriteFileName());
  dragTo(worldCentre(third), secondPlace);
  EXPECT_EQ(game->getPlacedCount(), 1) << "another piece's place does not count";
  EXPECT_EQ(game->getStrip()->getItemCount(), 9) << "all three left the strip";

  // The snapped piece picked up again stops counting until it is back.
  const engine::Vec2 firstPlace = worldCentre(game->targetOf(first->getSpriteFileName()));
  dragTo(firstPlace, firstPlace + engine::Vec2(-150, 100));
  EXPECT_EQ(game->getPlacedCount(), 0);
  dragTo(firstPlace + engine::Vec2(-150, 100), firstPlace + engine::Vec2(20, 20));
  EXPECT_EQ(game->getPlacedCount(), 1);
  EXPECT_TRUE(played("jigsaw_touchAble"));
  EXPECT_TRUE(played("jigsaw_touchEnd"));
}

TEST_F(Game001Test, APieceLetGoOverTheStripGoesBackToItsSlot) {
  Game001* game = play(3, 4);
  ASSERT_NE(game, nullptr);
  KQHScrollLayer* strip = game->getStrip();
  KQSprite* piece = stripPiece(game, 1);
  ASSERT_NE(piece, nullptr);
  engine::Node* slot = piece->getParent();
  const engine::Vec2 home = worldCentre(piece);
  const float scale = piece->getScale();
  // Out of the strip, up over the board, and back down over the strip.
  driver->touchDown(home);
  driver->frames(1);
  driver->touchMove(home + engine::Vec2(0, 200));
  driver->frames(1);
  driver->touchMove(home + engine::Vec2(0, 400));
  driver->frames(1);
  EXPECT_NE(piece->getParent(), slot) << "lifted out of its slot";
  driver->touchMove(home + engine::Vec2(150, 10));
  driver->frames(1);
  driver->touchUp(home + engine::Vec2(150, 10));
  driver->seconds(0.5f);
  EXPECT_EQ(piece->getParent(), slot);
  EXPECT_FLOAT_EQ(piece->getScale(), scale);
  EXPECT_LT(worldCentre(piece).distance(home), 1.0f);
  EXPECT_EQ(game->getStrip(), strip) << "nothing left the strip";
  EXPECT_EQ(strip->getItemCount(), 20);
  EXPECT_EQ(game->getPlacedCount(), 0);

  // Sideways 100 and up 15: the strip scrolls, the piece stays in it.
  const float stripX = strip->getPositionX();
  driver->drag(home, home + engine::Vec2(-100, 15), 10);
  driver->seconds(0.5f);
  EXPECT_EQ(piece->getParent(), slot);
  EXPECT_LT(strip->getPositionX(), stripX - 50);
}

TEST_F(Game001Test, TakingAMiddlePieceClosesTheGapAndKeepsTheScroll) {
  Game001* game = play(3, 8);
  ASSERT_NE(game, nullptr);
  KQHScrollLayer* strip = game->getStrip();
  const engine::Vec2 start = worldCentre(stripPiece(game, 3));
  driver->drag(start, start + engine::Vec2(-260, 0), 10);  // scroll two slots on
  driver->seconds(1);
  const float scrolled = game->getStrip()->getPositionX();
  ASSERT_LT(scrolled, strip->getPositionX() + 1);
  KQSprite* next = stripPiece(game, 4);
  const std::string taken = stripPiece(game, 3)->getSpriteFileName();
  const engine::Vec2 nextAt = worldCentre(next);
  dragToPlace(game, 3);
  EXPECT_EQ(game->getPlacedCount(), 1);
  ASSERT_NE(game->getStrip(), nullptr);
  EXPECT_EQ(game->getStrip()->getItemCount(), 19);
  EXPECT_EQ(stripPiece(game, 3), next) << "the next piece took the slot";
  EXPECT_NEAR(worldCentre(next).x, nextAt.x - 130, 1.0f);
  EXPECT_NEAR(game->getStrip()->getPositionX(), scrolled, 1.0f);
  for (int i = 0; i < 19; ++i) EXPECT_NE(stripPiece(game, i)->getSpriteFileName(), taken);
}

TEST_F(Game001Test, LeavingBeforeTheEndReportsNothing) {
  Game001* game = play(1, 9);
  ASSERT_NE(game, nullptr);
  engine::WeakRef<Game001> alive(game);
  driver->backKey();  // the device's back key is not the game's way out
  driver->frames(2);
  EXPECT_FALSE(alive.expired());
  EXPECT_FALSE(onStreet());
  g_flagDutySalonBool = true;
  g_flagFirstEnter = false;
  // Back 0.3 s before the last tick, which would fall into the fade-out.
  while (game->getTimeLeft() > 1 && driver->frames(1)) {
  }
  driver->seconds(0.7f);
  driver->tap({20, 1000});
  driver->seconds(4);
  EXPECT_TRUE(onStreet());
  EXPECT_EQ(g_middleNextScene, SCENE_STREET);
  EXPECT_FALSE(g_flagDutySalonBool);
  EXPECT_TRUE(g_flagFirstEnter);
  EXPECT_TRUE(alive.expired()) << "nothing of the game is left to run";
  EXPECT_EQ(dutyState(), DailyBonus::STATE_OPEN);
}

TEST_F(Game001Test, LeavingDuringTheWinStarReportsNothing) {
  Game001* game = play(1, 2);
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 6; ++i) dragToPlace(game, 0);
  ASSERT_FALSE(game->isRunning());
  driver->seconds(2.9f);
  driver->tap({20, 1000});
  driver->seconds(2);
  EXPECT_TRUE(onStreet());
  EXPECT_EQ(dutyState(), DailyBonus::STATE_OPEN);
}

TEST_F(Game001Test, TheSameSeedDealsTheSameGame) {
  auto deal = [&](unsigned seed) {
    Game001* game = openOnDay(3, seed);
    std::string order = game ? std::to_string(game->getVariant()) : "";
    for (int i = 0; game && i < game->getStrip()->getItemCount(); ++i) {
      order += " " + KQUtils::getFileBaseName(stripPiece(game, i)->getSpriteFileName());
    }
    return order;
  };
  const std::string first = deal(42);
  EXPECT_EQ(deal(42), first);
  EXPECT_NE(deal(43), first);
}

}  // namespace
