/*
 * Creates the stage for a number and runs what the stages have in common. init() loads the layout,
 * moves the princess published in g_modelToShow into it and starts an endless voice timer, so she
 * must be published before createStage() is called. Once the stage has appeared, a boyfriend who
 * is present gets one delayed line of his own. The timer is an action of the stage itself and ends
 * when the stage is removed with clean-up.
 */
#include "scenes/show/ShowStage.h"

#include <iterator>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/show/ChangeRoom.h"
#include "scenes/show/Deck.h"
#include "scenes/show/Party.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"

// Which fixed line music1() plays next: 0 asks for a picture, 1 is the princess line. Being
// global, it keeps alternating across stage changes.
int g_music1Play = 0;

namespace {

constexpr const char* kTag = "ShowStage";
// The voice timer: a fixed line after 1 s, a random one 6 s later, then 4 s of quiet.
constexpr float kFirstLineDelay = 1;
constexpr float kSecondLineDelay = 6;
// One round lasts 1 + 6 + 4 = 11 s: the lines come at 1 s and 7 s, then at 12 s and 18 s.
constexpr float kQuietAfterLines = 4;

// Made once: the sound keys are longer than a string holds without the heap.
const std::string kTakeAPictureLine = "show_please_thake_a_picture_for_me";
const std::string kPrincessLine = "show_i'm_the_princess";
const std::string kBoyfriendLines[] = {
    "show_boy_it's_my_distinguished_honor_to_meet_you",
    "show_boy_this_dress_suits_you_very_fine",
    "show_boy_may_i_have_this_honor_to_invite_you_for_a_dance",
    "show_boy_yes_your_highness",
    "show_boy_you_look_so_fantastic",
};

}  // namespace

ShowStage* ShowStage::createStage(int number) {
  ShowStage* stage = nullptr;
  switch (number) {
    case CHANGE_ROOM: stage = engine::createDefault<ChangeRoom>(); break;
    case PARTY: stage = engine::createDefault<Party>(); break;
    case DECK: stage = engine::createDefault<Deck>(); break;
    default:
      engine::logError(kTag, "there is no stage %d", number);
      return nullptr;
  }
  if (!stage) engine::logError(kTag, "stage %d could not be built", number);
  return stage;
}

int ShowStage::tuneOf(int number) {
  // The stages' tunes follow one another from 4, so stage 1 gets tune 4 and stage 3 gets tune 6; a
  // number outside the range gets 0.
  return number >= CHANGE_ROOM && number <= DECK ? number + 3 : 0;
}

bool ShowStage::init() {
  KQUtils::randomize();
  if (!Layer::init()) return false;
  layout_ = KQLayerJson::create(layoutFile());
  // Without a layout there is nowhere to put the princess, so init stops before she is taken from
  // her present parent.
  if (!layout_) return false;
  addChild(layout_.get(), layoutZOrder());
  initDecorations();
  initModel();
  runAction(engine::RepeatForever::create(engine::Sequence::create({
      engine::DelayTime::create(kFirstLineDelay),
      engine::CallFunc::create(this, &ShowStage::music1),
      engine::DelayTime::create(kSecondLineDelay),
      engine::CallFunc::create(this, &ShowStage::music2),
      engine::DelayTime::create(kQuietAfterLines),
  })));
  return true;
}

void ShowStage::initModel() {
  // This reference keeps her alive between leaving the old parent and joining the layout.
  const engine::RefPtr<engine::Node> princess(g_modelToShow);
  if (!princess) return;
  // Detached without clean-up, so her running blink survives the move.
  princess->removeFromParent(false);
  layout_->addChild(princess.get(), PRINCESS_Z_ORDER);
}

void ShowStage::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  if (g_boyIsHere == 1) {
    runAction(engine::Sequence::create({engine::DelayTime::create(BOYFRIEND_LINE_DELAY),
                                        engine::CallFunc::create(this, &ShowStage::playBoyMusic)}));
  }
  onStageAppeared();
  if (purgesOnAppearance()) purgeUnusedTextures("onEnterTransitionDidFinish");
}

void ShowStage::music1() {
  if (g_music1Play == 0) {
    KQUtils::playEffect(kTakeAPictureLine);
    g_music1Play = 1;
  } else if (g_music1Play == 1) {
    KQUtils::playEffect(kPrincessLine);
    g_music1Play = 0;
  }
}

void ShowStage::music2() { Common::playRandomModelEffect(); }

void ShowStage::playBoyMusic() { playBoyfriendLine(false); }

void ShowStage::playBoyfriendLine(bool withButton) {
  // Stops first, so his line does not overlap one from the voice timer; the button sound comes
  // after the stop, or it would be cut off too.
  KQUtils::stopAllEffect();
  if (withButton) KQUtils::playEffect("button");
  constexpr int count = static_cast<int>(std::size(kBoyfriendLines));
  KQUtils::playEffect(kBoyfriendLines[KQUtils::randomInt(count)]);
}
