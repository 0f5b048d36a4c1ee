/*
 * Loads numbered pictures into one frame animation and runs it as the sprite's tagged action.
 * initAni has to succeed before the three-flag playAni can start anything, while the other
 * overload runs a caller's action without it. Both go through stopAni first and share one tag, so
 * a new start replaces the running animation.
 */
#include "toolkit/KQSpriteAni.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/KQUtils.h"

KQSpriteAni* KQSpriteAni::create(const std::string& file) {
  return engine::createWith<KQSpriteAni>([&](KQSpriteAni& s) { return s.initWithFile(file); });
}

void KQSpriteAni::initAni(const std::string& prefix, int count, float secondsPerFrame, unsigned loops,
                          bool restoreAtEnd, int first, int digits) {
  stopAllActions();
  animation_ = nullptr;
  char** files = KQUtils::createFileList(prefix, count, first, digits);
  std::vector<engine::SpriteFrame*> frames;
  for (int i = 0; i < count && files; ++i) {
    engine::Texture* texture = engine::TextureCache::shared().addImage(files[i]);
    if (!texture) continue;  // a missing frame is skipped (logged by the cache)
    frames.push_back(engine::SpriteFrame::createWithTexture(texture));
  }
  // Freed before the empty check, so the early return leaks nothing; a null list is accepted.
  KQUtils::deleteFileList(files, count);
  if (frames.empty()) {
    engine::logWarning("KQUtils", "%s: %s", "initAni", "no frame could be loaded");
    return;
  }
  animation_ = engine::Animation::create(frames, secondsPerFrame, loops);
  if (animation_) animation_->setRestoreOriginalFrame(restoreAtEnd);
}

void KQSpriteAni::playAni(bool forever, bool restoreFirst, bool reverse) {
  stopAni(restoreFirst);
  // Tested after stopAni, so a call without an animation still ends the running action.
  if (!animation_) return;
  engine::ActionInterval* animate =
      engine::Animate::create(reverse ? animation_->reversed() : animation_.get());
  if (!animate) return;
  engine::Action* action = forever ? static_cast<engine::Action*>(engine::RepeatForever::create(animate)) : animate;
  // The tag goes on the outermost action, the one handed to runAction, because stopAni finds it by
  // that tag.
  action->setTag(ANIMATION_TAG);
  runAction(action);
}

void KQSpriteAni::playAni(engine::FiniteTimeAction* action, bool restoreFirst) {
  stopAni(restoreFirst);
  if (!action) return;
  action->setTag(ANIMATION_TAG);
  runAction(action);
}

void KQSpriteAni::stopAni(bool restore) {
  stopActionByTag(ANIMATION_TAG);
  if (restore) restoreToOriginalFrame();
}

void KQSpriteAni::restoreToOriginalFrame() {
  if (!getSpriteFileName().empty()) showPictureOf(getSpriteFileName());
}
