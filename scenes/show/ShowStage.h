// ShowStage: the scenery behind the princess in the show scene, one of three
// stages (ChangeRoom, Party, Deck) built from a JSON layout. A stage takes the
// princess layer (g_modelToShow) into its layout in front of the scenery,
// lets her speak on a fixed timer and, with the boyfriend on stage, has him
// speak once 5 s after it appeared. The show scene owns the stage (tag 111)
// and removes it to change it; removal stops every timer the stage runs.
// Engine thread only.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class KQLayerJson;

// Which of the princess's two fixed lines comes next (0: "take a picture",
// 1: "I'm the princess"); shared by the three stages and never reset.
extern int g_music1Play;

class ShowStage : public engine::Layer {
 public:
  static constexpr int CHANGE_ROOM = 1;
  static constexpr int PARTY = 2;
  static constexpr int DECK = 3;
  // The princess layer's depth in the stage layout: scenery below is behind her.
  static constexpr int PRINCESS_Z_ORDER = 15;
  static constexpr float BOYFRIEND_LINE_DELAY = 5;

  // The stage numbered 1..3; null (logged) for another number or a failed build.
  static ShowStage* createStage(int number);
  // The background tune of stage `number` (4, 5, 6), 0 for another number.
  static int tuneOf(int number);

  bool init() override;
  void onEnterTransitionDidFinish() override;

  // The voice timer's two steps: the alternating fixed line, a random line.
  void music1();
  void music2();
  // The boyfriend's line on this stage (no presence check, no button sound).
  void playBoyMusic();
  // Stops every effect (then plays "button" when asked) and one of the
  // boyfriend's five lines at random.
  static void playBoyfriendLine(bool withButton);

  KQLayerJson* getLayout() const { return layout_.get(); }

 protected:
  virtual const char* layoutFile() const = 0;
  virtual int layoutZOrder() const { return 0; }
  // The stage's own decorations, once the layout is in.
  virtual void initDecorations() {}
  // Moves the princess layer into the layout at PRINCESS_Z_ORDER, keeping her
  // actions (her blink) running.
  virtual void initModel();
  // The stage has appeared (after the boyfriend's timer has started).
  virtual void onStageAppeared() {}
  // Whether appearing drops the textures no node holds any more.
  virtual bool purgesOnAppearance() const { return true; }

  engine::RefPtr<KQLayerJson> layout_;
};
