// The street's building, its appearing and leaving, and the princess's
// greeting, which changes from visit to visit.
#include "scenes/street/Street.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Move.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/SceneFactory.h"
#include "scenes/common/SceneRoute.h"
#include "scenes/street/DailyBonus.h"
#include "toolkit/KQSprite.h"
#include "toolkit/KQUtils.h"
#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/skeleton/KQSkeletonAnimation.h"
#include "toolkit/widgets/KQHScrollLayer.h"
#include "ui/TNModalDialog.h"

namespace {

constexpr float kRandomTimeBase = 4;
constexpr int kRandomTimeSpread = 5;
constexpr float kFirstGreetingDelay = 1;
constexpr float kVoiceDelay = 1;
constexpr float kTalkSeconds = 4;
constexpr float kGestureSeconds = 3.5f;
constexpr float kPrincessScale = 0.7f;
constexpr int kPrincessZOrder = 100;
const engine::Vec2 kPrincessPosition(200, 100);
constexpr const char* kSkins[] = {"white", "lightBrown", "darkBrown", "black"};

}  // namespace

engine::Scene* Street::scene() { return createSceneWithLayer<Street>(); }

bool Street::init() {
  if (!KQLayer::init()) return false;
  KQUtils::randomize();
  initModel();
  initStreetHouse();
  initPopMenu();
  const float randomTime = kRandomTimeBase + static_cast<float>(KQUtils::randomInt(kRandomTimeSpread));
  runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::DelayTime::create(randomTime), engine::CallFunc::create(this, &Street::onRandomTime)})));
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kFirstGreetingDelay), engine::CallFunc::create(this, &Street::music1)}));
  scheduleUpdate();
  return true;
}

// A princess that cannot be read leaves princess_ null and the street opens without her; the
// greeting methods test for that.
void Street::initModel() {
  KQSkeletonAnimation* princess = KQSkeletonAnimation::createWithFile("show/street/skeleton/skeleton.json",
                                                                      "show/street/skeleton/skeleton.atlas", 1);
  if (!princess) {
    engine::logError("KQUtils", "%s: %s", "initModel", "the street princess cannot be read");
    return;
  }
  princess_ = princess;
  // g_flagModel counts from 1 and the skin table from 0, so model 3 is "darkBrown"; a value
  // outside 1 to 4 falls back to "white" instead of reading past the table.
  const int model = g_flagModel >= 1 && g_flagModel <= 4 ? g_flagModel : 1;
  princess->setSkin(kSkins[model - 1]);
  // A new skin's attachments show only once the slots are back in the setup pose, so this follows
  // setSkin.
  if (engine::skeleton::Skeleton* skeleton = princess->getSkeleton()) skeleton->setSlotsToSetupPose();
  princess->setScale(kPrincessScale);
  princess->playAnimation("standby", true, 0);
  princess->setPosition(kPrincessPosition);
  addChild(princess, kPrincessZOrder, TAG_PRINCESS);
}

// ---- Appearing and leaving -------------------------------------------------------------

void Street::onEnterTransitionDidFinish() {
  KQLayer::onEnterTransitionDidFinish();
  // Must run before the bubble is made: on a new date it draws the duties and sets the bubble
  // count back to 1, and createBubbleWihtDuty reads both.
  initDutyGameInt();
  Common::playBgMusic(2);
  purgeUnusedTextures("onEnterTransitionDidFinish");
  // music2 answers to sound flags 1 and 2, while music1, started by init's one-second timer,
  // answers to flag 0, so a visit gets one greeting at most.
  music2();
  // The tour runs only while the saved position is -1. onExit overwrites it with the strip's real
  // position, so a later visit normally has no tour.
  if (g_streetScrollPos == -1) startOpeningTour();
  // The first entry shows no bubble. The flag is cleared only after this test, so the next entry
  // can show one.
  if (!g_flagFirstEnter) createBubbleWihtDuty();
  g_flagFirstEnter = false;
  purgeUnusedTextures(nullptr);
}

// Moves the strip to its minimum position, the far end, over 80 seconds. Meanwhile following_
// makes update call followStrip each frame, which a move driven by an action needs because no drag
// events arrive.
void Street::startOpeningTour() {
  if (!strip_) return;
  following_ = true;
  const engine::Vec2 farEnd(strip_->getMinPosition(), strip_->getPositionY());
  strip_->runAction(engine::Sequence::create({engine::MoveTo::create(TOUR_SECONDS, farEnd),
                                              engine::CallFunc::create(this, &Street::onOpeningTourEnded)}));
}

void Street::onOpeningTourEnded() { following_ = false; }

void Street::onExit() {
  KQLayer::onExit();
  stopAllActions();
  // Saved while the strip still exists, wherever a drag or an unfinished tour left it.
  if (strip_) g_streetScrollPos = strip_->getPositionX();
  // Comes last, so the greeting of this visit has used the old value and the next visit starts
  // with the new one.
  advanceStreetSoundFlag();
}

void Street::update(float) {
  if (following_) followStrip();
}

// ---- Greeting ------------------------------------------------------------------------------

void Street::onRandomTime() {}

void Street::music1() {
  if (g_streetSoundFlag != 0) return;
  skeletonModelTalk();
  runAction(engine::Sequence::create(
      {engine::DelayTime::create(kVoiceDelay), engine::CallFunc::create(this, &Street::oHitsMusic)}));
}

// Called a second after the talk animation started, so the voice falls inside her four seconds of
// talking; the flag is tested again at that point.
void Street::oHitsMusic() {
  if (g_streetSoundFlag == 0) KQUtils::playEffect("street_Oh_its_so_crowded");
}

// Flag 1 gives a smile with a laugh one second into it, flag 2 a silent touch of the hair; with
// any other value nothing happens here.
void Street::music2() {
  if (g_streetSoundFlag == 1) {
    skeletonModelSmile();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kVoiceDelay), engine::CallFunc::create(this, &Street::playEffet)}));
  } else if (g_streetSoundFlag == 2) {
    skeletonModelTouchHair();
  }
}

void Street::playEffet() { Common::playModelEffectHaha(); }

void Street::skeletonModelTalk() { playGreeting("talk", kTalkSeconds); }

void Street::skeletonModelSmile() { playGreeting("smile", kGestureSeconds); }

void Street::skeletonModelTouchHair() { playGreeting("touchHair", kGestureSeconds); }

// The animation does not loop, so the timer is what returns her to the looping "standby".
// `seconds` has to cover the whole animation, or it is cut short. The timer runs on the princess,
// not on the street layer.
void Street::playGreeting(const char* animation, float seconds) {
  if (!princess_) return;
  princess_->playAnimation(animation, false, 0);
  princess_->runAction(engine::Sequence::create(
      {engine::DelayTime::create(seconds), engine::CallFunc::create(this, &Street::skeletonModelStandBy)}));
}

void Street::skeletonModelStandBy() {
  if (princess_) princess_->playAnimation("standby", true, 0);
}
