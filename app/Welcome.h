// Welcome: the title scene. The four princesses in a property-list layout;
// a first tap selects one (name label, voice line, flower burst), a second
// tap on her starts the game through the loading scene. A corner toolbar
// offers the information dialog and the music switch; the back key asks
// whether to quit. Entering resets the previous game's outfit.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class ParticleSystem;
class Scene;
class Touch;
}  // namespace engine
class KQLayerPList;
class TNModalDialog;
class TNToolbar;

class Welcome : public engine::Layer {
 public:
  // Toolbar and dialog button tags.
  static constexpr int TAG_INFO = 126;
  static constexpr int TAG_MUSIC = 3102;
  static constexpr int TAG_BACK = 3103;
  enum InfoButton { INFO_CLOSE = 0, INFO_LIKE_US = 1, INFO_CONTACT_US = 2, INFO_RATE = 3 };

  static engine::Scene* scene();
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void onModelClick(engine::Node* node, const engine::Touch& touch);
  void onButtonClick(engine::Ref* item);
  void onInfoDialogClick(engine::Node* node, const engine::Touch& touch);

  int getSelectedModel() const { return selectedModel_; }
  KQLayerPList* getModelLayout() const { return modelLayout_.get(); }
  TNModalDialog* getInfoDialog() const { return infoDialog_.get(); }
  TNToolbar* getToolbar() const { return toolbar_.get(); }

  // The voice line played instead of repeating `last`: `step` (1 or 2) further
  // on, 6 and above wrapping to 1.
  static int voiceAfterRepeat(int last, int step);

 private:
  void buildBackground();
  void buildModelLayout();
  void buildTitle();
  void buildToolbar();
  void buildInfoDialog();
  void selectModel(int model, const engine::Vec2& touchLocation);
  void startGame(int model);
  void showNameOf(int model);

  engine::RefPtr<TNToolbar> toolbar_;
  engine::RefPtr<TNModalDialog> infoDialog_;
  engine::RefPtr<KQLayerPList> modelLayout_;
  engine::RefPtr<engine::ParticleSystem> flowerBurst_;
  int selectedModel_ = 1;
  int lastVoice_ = 0;
};
