/*
 * Asks a survey question unless its answered flag is set, and runs the caller's continuation
 * either way. The static entry points go through askOnce to showDialog, where init loads the
 * layout, checks and wires its buttons and wraps it in a modal dialog. A click handler then sends
 * the analytics event, stores the flag and calls closeMe, which closes the dialog, runs the
 * continuation and schedules the removal. The age typed so far is kept in the layout's label and
 * nowhere else.
 */
#include "ui/TNPlayerSurvey.h"

#include <cstdlib>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/files/UserDefaults.h"
#include "engine/platform/BridgeActions.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/text/TextLabel.h"
#include "toolkit/KQInstantActions.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "ui/TNModalDialog.h"

namespace {
constexpr const char* TAG = "KQUtils";
constexpr const char* GIRL_BUTTON = "btnGirl";
constexpr const char* BOY_BUTTON = "btnBoy";
constexpr const char* OK_BUTTON = "btnOK";
constexpr const char* CANCEL_BUTTON = "btnCancel";
constexpr const char* AGE_LABEL = "textAge";
constexpr const char* DIGIT_PREFIX = "num";

// The key of a digit button: 7 gives "num7". onAgeButtonClick relies on this shape, three letters
// and one digit, when it takes the last character as the digit.
std::string digitKey(int digit) { return DIGIT_PREFIX + std::to_string(digit); }
}  // namespace

const char* TNPlayerSurvey::layoutFile(int type) {
  switch (type) {
    case TNSurveyTypeGender: return "playerSurvey/gender/gender.json";
    case TNSurveyTypeAgePink: return "playerSurvey/age_pink/age_pink.json";
    case TNSurveyTypeAgeGreen: return "playerSurvey/age_green/age_green.json";
    default: return nullptr;
  }
}

// ---- Asking once ---------------------------------------------------------------------

void TNPlayerSurvey::showGenderDialog(engine::Node* parent, int zOrder) {
  askOnce(GENDER_ANSWERED_KEY, TNSurveyTypeGender, parent, zOrder, Continuation());
}

// Shares its answered flag with the green variant, so an age given in either one stops both from
// asking again.
void TNPlayerSurvey::showAgeDialogPink(engine::Node* parent, int zOrder) {
  askOnce(AGE_ANSWERED_KEY, TNSurveyTypeAgePink, parent, zOrder, Continuation());
}

void TNPlayerSurvey::showAgeDialogGreen(engine::Node* parent, int zOrder) {
  askOnce(AGE_ANSWERED_KEY, TNSurveyTypeAgeGreen, parent, zOrder, Continuation());
}

// A flag that was never stored reads as false, meaning not answered. showDialog does not look at
// the flag, so calling it directly asks again. Continuations are invoked without a test, including
// the empty one passed by the overloads without a target.
void TNPlayerSurvey::askOnce(const char* answeredKey, int type, engine::Node* parent, int zOrder,
                             Continuation handler) {
  if (engine::UserDefaults::shared().getBool(answeredKey, false)) {
    handler();
    return;
  }
  showDialog(type, parent, zOrder, handler);
}

void TNPlayerSurvey::showDialog(int type, engine::Node* parent, int zOrder, Continuation handler) {
  if (!parent) engine::logDebug(TAG, "%s: %s %d", "TNPlayerSurvey", "no parent for survey type", type);
  TNPlayerSurvey* survey = parent ? create(type, handler) : nullptr;
  if (!survey) {
    // A dialog without its buttons would have no way out: go on without it.
    handler();
    return;
  }
  parent->addChild(survey, zOrder);
  survey->show();
}

// ---- Building ---------------------------------------------------------------------------

TNPlayerSurvey* TNPlayerSurvey::create(int type, Continuation handler) {
  return engine::createWith<TNPlayerSurvey>([&](TNPlayerSurvey& s) { return s.init(type, handler); });
}

// The order matters: hasAnswerButtons and the wiring read type_ and layout_, and the dialog wraps
// the finished layout. Any false return makes showDialog run the continuation instead of showing a
// survey.
bool TNPlayerSurvey::init(int type, Continuation handler) {
  type_ = type;
  continuation_ = handler;
  if (!KQLayer::init()) return false;
  const char* file = layoutFile(type);
  if (!file) {
    engine::logDebug(TAG, "%s: %s %d", "TNPlayerSurvey", "unknown survey type", type);
    return false;
  }
  layout_ = KQLayerJson::create(file);
  if (!layout_ || !hasAnswerButtons()) {
    engine::logDebug(TAG, "%s: %s", "TNPlayerSurvey", (std::string("no answer buttons in ") + file).c_str());
    return false;
  }
  if (type == TNSurveyTypeGender) initGender(BUTTON_TOUCH_PRIORITY);
  else initAge(BUTTON_TOUCH_PRIORITY);

  const engine::Size window = engine::Director::shared().getWinSize();
  layout_->setAnchorPoint({0.5f, 0.5f});
  layout_->ignoreAnchorPointForPosition(false);
  layout_->setPosition({window.width / 2, window.height / 2});
  dialog_ = TNModalDialog::create(layout_.get());
  if (!dialog_) return false;
  dialog_->setNewTouchPriority(DIALOG_TOUCH_PRIORITY);
  addChild(dialog_.get());
  return true;
}

// A button counts when its node exists and is also a KQBase. The cancel button is not required,
// and setCancelVisible copes with its absence.
bool TNPlayerSurvey::hasAnswerButtons() const {
  auto has = [&](const std::string& key) { return KQBase::convertToKQBase(layout_->getSubNodeByKey(key)) != nullptr; };
  if (type_ == TNSurveyTypeGender) return has(GIRL_BUTTON) && has(BOY_BUTTON);
  // Without the label no age can be entered either.
  if (!has(OK_BUTTON) || !layout_->getSubLabelByKey(AGE_LABEL)) return false;
  for (int d = 0; d <= 9; ++d) {
    if (!has(digitKey(d))) return false;
  }
  return true;
}

void TNPlayerSurvey::initGender(int priority) {
  for (const char* key : {GIRL_BUTTON, BOY_BUTTON}) {
    layout_->setSubNodeOnClick(key, this, &TNPlayerSurvey::onGenderButtonClick, 1, priority, true);
  }
}

// Cancel starts hidden, appears with an accepted digit and hides again once it has cleared the
// text. All the buttons share one handler, which tells them apart by their layout key.
void TNPlayerSurvey::initAge(int priority) {
  setCancelVisible(false);
  for (const char* key : {CANCEL_BUTTON, OK_BUTTON}) {
    layout_->setSubNodeOnClick(key, this, &TNPlayerSurvey::onAgeButtonClick, 1, priority, true);
  }
  for (int d = 0; d <= 9; ++d) {
    layout_->setSubNodeOnClick(digitKey(d), this, &TNPlayerSurvey::onAgeButtonClick, 1, priority, true);
  }
}

void TNPlayerSurvey::show() { dialog_->show(TNModalDialogAnimationTypePop); }

// ---- Answers ----------------------------------------------------------------------------

void TNPlayerSurvey::setAnswered(const char* key) {
  // Flushed at once so that the answer does not wait for a later write and get lost if the app
  // ends first.
  engine::UserDefaults& store = engine::UserDefaults::shared();
  store.setBool(key, true);
  store.flush();
}

void TNPlayerSurvey::onGenderButtonClick(engine::Node* node, const engine::Touch&) {
  const std::string* key = layout_->getSubKeyByNode(node);
  if (!key) return;
  if (*key == GIRL_BUTTON) KQUtils::callaction_void(engine::bridge::ANALYTICS_EVENT, "gender,girl");
  else if (*key == BOY_BUTTON) KQUtils::callaction_void(engine::bridge::ANALYTICS_EVENT, "gender,boy");
  else return;
  // Stored before closeMe, because closeMe runs the continuation synchronously: a continuation
  // that asks for the gender again finds it answered.
  setAnswered(GENDER_ANSWERED_KEY);
  closeMe();
}

std::string TNPlayerSurvey::ageText() const {
  const engine::TextLabel* label = layout_->getSubLabelByKey(AGE_LABEL);
  return label ? label->getString() : std::string();
}

void TNPlayerSurvey::setAgeText(const std::string& text) {
  if (engine::TextLabel* label = layout_->getSubLabelByKey(AGE_LABEL)) label->setString(text);
}

void TNPlayerSurvey::setCancelVisible(bool visible) {
  if (engine::Node* cancel = layout_->getSubNodeByKey(CANCEL_BUTTON)) cancel->setVisible(visible);
}

void TNPlayerSurvey::onAgeButtonClick(engine::Node* node, const engine::Touch&) {
  const std::string* found = layout_->getSubKeyByNode(node);
  if (!found) return;
  const std::string key = *found;
  const std::string age = ageText();
  if (key == OK_BUTTON) {
    // Rejects an empty entry as well as "0" and "00", which atoi turns into 0. The event carries
    // the text as typed, so "07" passes as 7 and is sent as "age,07".
    if (!age.empty() && std::atoi(age.c_str()) > 0) {
      KQUtils::callaction_void(engine::bridge::ANALYTICS_EVENT, "age," + age);
      setAnswered(AGE_ANSWERED_KEY);
      closeMe();
    } else {
      KQUtils::showMessage("Please enter your Age.");
    }
  } else if (key == CANCEL_BUTTON) {
    setAgeText("");
    setCancelVisible(false);
  } else if (KQUtils::startWith(key, DIGIT_PREFIX) && key.size() == 4) {
    // With two digits entered, further digits are ignored until cancel clears the text.
    if (age.size() >= MAX_AGE_DIGITS) return;
    setCancelVisible(true);
    // The key's last character is the digit: "1" followed by a tap on "num7" gives "17".
    setAgeText(age + key.back());
  }
}

// The continuation runs while the dialog is still closing. The dialog is closed without removal
// because the whole survey leaves its parent after REMOVE_DELAY, 1 second, which is later than the
// dialog's own HIDE_DELAY of 0.6 seconds.
void TNPlayerSurvey::closeMe() {
  KQUtils::playEffect("close");
  dialog_->close(false);
  continuation_();
  runAction(engine::Sequence::create({engine::DelayTime::create(REMOVE_DELAY), KQActionRemove::create()}));
}
