/*
 * Builds a modal dialog around a layout, wires its ok button and shows it; the click then closes
 * the dialog and calls the room back. The checks that return null come before the parent gets a
 * child or a voice line plays, so a failed open adds nothing to the room.
 */
#include "scenes/common/DutyExplanation.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {
constexpr int kOkClickEffectUnchanged = 2;
}

// When this returns null the closed handler is not called, so a caller waiting for it must go on
// by itself.
DutyExplanation* DutyExplanation::open(engine::Node* parent, const DutyExplanationDef& def,
                                       const ClosedHandler& onClosed) {
  if (!parent) return nullptr;
  KQLayerJson* layout = KQLayerJson::create(def.layoutFile);
  // A dialog without its button could never be closed.
  KQBase* ok = layout ? KQBase::convertToKQBase(layout->getSubNodeByKey("ok")) : nullptr;
  if (!ok) {
    engine::logError("DutyExplanation", "explanation '%s' cannot be read or has no \"ok\"; the room goes on without it",
                     def.layoutFile.c_str());
    return nullptr;
  }
  DutyExplanation* dialog =
      engine::createWith<DutyExplanation>([&](DutyExplanation& d) { return d.init(layout); });
  if (!dialog) return nullptr;
  // Both are set before ok is wired, because dialogOnClick reads them.
  dialog->okPlaysButton_ = def.okPlaysButton;
  dialog->onClosed_ = onClosed;
  layout->setSubNodeOnClick("ok", dialog, &DutyExplanation::dialogOnClick, kOkClickEffectUnchanged,
                            def.okTouchPriority, true);
  ok->defaultClickMoveEffect();
  layout->setAnchorPoint({0.5f, 0.5f});
  const engine::Size window = engine::Director::shared().getWinSize();
  dialog->setPosition(window.width / 2, window.height / 2);
  parent->addChild(dialog, def.zOrder);
  if (!def.voice.empty()) KQUtils::playEffect(def.voice);
  dialog->TNModalDialog::show(TNModalDialogAnimationTypeZoom);
  return dialog;
}

void DutyExplanation::dialogOnClick(engine::Node*, const engine::Touch&) {
  // Stopping comes first: it cuts a voice line still playing, and in the other order it would cut
  // the button sound as well.
  if (okPlaysButton_) {
    KQUtils::stopAllEffect();
    KQUtils::playEffect("button");
  }
  close(true);
  onClosed_();
}
