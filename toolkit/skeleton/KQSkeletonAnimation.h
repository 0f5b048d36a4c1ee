// KQSkeletonAnimation: a skeleton-playing node with the toolkit's touch
// behaviour. It plays animations on numbered tracks, reports completions and
// keyed events to listeners, answers slot and bone queries, and shows any
// texture in place of a slot's picture through a one-region atlas of its own.
// The skeleton data comes from files (the node keeps it), from a shared
// KQSkeletonData (retained) or from runtime data someone else keeps alive.
// Engine thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Handler.h"
#include "engine/sprite/Sprite.h"  // KQBase holds sprites
#include "toolkit/KQBase.h"
#include "toolkit/skeleton/KQSkeletonData.h"
#include "toolkit/skeleton/KQSkeletonNode.h"

namespace engine {
class Texture;
namespace skeleton {
class Animation;
class RegionAttachment;
}  // namespace skeleton
}  // namespace engine

class KQSkeletonAnimation : public KQSkeletonNode, public KQBase {
 public:
  using CompletedListener = engine::Handler<void(KQSkeletonAnimation*, int)>;
  // (node, event name, float value, int value, string value, track index)
  using EventListener =
      engine::Handler<void(KQSkeletonAnimation*, const std::string&, float, int, const std::string&, int)>;

  // Page name that setSlotTexture(slot, texture) registers its texture under.
  static constexpr const char* SLOT_TEXTURE_KEY = "_slotTextureKey_";

  KQSkeletonAnimation() = default;

  static KQSkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                             float scale);
  // Reads the JSON over an atlas the caller owns and keeps alive.
  static KQSkeletonAnimation* createWithFile(const std::string& skeletonFile, engine::skeleton::Atlas* atlas,
                                             float scale);
  // Shares runtime data that must outlive the node.
  static KQSkeletonAnimation* createWithData(const engine::skeleton::SkeletonData* data);
  // Shares (and retains) cached data.
  static KQSkeletonAnimation* createWithData(KQSkeletonData* data);

  // ---- Animation control ------------------------------------------------------------
  void playAnimation(const std::string& name, bool loop, int track);
  void addAnimation(const std::string& name, bool loop, int track, float delay);
  void stopAnimation(int track);
  void clearAllAnimation();
  const engine::skeleton::Animation* getAnimation(const std::string& name) const;
  void setAnimationMix(const std::string& from, const std::string& to, float duration, int unused);
  // Every ordered pair of distinct names among the first `count` gets the duration.
  void setAnimationMix(const std::string* names, int count, float duration, int unused);
  bool isSkeletonAniCompleted(int track) const;
  bool isAnimationLoop(int track) const;
  std::string getPlayingAnimationName(int track) const;
  // The animation that last started on the track ("" when none ever did).
  std::string getAnimationName(int track) const;

  template <class U>
  void setOnSkeletonCompleted(U* target, void (U::*fn)(KQSkeletonAnimation*, int)) {
    completedListener_ = CompletedListener(target, fn);
  }
  template <class U>
  void setOnSkeletonEventsTrigger(U* target, void (U::*fn)(KQSkeletonAnimation*, const std::string&, float, int,
                                                           const std::string&, int)) {
    eventListener_ = EventListener(target, fn);
  }

  // The node's own tag (KQBase keeps another).
  void setUserTag(float tag) { skeletonUserTag_ = tag; }
  float getUserTag() const { return skeletonUserTag_; }
  const std::string& getSkeletonDataFile() const { return skeletonFile_; }
  const std::string& getAtlasFile() const { return atlasFile_; }
  bool isOwnsSkeletonData() const { return ownsSkeletonData_; }

  // ---- Slot textures ------------------------------------------------------------------
  // Shows the image (a registry key or a picture file) in the slot, stretched
  // over the slot's setup picture. Nothing changes when the slot, the image or
  // the setup picture is missing.
  void setSlotTexture(const std::string& slotName, const std::string& imageKey, const std::string& pixelFormat);
  void setSlotTexture(const std::string& slotName, engine::Texture* texture);
  // Disposes the slot's replacement and leaves the slot showing nothing.
  void clearSlotTexture(const std::string& slotName);
  // Disposes the replacement the slot shows, if it shows one of this node's.
  void disposeSlotAttachment(engine::skeleton::Slot* slot);
  size_t getReplacementCount() const { return replacementAttachments_.size(); }

  // ---- Slot and bone geometry (missing names give zeros, logged) -----------------------
  engine::Vec2 getSlotWorldPosition(const std::string& slotName);
  engine::Vec2 getSlotWorldPosition(const engine::skeleton::Slot* slot);
  engine::Vec2 getBoneWorldPosition(const std::string& boneName);
  engine::Vec2 getBoneWorldPosition(const engine::skeleton::Bone* bone);
  engine::Vec2 getSlotAnchorPoint(const std::string& slotName);
  engine::Vec2 getSlotAnchorPoint(const engine::skeleton::Slot* slot);
  void getSlotInfo(const std::string& slotName, engine::Vec2& anchor, engine::Vec2& position, engine::Size& size,
                   float& rotation);
  void getSlotInfo(const engine::skeleton::Slot* slot, engine::Vec2& anchor, engine::Vec2& position,
                   engine::Size& size, float& rotation);

  // ---- Touch ----------------------------------------------------------------------------
  // Touches inside the box of (width, height) around the node's origin, placed by the anchor.
  void setTouchAbleSize(const engine::Size& size);
  bool containsTouchLocation(const engine::Touch& touch) override;

  // ---- KQBase node operations --------------------------------------------------
  engine::Node* nodeInstance() override { return this; }
  int kqInstanceKind() const override { return 3; }
  void loadSpriteTexture(bool) override {}
  void unloadSpriteTexture() override {}
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;
  engine::Rect getContentRectNotTransform() override;
  void setOpacity2(uint8_t) override {}
  void setColor2(const engine::Color3B& color) override;
  engine::Color3B getColor2() override { return storedColor_; }
  void runActionFadeIn(float duration, float delay, bool show, int unused, bool stopFirst) override;
  void runActionFadeOut(float duration, float delay, bool hide, int unused, bool stopFirst) override;
  void runActionFadeTo(uint8_t opacity, bool stopFirst, float duration, float delay) override;
  KQBase* clone(bool copyAll, bool unused) override;
  // A node over the same skeleton data, which stays alive while the copy lives.
  virtual KQSkeletonAnimation* cloneWithSkeletonData(bool copyProperties, bool copyAll);
  void loadSpriteTextureAddSuffix(const char*, const std::string&, bool) override {}
  void loadSpriteTextureRemoveSuffix(const char*, bool) override {}

  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 protected:
  ~KQSkeletonAnimation() override;

  void onAnimationStateEvent(int trackIndex, engine::skeleton::StateEventType type,
                             const engine::skeleton::Event* event, int loopCount) override;

 private:
  void initVariable();
  bool initWithHolder(KQSkeletonData* holder, bool owns);
  // The holder that keeps this node's runtime data alive, or null.
  KQSkeletonData* dataOwner() const { return sharedData_ ? sharedData_.get() : keptData_.get(); }
  void copyLookTo(KQSkeletonAnimation* copy, bool copyAll);

  std::string skeletonFile_;
  std::string atlasFile_;
  engine::Color3B storedColor_ = engine::Color3B::white();
  bool ownsSkeletonData_ = true;
  // Set by createWithData(KQSkeletonData).
  engine::RefPtr<KQSkeletonData> sharedData_;
  // The data loaded from files, or the original's holder for a copy.
  engine::RefPtr<KQSkeletonData> keptData_;
  std::vector<std::unique_ptr<engine::skeleton::Atlas>> replacementAtlases_;
  std::vector<std::unique_ptr<engine::skeleton::RegionAttachment>> replacementAttachments_;
  CompletedListener completedListener_;
  EventListener eventListener_;
  float skeletonUserTag_ = -1;
  std::map<int, std::string> startedAnimations_;
};
