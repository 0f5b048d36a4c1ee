// The street's duties played over several fake days: the daily draw, the
// bubble suggesting the next open duty, the duty dialog with each state,
// the loss dialog and opening a duty's game or room.
#include "StreetPlay.h"

#include "engine/files/UserDefaults.h"
#include "engine/particles/ParticleSystem.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/layout/KQLayerJson.h"
#include "ui/TNModalDialog.h"

namespace {

using engine::Vec2;

class StreetDutyPlayTest : public StreetPlay {
 protected:
  static engine::UserDefaults& store() { return engine::UserDefaults::shared(); }
  // The duty the bubble suggests, 0 without a bubble.
  static int bubbleDuty() {
    KQSprite* bubble = street() ? street()->getBubble() : nullptr;
    auto* goods = bubble ? dynamic_cast<KQSprite*>(bubble->getChildByTag(Street::TAG_GOODS)) : nullptr;
    if (!goods) return 0;
    const std::string& file = goods->getSpriteFileName();
    return std::atoi(file.substr(file.size() - 7, 3).c_str());
  }
  static std::vector<int> dutyGames() {
    int games[3];
    DailyBonus::dutyGames(games);
    return {games[0], games[1], games[2]};
  }
  void nextDay() {
    engine::LocalDateTime now = calendar().localDateTime();
    calendar().advance(24LL * 60 * 60 * 1000);
    ASSERT_NE(calendar().localDateTime().day, now.day);
  }
  // Opens the duty dialog with the duty button.
  TNModalDialog* openDutyDialog() {
    driver_->tap(centreOf(street()->getDutyButton()));
    driver_->seconds(0.6f);
    return street()->getDutyDialog();
  }
  static Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  static KQSprite* icon(int tag) {
    KQLayerJson* layout = street()->getDutyLayout();
    return layout ? dynamic_cast<KQSprite*>(layout->getChildByTag(tag)) : nullptr;
  }
};

TEST_F(StreetDutyPlayTest, TheBubblesSuggestTheDaysDutiesInTurnAndStallOnAFinishedOne) {
  enter();
  // The first entry of a launch draws the day but suggests nothing.
  EXPECT_EQ(store().getInt("days"), 1);
  EXPECT_EQ(street()->getBubble(), nullptr);
  const int salon = DailyBonus::salonDuty();
  const std::vector<int> games = dutyGames();

  revisit(true);
  EXPECT_EQ(bubbleDuty(), salon);
  EXPECT_EQ(store().getInt("bubbleCount"), 2);
  // After 5 s the bubble goes and the suggestion flies to the duty button.
  driver_->seconds(5);
  EXPECT_FALSE(street()->getBubble()->isVisible());
  ASSERT_NE(street()->getDutyParticle(), nullptr);
  driver_->seconds(1.2f);
  const engine::Rect button = street()->getDutyButton()->getBoundingBox();
  EXPECT_NEAR(street()->getDutyParticle()->getPositionX(), button.midX(), 1);
  EXPECT_NEAR(street()->getDutyParticle()->getPositionY(), button.midY(), 1);

  revisit(true);
  EXPECT_EQ(bubbleDuty(), games[0]);
  // A tap on the bubble opens that game, as a duty.
  driver_->tap(centreOf(street()->getBubble()));
  driver_->seconds(0.7f);
  EXPECT_EQ(markerShown(), SCENE_GAME001 + games[0] - 1);
  EXPECT_TRUE(g_flagDutySalonBool);

  // The second game was lost meanwhile: no bubble, on this visit or the next.
  DailyBonus::dayDuty(games[1], DailyBonus::STATE_LOST);
  g_flagDutySalonBool = false;
  for (int visit = 0; visit < 2; ++visit) {
    revisit(true);
    EXPECT_EQ(street()->getBubble(), nullptr);
    EXPECT_EQ(store().getInt("bubbleCount"), 3);
  }

  // The next day starts over with a new draw and the salon duty first.
  nextDay();
  revisit(true);
  EXPECT_EQ(store().getInt("days"), 2);
  EXPECT_EQ(DailyBonus::gameState(games[1]), DailyBonus::STATE_OPEN);
  EXPECT_EQ(bubbleDuty(), DailyBonus::salonDuty());
}

TEST_F(StreetDutyPlayTest, TheDutyDialogShowsEveryStateAndOpensOnlyTheOpenDuties) {
  enter();
  const std::vector<int> games = dutyGames();
  DailyBonus::dayDuty(DailyBonus::salonDuty(), DailyBonus::STATE_WON);
  DailyBonus::dayDuty(games[1], DailyBonus::STATE_LOST);
  DailyBonus::dayDuty(games[2], DailyBonus::STATE_WON);

  TNModalDialog* dialog = openDutyDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isShowing());
  KQLayerJson* layout = street()->getDutyLayout();
  KQSprite* salon = icon(400);
  ASSERT_NE(salon, nullptr);
  EXPECT_EQ(salon->getSpriteFileName(), KQUtils::createFileName("games/duty/", DailyBonus::salonDuty()));
  EXPECT_TRUE(layout->getSubNodeByKey("duty001ok")->isVisible());
  for (int k = 0; k < 3; ++k) {
    KQSprite* game = icon(401 + k);
    ASSERT_NE(game, nullptr) << k;
    EXPECT_EQ(game->getSpriteFileName(), KQUtils::createFileName("games/duty/", games[k]));
    EXPECT_EQ(game->getPosition(), layout->getSubNodeByKey(KQUtils::stringAddInt("duty", k + 2, 3))->getPosition());
  }
  EXPECT_EQ(icon(401)->touchPriority, -200);
  EXPECT_FALSE(layout->getSubNodeByKey("duty002ok")->isVisible());
  EXPECT_EQ(icon(402)->getColor(), (engine::Color3B{150, 150, 150}));
  EXPECT_FALSE(layout->getSubNodeByKey("duty003ok")->isVisible());
  EXPECT_TRUE(layout->getSubNodeByKey("duty004ok")->isVisible());

  // A won duty does not react.
  driver_->tap(centreOf(icon(403)));
  driver_->seconds(0.7f);
  EXPECT_NE(street(), nullptr);
  EXPECT_EQ(street()->getLoseDialog(), nullptr);

  // A lost one shows the loss over the disabled list; closing it enables the list.
  driver_->tap(centreOf(icon(402)));
  driver_->seconds(0.6f);
  TNModalDialog* lose = street()->getLoseDialog();
  ASSERT_NE(lose, nullptr);
  EXPECT_TRUE(lose->isShowing());
  EXPECT_FALSE(dialog->isEnabled());
  auto* loseLayout = dynamic_cast<KQLayerJson*>(lose->getContent());
  driver_->tap(centreOf(loseLayout->getSubNodeByKey("buttonClose")));
  driver_->seconds(1);
  EXPECT_EQ(street()->getLoseDialog(), nullptr);
  EXPECT_TRUE(dialog->isEnabled());
  EXPECT_NE(markerShown(), SCENE_GAME001 + games[1] - 1);

  // The open one opens its game as a duty.
  driver_->tap(centreOf(icon(401)));
  driver_->seconds(0.7f);
  EXPECT_EQ(markerShown(), SCENE_GAME001 + games[0] - 1);
  EXPECT_TRUE(g_flagDutySalonBool);
  EXPECT_TRUE(driver_->logged("KQUtils: callaction_void: actiontype 20"));
}

TEST_F(StreetDutyPlayTest, TheDutyDialogClosesAndOpensTheSalonDutysRoom) {
  enter();
  // Held here: once closed, the dialog is gone as soon as its parent lets it go.
  const engine::RefPtr<TNModalDialog> dialog = openDutyDialog();
  ASSERT_NE(dialog, nullptr);
  // A second tap on the button while it is open builds no second dialog.
  street()->initDuty();
  EXPECT_EQ(street()->getDutyDialog(), dialog.get());
  driver_->tap(centreOf(street()->getDutyLayout()->getSubNodeByKey("closeButton")));
  driver_->seconds(1);
  EXPECT_EQ(street()->getDutyDialog(), nullptr);
  EXPECT_EQ(dialog->getParent(), nullptr);

  store().setInt("salonInt", DailyBonus::DUTY_SPA);
  openDutyDialog();
  driver_->tap(centreOf(icon(400)));
  driver_->seconds(0.7f);
  EXPECT_EQ(markerShown(), SCENE_SPA);
  EXPECT_TRUE(g_flagDutySalonBool);
}

}  // namespace
