// The player survey with the asset pack's layouts on the headless GL
// context: answered by real taps on its buttons, asked once per store, and
// reported through the recording bridge.
#include "ui/TNPlayerSurvey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/BridgeActions.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"
#include "toolkit/KQSprite.h"
#include "toolkit/ToolkitGLTest.h"
#include "toolkit/layout/KQLayerJson.h"
#include "ui/TNModalDialog.h"

namespace {

// Counts how often control comes back to the opener, which tells a survey that was answered or
// skipped from one still waiting on screen.
class Caller : public engine::Ref {
 public:
  bool init() { return true; }
  void onSurveyDone() { ++done; }
  int done = 0;
};

// Keeps one caller per test and looks the survey up among the scene's children each time, so the
// helpers never hold a pointer to a survey that has since been removed.
class TNPlayerSurveyTest : public ToolkitGLTest {
 protected:
  void SetUp() override {
    ToolkitGLTest::SetUp();
    // The asset pack is searched first here. The test that edits layouts turns the order round so
    // that its copies in folder_ hide the originals.
    engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR, folder_.string()});
    KQUtils::addEffect("sound/close.mp3");
    caller = engine::createDefault<Caller>();
  }
  void TearDown() override {
    // Released while the base fixture is still up, the reverse of the order in SetUp.
    caller = nullptr;
    ToolkitGLTest::TearDown();
  }
  engine::Scene* scene() { return engine::Director::shared().getRunningScene(); }
  // The survey the scene holds, or null.
  TNPlayerSurvey* survey() {
    for (const auto& child : scene()->getChildren()) {
      if (auto* s = dynamic_cast<TNPlayerSurvey*>(child.get())) return s;
    }
    return nullptr;
  }
  // Opens a survey of the type and lets its pop-up finish.
  TNPlayerSurvey* open(int type) {
    // Any type other than gender and pink opens the green layout, so this helper cannot be used to
    // try an unknown type.
    switch (type) {
      case TNSurveyTypeGender:
        TNPlayerSurvey::showGenderDialog(scene(), 10, caller.get(), &Caller::onSurveyDone);
        break;
      case TNSurveyTypeAgePink:
        TNPlayerSurvey::showAgeDialogPink(scene(), 10, caller.get(), &Caller::onSurveyDone);
        break;
      default:
        TNPlayerSurvey::showAgeDialogGreen(scene(), 10, caller.get(), &Caller::onSurveyDone);
    }
    // The wait comes before the lookup, so a null result means that the survey was refused, not
    // that it was still on its way.
    runFor(0.6f);
    return survey();
  }
  // Taps the middle of the layout node named `key`.
  void press(const std::string& key) {
    // A failed ASSERT leaves only this helper; the calling test runs on and reports at its own
    // next expectation.
    ASSERT_NE(survey(), nullptr) << "no survey to press " << key << " on";
    engine::Node* node = survey()->getLayout()->getSubNodeByKey(key);
    ASSERT_NE(node, nullptr) << key;
    const engine::Size size = node->getContentSize();
    // The point is half the size in the node's own space, whatever its anchor is; the conversion
    // then accounts for the position and scale of the node and its parents.
    const engine::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
    touches.handleTouchBegan(1, at);
    touches.handleTouchEnded(1, at);
    clock.advance(1000);  // no two taps make a double click
  }
  std::string ageText() { return survey()->getLayout()->getSubLabelByKey("textAge")->getString(); }
  bool cancelVisible() { return survey()->getLayout()->getSubNodeByKey("btnCancel")->isVisible(); }
  // The analytics events sent so far.
  std::vector<std::string> events() const {
    // Keeps the order in which the bridge recorded the requests. Tests clear bridge.requests when
    // they want to count from nothing.
    std::vector<std::string> out;
    for (const RecordingBridge::Request& r : bridge.requests) {
      if (r.action == engine::bridge::ANALYTICS_EVENT) out.push_back(r.text);
    }
    return out;
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const RecordingBridge::Request& r : bridge.requests) {
      if (r.action == engine::bridge::SHOW_MESSAGE) out.push_back(r.text);
    }
    return out;
  }

  engine::RefPtr<Caller> caller;
};

TEST_F(TNPlayerSurveyTest, GenderAnswerIsReportedRememberedAndCloses) {
  const struct {
    const char* button;
    const char* event;
  } cases[] = {{"btnGirl", "gender,girl"}, {"btnBoy", "gender,boy"}};
  for (const auto& c : cases) {
    // The answer from the previous round is stored, and would make the next survey be skipped
    // instead of shown.
    engine::UserDefaults::shared().setBool(TNPlayerSurvey::GENDER_ANSWERED_KEY, false);
    bridge.requests.clear();
    caller->done = 0;
    TNPlayerSurvey* shown = open(TNSurveyTypeGender);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->getDialog()->isShowing());
    EXPECT_EQ(caller->done, 0);

    press(c.button);
    EXPECT_EQ(events(), std::vector<std::string>{c.event});
    EXPECT_EQ(caller->done, 1);
    // The pointer can still be used here because a closed survey stays in the scene for about a
    // second; it must not be touched after the runFor below.
    EXPECT_FALSE(shown->getDialog()->isShowing());
    EXPECT_EQ(audio.playedEffects().back(), "sound/close.mp3");
    // Reopening the store makes the next read come from what was written out, not from a value
    // still held in memory.
    restartStore();
    EXPECT_TRUE(engine::UserDefaults::shared().getBool(TNPlayerSurvey::GENDER_ANSWERED_KEY)) << "flushed";
    runFor(1.1f);
    EXPECT_EQ(survey(), nullptr) << "removed a second after closing";
  }
}

TEST_F(TNPlayerSurveyTest, AnsweredQuestionIsNotAskedAgain) {
  open(TNSurveyTypeGender);
  press("btnGirl");
  // Lets the answered survey leave the scene; otherwise survey() would find the old one and the
  // next open would seem to have shown something.
  runFor(1.1f);
  bridge.requests.clear();
  caller->done = 0;

  EXPECT_EQ(open(TNSurveyTypeGender), nullptr);
  EXPECT_EQ(caller->done, 1) << "the continuation runs at once";
  // The age is still unanswered; answering one age layout answers both.
  ASSERT_NE(open(TNSurveyTypeAgePink), nullptr);
  press("num7");
  press("btnOK");
  runFor(1.1f);
  EXPECT_EQ(open(TNSurveyTypeAgeGreen), nullptr);
  // Three calls since the reset: the skipped gender question, the answered pink layout and the
  // skipped green one.
  EXPECT_EQ(caller->done, 3);
  // A skipped question sends no event, and the gender answer was cleared above, so the age alone
  // is left. One digit is enough and is reported without padding.
  EXPECT_EQ(events(), std::vector<std::string>{"age,7"});
}

TEST_F(TNPlayerSurveyTest, AgeKeypadTakesTwoDigitsAndReportsThem) {
  for (int type : {TNSurveyTypeAgePink, TNSurveyTypeAgeGreen}) {
    // Both layouts share this flag, so without the reset the pink answer would keep the green
    // layout from opening.
    engine::UserDefaults::shared().setBool(TNPlayerSurvey::AGE_ANSWERED_KEY, false);
    bridge.requests.clear();
    TNPlayerSurvey* shown = open(type);
    ASSERT_NE(shown, nullptr) << type;
    EXPECT_EQ(ageText(), "");
    EXPECT_FALSE(cancelVisible());
    press("num1");
    EXPECT_TRUE(cancelVisible());
    press("num2");
    press("num3");  // a third digit is ignored
    EXPECT_EQ(ageText(), "12");
    press("btnCancel");
    EXPECT_EQ(ageText(), "");
    EXPECT_FALSE(cancelVisible());
    press("num0");
    press("num9");
    // The age is kept as the typed text, not as a number, so the leading zero survives into both
    // the label and the event.
    EXPECT_EQ(ageText(), "09");
    press("btnOK");
    EXPECT_EQ(events(), std::vector<std::string>{"age,09"}) << type;
    EXPECT_TRUE(engine::UserDefaults::shared().getBool(TNPlayerSurvey::AGE_ANSWERED_KEY));
    EXPECT_FALSE(shown->getDialog()->isShowing());
    runFor(1.1f);
  }
}

// Tries OK on an empty text, on 0 and on 00. A refusal does not clear the digits, which is why the
// second 0 joins the first.
TEST_F(TNPlayerSurveyTest, EmptyOrZeroAgeIsRefusedWithAMessage) {
  TNPlayerSurvey* shown = open(TNSurveyTypeAgePink);
  ASSERT_NE(shown, nullptr);
  press("btnOK");
  press("num0");
  press("btnOK");
  press("num0");
  press("btnOK");
  EXPECT_EQ(ageText(), "00");
  // Three copies of the same text, one for each refused tap on OK.
  EXPECT_EQ(messages(), std::vector<std::string>(3, "Please enter your Age."));
  EXPECT_TRUE(events().empty());
  EXPECT_TRUE(shown->getDialog()->isShowing());
  EXPECT_FALSE(engine::UserDefaults::shared().getBool(TNPlayerSurvey::AGE_ANSWERED_KEY));
  EXPECT_EQ(caller->done, 0);
}

TEST_F(TNPlayerSurveyTest, OnlyAnAnswerClosesTheSurvey) {
  TNPlayerSurvey* shown = open(TNSurveyTypeGender);
  ASSERT_NE(shown, nullptr);
  engine::TouchDispatcher& touches = engine::Director::shared().getTouchDispatcher();
  touches.handleTouchBegan(1, {5, 5});  // on the mask, outside the layout
  touches.handleTouchEnded(1, {5, 5});
  // Longer than the second after which a closed survey is removed, so a survey closed by the tap
  // would be gone by now.
  runFor(1.1f);
  EXPECT_EQ(survey(), shown);
  EXPECT_TRUE(shown->getDialog()->isShowing());
  EXPECT_EQ(caller->done, 0);
}

TEST_F(TNPlayerSurveyTest, ButtonsComeBeforeTheDialogAndOtherModalDialogs) {
  // An ordinary modal dialog covering the window, shown first.
  KQSprite* cover = KQSprite::create();
  cover->setContentSize({768, 1024});
  cover->setAnchorPoint({0, 0});
  TNModalDialog* other = TNModalDialog::create(cover);
  ASSERT_NE(other, nullptr);
  // Its z-order of 20 puts this dialog above the survey, which open adds at 10. The button must
  // win by touch priority, not by being drawn on top.
  scene()->addChild(other, 20);
  other->show(1);
  TNPlayerSurvey* shown = open(TNSurveyTypeGender);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->getDialog()->touchPriority, TNPlayerSurvey::DIALOG_TOUCH_PRIORITY);
  KQBase* girl = KQBase::convertToKQBase(shown->getLayout()->getSubNodeByKey("btnGirl"));
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->touchPriority, TNPlayerSurvey::BUTTON_TOUCH_PRIORITY);
  press("btnGirl");
  EXPECT_EQ(events(), std::vector<std::string>{"gender,girl"});
}

// A layout without one of its answer buttons, or without the age label,
// could never be answered: nothing is shown, the caller goes on and the
// question stays open.
TEST_F(TNPlayerSurveyTest, ALayoutLackingAnAnswerButtonOrTheAgeLabelShowsNothing) {
  // One row per layout, each losing a different node that an answer needs.
  const struct {
    int type;
    const char* layout;
    const char* key;
    const char* answeredKey;
  } cases[] = {
      {TNSurveyTypeGender, "playerSurvey/gender/gender.json", "btnBoy", TNPlayerSurvey::GENDER_ANSWERED_KEY},
      {TNSurveyTypeAgePink, "playerSurvey/age_pink/age_pink.json", "textAge", TNPlayerSurvey::AGE_ANSWERED_KEY},
      {TNSurveyTypeAgeGreen, "playerSurvey/age_green/age_green.json", "num5", TNPlayerSurvey::AGE_ANSWERED_KEY},
  };
  // The test folder goes first so that the edited copy is loaded in place of the asset pack's file
  // at the same relative path.
  engine::FileUtils::shared().setSearchPaths({folder_.string(), VELMORA_ASSET_DIR});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    std::ifstream in(std::string(VELMORA_ASSET_DIR) + "/" + c.layout);
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    // Written with the same spacing as the layout files. If that spacing changed, the ASSERT below
    // would stop the test instead of letting it run on an unedited layout.
    const std::string name = std::string("\"name\": \"") + c.key + "\"";
    const size_t at = json.find(name);
    ASSERT_NE(at, std::string::npos);
    json.replace(at, name.size(), "\"name\": \"renamed\"");
    const std::filesystem::path copy = folder_ / c.layout;
    std::filesystem::create_directories(copy.parent_path());
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the survey reads it.
    std::ofstream(copy) << json;

    caller->done = 0;
    EXPECT_EQ(open(c.type), nullptr);
    EXPECT_EQ(caller->done, 1);
    EXPECT_FALSE(engine::UserDefaults::shared().getBool(c.answeredKey));
  }
}

TEST_F(TNPlayerSurveyTest, MissingLayoutShowsNothingAndGoesOn) {
  // Drops the asset pack from the search, so the layout cannot be found at all.
  engine::FileUtils::shared().setSearchPaths({folder_.string()});
  EXPECT_EQ(open(TNSurveyTypeGender), nullptr);
  EXPECT_EQ(caller->done, 1);
  EXPECT_FALSE(engine::UserDefaults::shared().getBool(TNPlayerSurvey::GENDER_ANSWERED_KEY));
  // Calls create directly because open would turn an unknown type into the green layout.
  EXPECT_EQ(TNPlayerSurvey::create(7, TNPlayerSurvey::Continuation()), nullptr) << "unknown type";
  // No continuation at all is fine too.
  TNPlayerSurvey::showAgeDialogPink(scene(), 1);
  EXPECT_EQ(survey(), nullptr);
}

}  // namespace
