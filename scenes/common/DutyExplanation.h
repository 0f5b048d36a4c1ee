// DutyExplanation: the dialog that explains a daily duty or a mini-game's
// course before the player starts: a dialog layout in a modal dialog centred
// in the window, whose "ok" button closes it and tells the room. The room
// keeps playing behind the mask unless it pauses itself until the closing
// call-back. Engine thread only.
#pragma once

#include <string>

#include "engine/base/Handler.h"
#include "ui/TNModalDialog.h"

// How an explanation is shown; the defaults are the salon rooms'.
struct DutyExplanationDef {
  // The dialog layout, which holds the button "ok".
  std::string layoutFile;
  int zOrder = 200;
  int okTouchPriority = -200;
  // The voice line played when the dialog opens (empty: none).
  std::string voice;
  // "ok" stops every effect and plays "button" (the games' explanations).
  bool okPlaysButton = false;
};

class DutyExplanation : public TNModalDialog {
 public:
  using ClosedHandler = engine::Handler<void()>;

  // Builds the dialog into `parent` and opens it with the zoom animation;
  // `onClosed` runs when "ok" has closed it. Null (logged) when the layout
  // cannot be read.
  static DutyExplanation* open(engine::Node* parent, const DutyExplanationDef& def,
                               const ClosedHandler& onClosed = ClosedHandler());
  template <class T, class U>
  static DutyExplanation* open(engine::Node* parent, const DutyExplanationDef& def, T* target, void (U::*onClosed)()) {
    return open(parent, def, ClosedHandler(target, onClosed));
  }

  // "ok": closes the dialog (it leaves its parent afterwards) and reports.
  void dialogOnClick(engine::Node* button, const engine::Touch& touch);

 private:
  bool okPlaysButton_ = false;
  ClosedHandler onClosed_;
};
