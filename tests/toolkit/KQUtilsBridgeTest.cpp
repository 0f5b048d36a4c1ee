/*
 * Checks how toolkit calls become platform requests and how answers find their way back. Requests
 * land in a recording bridge, where their action numbers and joined arguments are compared.
 * Answers are fed in through deliverBridgeAnswer: one for a question waits in a buffer until
 * nextFrame() hands it to the pending receiver, while quits and notifications act at once. The
 * quit flag, the pending receiver and the notification centre are shared state, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/base/StringObject.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/BridgeActions.h"
#include "toolkit/KQUtils.h"
#include "toolkit/ToolkitTest.h"

namespace {

class Receiver : public engine::Ref {
 public:
  bool init() { return true; }
  void onAnswer(int tag, const char* value) { answers.emplace_back(tag, value); }
  void onNotification(engine::Ref* object) {
    auto* text = dynamic_cast<engine::StringObject*>(object);
    notifications.push_back(text ? text->string() : "<none>");
  }
  KQBridgeHandler handler() { return {this, &Receiver::onAnswer}; }

  std::vector<std::pair<int, std::string>> answers;
  std::vector<std::string> notifications;
};

class KQUtilsBridgeTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    receiver = engine::createDefault<Receiver>();
  }
  void TearDown() override {
    // The notification centre is shared by the whole process, so the observers must go while the
    // receiver's pointer is still at hand, before the reference is dropped.
    engine::NotificationCenter::shared().removeAllObservers(receiver.get());
    receiver = nullptr;
    ToolkitTest::TearDown();
  }
  engine::RefPtr<Receiver> receiver;
};

TEST_F(KQUtilsBridgeTest, RequestsCarryTheirArgumentFormats) {
  // Needed before updateMoreGameData, which would otherwise request a quit instead of sending its
  // request.
  KQUtils::start();
  engine::Director::shared().setFrameSize({1536, 2048});  // scale 2, no offset
  KQUtils::openURL("https://example.org");
  KQUtils::sendEmail("a@b.c", "Hi", "Body", "/tmp/x.jpg");
  KQUtils::facebookUploadPhoto("/tmp/x.jpg", "Look", "share-id");
  // Sizes and positions are sent in device pixels, so at scale 2 a side of 74 becomes 148 and (10,
  // 20) becomes (20, 40), but a position of -1 is passed through unscaled. The photo upload
  // reorders its arguments to put the id first, and a null title leaves an empty field.
  KQUtils::showMoreGameButton(-1, -1, 74, 74, "VelmoraGames01", "https://store", 0, '1');
  KQUtils::showMoreGameButton(10, 20, 74, 74, "id", "link", 0, '0');
  KQUtils::updateMoreGameData("", true, "VelmoraGames01");
  KQUtils::checkRatingOnStartup(nullptr, "Rate us", "https://store", false);
  KQUtils::promptForRating("Title", "Rate us", "https://store", true);
  KQUtils::showMoreGameDialog("id", "link");
  KQUtils::umengEvent("age", {"12"});
  KQUtils::showMessage("Please enter your Age.");
  // The companion part's numbers spelled out, so that a changed number fails here.
  const std::vector<RecordingBridge::Request> expected = {
      {'v', 1, 0, "https://example.org"},
      {'v', 2, 0, "a@b.c|Hi|Body|/tmp/x.jpg"},
      {'v', 8, 0, "share-id|/tmp/x.jpg|Look"},
      {'v', 19, 0, "-1,-1,148,148,1,VelmoraGames01,https://store"},
      {'v', 19, 0, "20,40,148,148,0,id,link"},
      {'v', 21, 0, ",1,VelmoraGames01"},
      {'v', 22, 0, ",Rate us,https://store,0"},
      {'v', 23, 0, "Title,Rate us,https://store,1"},
      {'v', 25, 0, "id,link"},
      {'v', 43, 0, "age,12"},
      {'c', 7, -1, "Please enter your Age."},
  };
  EXPECT_EQ(bridge.requests, expected);
}

TEST_F(KQUtilsBridgeTest, DesignToDeviceConversionsFollowTheViewport) {
  // 1200 x 1200 pixels: the design is scaled by 1200/768 and centred
  // vertically, so the viewport starts below the frame.
  engine::Director::shared().setFrameSize({1200, 1200});
  const engine::ViewGeometry& view = engine::Director::shared().getViewGeometry();
  const float y0 = view.viewport.origin.y;
  ASSERT_LT(y0, 0);
  // The scale is 1200 / 768 = 1.5625 and the viewport starts at (1200 - 1600) / 2 = -200. A design
  // value of 100 is 156.25 pixels: 156 without the offset (mode 1), -43 with it (mode 0) and -243
  // with it twice (mode 2). The casts truncate toward zero, so -43.75 becomes -43, not -44.
  EXPECT_EQ(KQUtils::design2RuntimeX(100, 0), static_cast<int>(view.scaleX * 100));
  EXPECT_EQ(KQUtils::design2RuntimeY(100, 0), static_cast<int>(y0 + view.scaleY * 100));
  EXPECT_EQ(KQUtils::design2RuntimeY(100, 2), static_cast<int>(2 * y0 + view.scaleY * 100));
  EXPECT_EQ(KQUtils::design2RuntimeY(100, 1), static_cast<int>(view.scaleY * 100));
  EXPECT_EQ(KQUtils::design2RuntimeW(10), static_cast<int>(view.scaleX * 10));
  EXPECT_FLOAT_EQ(KQUtils::runtime2DesignH(view.scaleY * 10), 10);
}

// start() is left out on purpose: the refresh must send nothing and ask the director to quit.
TEST_F(KQUtilsBridgeTest, MoreGamesRefreshBeforeStartQuits) {
  KQUtils::updateMoreGameData("", true, "id");
  EXPECT_TRUE(bridge.requests.empty());
  EXPECT_TRUE(engine::Director::shared().isQuitRequested());
}

TEST_F(KQUtilsBridgeTest, TextRequestsWithoutATransportAnswerEmpty) {
  engine::setPlatformBridge(nullptr);
  EXPECT_EQ(KQUtils::callaction_retstr(engine::bridge::DEVICE_TYPE, "x"), "");
  KQUtils::callaction_void(engine::bridge::OPEN_URL, "x");  // nothing happens, nothing breaks
  // The recording bridge goes back in for the second half, where a null argument has to arrive as
  // an empty string.
  engine::setPlatformBridge(&bridge);
  bridge.textAnswers[18] = "1.0";
  EXPECT_EQ(KQUtils::callaction_retstr(engine::bridge::APP_VERSION, nullptr), "1.0");
  EXPECT_EQ(bridge.requests.back(), (RecordingBridge::Request{'r', engine::bridge::APP_VERSION, 0, ""}));
}

TEST_F(KQUtilsBridgeTest, AnAnswerReachesItsReceiverOnTheNextFrameOnly) {
  KQUtils::showMessageYesNo("Go home?", 107, receiver->handler());
  engine::deliverBridgeAnswer(107, "Yes", engine::bridge::SHOW_MESSAGE_YES_NO);
  // Delivery only buffers the answer; the receiver must not be called from inside
  // deliverBridgeAnswer.
  EXPECT_TRUE(receiver->answers.empty());
  nextFrame();
  ASSERT_EQ(receiver->answers.size(), 1u);
  EXPECT_EQ(receiver->answers[0], (std::pair<int, std::string>{107, "Yes"}));
  // The answer is used up by the first frame, so another frame without a new answer calls nobody.
  nextFrame();
  EXPECT_EQ(receiver->answers.size(), 1u);
  // The receiver stays pending: a second answer reaches it again.
  engine::deliverBridgeAnswer(107, "No", engine::bridge::SHOW_MESSAGE_YES_NO);
  nextFrame();
  EXPECT_EQ(receiver->answers.size(), 2u);
}

// There is room for one waiting answer: a second one before the frame replaces the first instead
// of queueing behind it.
TEST_F(KQUtilsBridgeTest, OnlyTheLatestBufferedAnswerIsDeliveredOnce) {
  KQUtils::showMessageYesNo("Reset?", 106, receiver->handler());
  engine::deliverBridgeAnswer(106, "first", engine::bridge::SHOW_MESSAGE_YES_NO);
  engine::deliverBridgeAnswer(106, "second", engine::bridge::SHOW_MESSAGE_YES_NO);
  nextFrame();
  ASSERT_EQ(receiver->answers.size(), 1u);
  EXPECT_EQ(receiver->answers[0].second, "second");
}

// showMessage names no receiver, and that replaces the one the question had registered. The late
// answer is dropped although its tag is still 107.
TEST_F(KQUtilsBridgeTest, AMessageRequestedAfterAQuestionTakesItsAnswerAway) {
  KQUtils::showMessageYesNo("Go home?", 107, receiver->handler());
  KQUtils::showMessage("Saved");
  engine::deliverBridgeAnswer(107, "Y", engine::bridge::SHOW_MESSAGE_YES_NO);
  nextFrame();
  EXPECT_TRUE(receiver->answers.empty());
}

TEST_F(KQUtilsBridgeTest, WithdrawnOrDestroyedReceiversAreNeverCalled) {
  KQUtils::showMessageYesNo("Go home?", 107, receiver->handler());
  engine::deliverBridgeAnswer(107, "Y", engine::bridge::SHOW_MESSAGE_YES_NO);
  // Withdrawing comes after the answer was buffered, so it has to stop a delivery that is already
  // waiting as well as future ones.
  KQUtils::withdrawCallbackTarget(receiver.get());
  nextFrame();
  EXPECT_TRUE(receiver->answers.empty());

  // A receiver that dies while its answer waits for the frame.
  engine::RefPtr<Receiver> doomed = engine::createDefault<Receiver>();
  KQUtils::showMessageYesNo("Reset?", 106, doomed->handler());
  engine::deliverBridgeAnswer(106, "Y", engine::bridge::SHOW_MESSAGE_YES_NO);
  // Drops the test's only reference while the answer is still buffered.
  doomed = nullptr;
  nextFrame();  // must not touch the freed receiver (ASan would tell)

  // Withdrawing someone else leaves the pending receiver alone.
  KQUtils::showMessageYesNo("Again?", 5, receiver->handler());
  engine::RefPtr<Receiver> other = engine::createDefault<Receiver>();
  // `other` was never registered, so withdrawing it must compare targets rather than clear
  // whatever is pending.
  KQUtils::withdrawCallbackTarget(other.get());
  engine::deliverBridgeAnswer(5, "Y", engine::bridge::SHOW_MESSAGE_YES_NO);
  nextFrame();
  EXPECT_EQ(receiver->answers.size(), 1u);
}

// Sound and quit answers are handled on arrival and must not use the single buffer; otherwise
// their empty text would replace "Yes please" before the frame delivers it.
TEST_F(KQUtilsBridgeTest, BuiltInAnswersLeaveTheBufferedAnswerIntact) {
  KQUtils::showMessageYesNo("Go home?", 107, receiver->handler());
  engine::deliverBridgeAnswer(107, "Yes please", engine::bridge::SHOW_MESSAGE_YES_NO);
  engine::deliverBridgeAnswer(0, "", engine::bridge::RESTORE_SOUND);
  engine::deliverBridgeAnswer(0, "", engine::bridge::QUIT);
  EXPECT_TRUE(engine::Director::shared().isQuitRequested());
  nextFrame();
  ASSERT_EQ(receiver->answers.size(), 1u);
  EXPECT_EQ(receiver->answers[0], (std::pair<int, std::string>{107, "Yes please"}));
}

// The purge tag is looked at before the action: with it, a yes/no answer does not reach the
// pending receiver and a quit answer does not quit.
TEST_F(KQUtilsBridgeTest, PurgeTagOnlyPurgesWhateverTheAction) {
  KQUtils::showMessageYesNo("Go home?", 107, receiver->handler());
  engine::deliverBridgeAnswer(engine::bridge::PURGE_TEXTURES_TAG, "Y", engine::bridge::SHOW_MESSAGE_YES_NO);
  engine::deliverBridgeAnswer(engine::bridge::PURGE_TEXTURES_TAG, "", engine::bridge::QUIT);
  nextFrame();
  EXPECT_TRUE(receiver->answers.empty());
  EXPECT_FALSE(engine::Director::shared().isQuitRequested());
}

// The text before the first comma is the notification's name and all the rest is its payload, so
// "a,b,c" posts "b,c" to "a". "a," still posts, with an empty string, whereas ",b" and "ab" post
// nothing.
TEST_F(KQUtilsBridgeTest, NotificationAnswersNeedANameBeforeTheComma) {
  engine::NotificationCenter& center = engine::NotificationCenter::shared();
  center.addObserver({receiver.get(), &Receiver::onNotification}, "a");
  // Listens under the empty name so that a wrongly posted ",b" would be noticed.
  center.addObserver({receiver.get(), &Receiver::onNotification}, "");
  const struct {
    const char* value;
    std::vector<std::string> posted;
  } cases[] = {
      {"a,b", {"b"}}, {"a,b,c", {"b,c"}}, {"a,", {""}}, {",b", {}}, {"ab", {}}, {"", {}},
  };
  for (const auto& c : cases) {
    receiver->notifications.clear();
    engine::deliverBridgeAnswer(0, c.value, engine::bridge::POST_NOTIFICATION);
    // No frame runs in between: notifications are posted during the delivery itself.
    EXPECT_EQ(receiver->notifications, c.posted) << c.value;
  }
  nextFrame();
  EXPECT_TRUE(receiver->answers.empty()) << "notifications never reach the pending receiver";
}

}  // namespace
