// The title scene built from the generated asset pack, played with real
// touches on the headless GL context.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenes/common/AppSettings.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "app/GameScenes.h"
#include "app/Middle.h"
#include "scenes/common/ScaleFactors.h"
#include "app/Welcome.h"
#include "toolkit/ToolkitGLTest.h"
#include "toolkit/layout/KQLayerPList.h"
#include "ui/TNModalDialog.h"
#include "ui/TNToolbar.h"
#include "engine/platform/BridgeActions.h"

namespace {

// Runs the title scene with its real assets and scenes. The helpers find a princess through the
// layout's own rectangles, so the taps land correctly at any frame size.
class WelcomeTest : public ToolkitGLTest {
 protected:
  void SetUp() override {
    ToolkitGLTest::SetUp();
    registerGameScenes();
    engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR});
    // The outfit and the chosen model are globals shared by all tests, so they are reset both
    // before and after each one.
    Common::resetState();
    Common::loadEffect();
  }
  void TearDown() override {
    TO_SCALE_WIDTH = 1;
    Common::resetState();
    ToolkitGLTest::TearDown();
  }
  // Shows the title scene on a frame of `frame` pixels and lets it appear.
  Welcome* open(engine::Size frame = {768, 1024}) {
    engine::Director& director = engine::Director::shared();
    director.setFrameSize(frame);
    // No application is launched here, so the factor is worked out by hand, and before
    // Welcome::scene(), since the layout takes its scale from it.
    TO_SCALE_WIDTH = director.getVisibleSize().width / DESIGN_WIDTH;
    engine::Scene* scene = Welcome::scene();
    director.replaceScene(scene, 0);
    nextFrame();
    // Null if the scene is empty or its first child is not the title layer, so tests assert the
    // result before using it.
    return scene->getChildren().empty() ? nullptr : dynamic_cast<Welcome*>(scene->getChildren()[0].get());
  }
  // The centre of princess `model`'s rectangle, in world space.
  engine::Vec2 princess(Welcome* welcome, int model) {
    KQLayerPList* layout = welcome->getModelLayout();
    const engine::Rect* r = layout->getRectByKey(KQUtils::stringAddInt("rect_", model, 3));
    EXPECT_NE(r, nullptr);
    // The rectangle is in layout coordinates; converting its centre takes in the layout's scale
    // and position.
    return layout->convertToWorldSpace({r->origin.x + r->size.width / 2, r->origin.y + r->size.height / 2});
  }
  // Presses and lifts the same finger at one point, then moves the clock on by a second so that
  // successive taps do not share a moment.
  void tap(engine::Vec2 at) {
    engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
    touches.handleTouchBegan(1, at);
    touches.handleTouchEnded(1, at);
    clock.advance(1000);
  }
  // A name missing from the layout counts as not shown.
  bool nameShown(Welcome* welcome, int model) {
    engine::Node* name = welcome->getModelLayout()->getSubNodeByKey(KQUtils::stringAddInt("name_", model, 3));
    return name && name->isVisible();
  }
  bool onLoadingScene() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<Middle*>(scene->getChildren()[0].get());
  }
};

// 768 / 1024 is 0.75 and 720 / 1280 is 0.5625. The narrower screen gets a layout scaled by the
// visible width over 578 instead of by the common width factor.
TEST_F(WelcomeTest, TheScreenRatioChoosesTheLayout) {
  Welcome* square = open({768, 1024});
  ASSERT_NE(square, nullptr);
  ASSERT_NE(square->getModelLayout(), nullptr);
  EXPECT_FLOAT_EQ(square->getModelLayout()->getScale(), TO_SCALE_WIDTH);
  Welcome* phone = open({720, 1280});
  ASSERT_NE(phone, nullptr);
  EXPECT_FLOAT_EQ(phone->getModelLayout()->getScale(), engine::Director::shared().getVisibleSize().width / 578);
}

TEST_F(WelcomeTest, EnteringResetsTheOutfitAndStartsTheTitleTune) {
  // Both start out non-zero, so the test can tell the dress, which entering clears, from the
  // tippet, which it leaves alone.
  g_flagDress = 4;
  g_flagTippet = 2;
  Welcome* welcome = open();
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(g_flagDress, 0);
  EXPECT_EQ(g_flagTippet, 2);
  EXPECT_EQ(audio.musicFile(), "sound/background1.mp3");
  // Looks through all the requests, so the check does not depend on where in the sequence the
  // button is asked for.
  bool moreGames = false;
  for (const auto& r : bridge.requests) {
    moreGames |= r.action == engine::bridge::SHOW_MORE_GAME_BUTTON &&
                 r.text == "-1,-1,74,74,1,VelmoraGames01," + std::string(app_settings::STORE_LINK);
  }
  EXPECT_TRUE(moreGames);
}

// Princess 1 is already selected on entry, so a single tap on her does what a second tap does for
// the others.
TEST_F(WelcomeTest, AFirstTapOnTheSelectedPrincessStartsAtOnce) {
  Welcome* welcome = open();
  ASSERT_NE(welcome, nullptr);
  EXPECT_TRUE(nameShown(welcome, 1));
  EXPECT_FALSE(nameShown(welcome, 2));
  tap(princess(welcome, 1));
  EXPECT_EQ(g_flagModel, 1);
  EXPECT_EQ(g_middleNextScene, 9);
  EXPECT_EQ(audio.playedEffects().back(), "sound/s5.mp3");
  EXPECT_EQ(bridge.requests.back().action, engine::bridge::HIDE_MORE_GAME_BUTTON);
  // Enough for the fade, after which the loading scene is running.
  runFor(0.7f);
  EXPECT_TRUE(onLoadingScene());
}

TEST_F(WelcomeTest, ATapSelectsAndASecondTapStarts) {
  Welcome* welcome = open();
  ASSERT_NE(welcome, nullptr);
  tap(princess(welcome, 3));
  EXPECT_EQ(welcome->getSelectedModel(), 3);
  EXPECT_TRUE(nameShown(welcome, 3));
  EXPECT_FALSE(nameShown(welcome, 1));
  const std::string voice = audio.playedEffects().back();
  // Which voice plays is not fixed, so a range is checked. The names differ in a single digit, so
  // comparing them as text follows their numbers.
  EXPECT_TRUE(voice >= "sound/s1.mp3" && voice <= "sound/s5.mp3") << voice;
  // Set to another model, so that the 3 expected below can only come from the second tap.
  g_flagModel = 1;
  tap(princess(welcome, 3));
  EXPECT_EQ(g_flagModel, 3);
  EXPECT_FALSE(welcome->getModelLayout()->isEnabled()) << "no further tap is taken";
}

TEST_F(WelcomeTest, TappingBetweenThePrincessesOnlyStopsTheVoice) {
  Welcome* welcome = open();
  ASSERT_NE(welcome, nullptr);
  const engine::Vec2 a = princess(welcome, 1), b = princess(welcome, 2);
  // Drops the sounds of entering, so that an empty list means the tap itself played none.
  audio.clear();
  // Halfway between the two centres and close to the bottom edge, outside the princesses'
  // rectangles.
  tap({(a.x + b.x) / 2, 5});
  EXPECT_EQ(welcome->getSelectedModel(), 1);
  EXPECT_TRUE(audio.playedEffects().empty());
}

// A princess layout without the sprite "002" (a copy with that key renamed,
// found before the pack's own) puts the title from y0 = 0, logged.
TEST_F(WelcomeTest, WithoutItsStageSpriteTheTitleStandsFromTheBottom) {
  const std::string file = "welcome/welcome_android_googleplay.plist";
  std::ifstream in(std::string(VELMORA_ASSET_DIR) + "/" + file);
  std::stringstream text;
  text << in.rdbuf();
  std::string layout = text.str();
  // If the key were not in the file, the test would go on with an unchanged layout and prove
  // nothing.
  ASSERT_TRUE(KQUtils::replace(layout, "<key>002</key>", "<key>two</key>"));
  std::filesystem::create_directories(folder_ / "welcome");
  std::ofstream(folder_ / file) << layout;
  // The temporary folder comes first, so the changed layout is found there while the other assets
  // still come from the pack.
  engine::FileUtils::shared().setSearchPaths({folder_.string(), VELMORA_ASSET_DIR});
  std::vector<std::string> warnings;
  engine::setLogHook([&](engine::LogLevel level, std::string_view, std::string_view message) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
  });
  Welcome* welcome = open();
  // Removed once the scene is open, because the hook writes to the local list of warnings.
  engine::setLogHook(nullptr);
  ASSERT_NE(welcome, nullptr);
  ASSERT_EQ(welcome->getModelLayout()->getSubNodeByKey("002"), nullptr);
  const KQSprite* title = nullptr;
  for (const auto& child : welcome->getChildren()) {
    // The title has no key to look it up by here, so it is picked out as the sprite at order 99
    // among the scene's direct children.
    auto* sprite = dynamic_cast<const KQSprite*>(child.get());
    if (sprite && child->getZOrder() == 99) title = sprite;
  }
  ASSERT_NE(title, nullptr);
  const float h = engine::Director::shared().getVisibleSize().height;
  // With y0 = 0 only half the visible height less 30 is left: 482 for a height of 1024.
  EXPECT_FLOAT_EQ(title->getPositionY(), h * 0.5f - 30);
  EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                         [](const std::string& m) { return m.find("002") != std::string::npos; }),
            warnings.end());
}

// The second argument is the step added to the repeated voice. Anything past 5 becomes 1 and is
// not carried over: 4 + 2 = 6 gives 1, and 5 + 2 = 7 gives 1 as well, not 2.
TEST(WelcomeVoice, ARepeatedDrawMovesOnAndWraps) {
  EXPECT_EQ(Welcome::voiceAfterRepeat(4, 1), 5);
  EXPECT_EQ(Welcome::voiceAfterRepeat(4, 2), 1);
  EXPECT_EQ(Welcome::voiceAfterRepeat(5, 1), 1);
  EXPECT_EQ(Welcome::voiceAfterRepeat(5, 2), 1);
  EXPECT_EQ(Welcome::voiceAfterRepeat(1, 2), 3);
}

TEST_F(WelcomeTest, TheInformationDialogOpensClosesAndSendsItsRequests) {
  Welcome* welcome = open();
  ASSERT_NE(welcome, nullptr);
  TNModalDialog* dialog = welcome->getInfoDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->isShowing());
  welcome->onButtonClick(welcome->getToolbar()->getItemByTag(Welcome::TAG_INFO));
  EXPECT_TRUE(dialog->isShowing());
  bridge.textAnswers[engine::bridge::APP_VERSION] = "1.2";
  bridge.requests.clear();
  for (int tag : {1, 2, 3}) {
    // The handler goes by the tag alone, so a bare node with the right tag serves as the button.
    engine::RefPtr<engine::Node> button = engine::Node::create();
    button->setTag(tag);
    welcome->onInfoDialogClick(button.get(), engine::Touch());
  }
  // Three taps make four requests, because the mail button first asks for the version that goes
  // into its subject. The mail itself is therefore entry 2.
  ASSERT_EQ(bridge.actions(), (std::vector<int>{engine::bridge::OPEN_URL, engine::bridge::APP_VERSION,
                                                engine::bridge::SEND_EMAIL, engine::bridge::PROMPT_FOR_RATING}));
  EXPECT_EQ(bridge.requests[0].text, app_settings::SOCIAL_LINK);
  EXPECT_EQ(bridge.requests[2].text, std::string(app_settings::FEEDBACK_ADDRESS) + "|" +
                                         app_settings::FEEDBACK_SUBJECT + "1.2");
  engine::RefPtr<engine::Node> close = engine::Node::create();
  // Tag 0 closes the dialog.
  close->setTag(0);
  welcome->onInfoDialogClick(close.get(), engine::Touch());
  EXPECT_FALSE(dialog->isShowing());
}

TEST_F(WelcomeTest, TheBackKeyAsksWhetherToQuit) {
  Welcome* welcome = open();
  ASSERT_NE(welcome, nullptr);
  // Drops what opening the scene sent, so the request found last comes from the key.
  bridge.requests.clear();
  engine::Director::shared().getKeyDispatcher().dispatchKey(engine::KeyDispatcher::Key::Back);
  ASSERT_FALSE(bridge.requests.empty());
  EXPECT_EQ(bridge.requests.back(), (RecordingBridge::Request{'v', engine::bridge::QUIT, 0, ""}));
}

}  // namespace

namespace {

TEST_F(WelcomeTest, TheMusicSwitchPersistsAcrossARestart) {
  Welcome* welcome = open();
  ASSERT_NE(welcome, nullptr);
  engine::Node* music = welcome->getToolbar()->getItemByTag(Welcome::TAG_MUSIC);
  ASSERT_NE(music, nullptr);
  welcome->getToolbar()->onMenuClick(music);
  EXPECT_EQ(KQUtils::getIsBGMusicMute(), 1);
  // Reopening the store makes the second check read the saved setting rather than a value held in
  // memory.
  restartStore();
  EXPECT_EQ(KQUtils::getIsBGMusicMute(), 1);
}

TEST_F(WelcomeTest, AYesToTheQuitQuestionEndsTheApp) {
  Welcome* welcome = open();
  ASSERT_NE(welcome, nullptr);
  KQUtils::start();  // the answers reach the toolkit from here on
  engine::Director::shared().getKeyDispatcher().dispatchKey(engine::KeyDispatcher::Key::Back);
  // The answer carries the action it belongs to, which is how a "Y" is matched to the quit
  // question. The director only records the request, and the test reads that flag.
  engine::deliverBridgeAnswer(0, "Y", engine::bridge::QUIT);
  EXPECT_TRUE(engine::Director::shared().isQuitRequested());
}

}  // namespace
