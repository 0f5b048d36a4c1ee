// TNPlayerSurvey: asks the player once per installation for gender or age in
// a modal dialog built from a JSON layout, and reports the answer as an
// analytics event through the platform bridge. The answer sets a flag in the
// user-default store; later requests go straight to the caller's
// continuation. The survey is a layer added to the caller's parent node,
// which owns it until it removes itself after closing. Engine thread only.
#pragma once

#include <string>

#include "engine/base/Handler.h"
#include "engine/base/RefPtr.h"
#include "toolkit/KQLayer.h"

class KQLayerJson;
class TNModalDialog;

enum TNSurveyType {
  TNSurveyTypeGender = 0,
  TNSurveyTypeAgePink = 1,
  TNSurveyTypeAgeGreen = 2,
};

class TNPlayerSurvey : public KQLayer {
 public:
  // A member function of the caller without arguments, on the caller.
  using Continuation = engine::Handler<void()>;

  static constexpr const char* GENDER_ANSWERED_KEY = "playerSurveyGender";
  static constexpr const char* AGE_ANSWERED_KEY = "playerSurveyAge";
  // The buttons take touches before the dialog, and both before any
  // ordinary modal dialog.
  static constexpr int BUTTON_TOUCH_PRIORITY = -200001;
  static constexpr int DIALOG_TOUCH_PRIORITY = -200000;
  static constexpr int MAX_AGE_DIGITS = 2;
  static constexpr float REMOVE_DELAY = 1.0f;

  // Ask unless answered before; the continuation (when given) runs once the
  // player has answered, at once when there is nothing to ask, or when the
  // dialog cannot be built.
  template <class U>
  static void showGenderDialog(engine::Node* parent, int zOrder, U* target, void (U::*handler)()) {
    askOnce(GENDER_ANSWERED_KEY, TNSurveyTypeGender, parent, zOrder, Continuation(target, handler));
  }
  template <class U>
  static void showAgeDialogPink(engine::Node* parent, int zOrder, U* target, void (U::*handler)()) {
    askOnce(AGE_ANSWERED_KEY, TNSurveyTypeAgePink, parent, zOrder, Continuation(target, handler));
  }
  template <class U>
  static void showAgeDialogGreen(engine::Node* parent, int zOrder, U* target, void (U::*handler)()) {
    askOnce(AGE_ANSWERED_KEY, TNSurveyTypeAgeGreen, parent, zOrder, Continuation(target, handler));
  }
  // Without a continuation.
  static void showGenderDialog(engine::Node* parent, int zOrder);
  static void showAgeDialogPink(engine::Node* parent, int zOrder);
  static void showAgeDialogGreen(engine::Node* parent, int zOrder);

  // Creates a survey of the type, adds it to the parent and shows it; when
  // it cannot be built, adds nothing and runs the continuation.
  static void showDialog(int type, engine::Node* parent, int zOrder, Continuation handler);
  // Null (logged) when the type's layout or its answer buttons are missing.
  static TNPlayerSurvey* create(int type, Continuation handler);
  bool init(int type, Continuation handler);

  // The layout file of a type, or null for an unknown type.
  static const char* layoutFile(int type);

  // Pops the dialog up.
  void show();
  // Closes the dialog, runs the continuation and leaves the parent a second later.
  void closeMe();

  int getSurveyType() const { return type_; }
  KQLayerJson* getLayout() const { return layout_.get(); }
  TNModalDialog* getDialog() const { return dialog_.get(); }

 private:
  using KQLayer::init;
  static void askOnce(const char* answeredKey, int type, engine::Node* parent, int zOrder, Continuation handler);
  bool hasAnswerButtons() const;
  void initGender(int priority);
  void initAge(int priority);
  void onGenderButtonClick(engine::Node* node, const engine::Touch& touch);
  void onAgeButtonClick(engine::Node* node, const engine::Touch& touch);
  void setAnswered(const char* key);
  // The age entered so far ("" without the label).
  std::string ageText() const;
  void setAgeText(const std::string& text);
  void setCancelVisible(bool visible);

  int type_ = TNSurveyTypeGender;
  Continuation continuation_;
  engine::RefPtr<KQLayerJson> layout_;
  engine::RefPtr<TNModalDialog> dialog_;
};
