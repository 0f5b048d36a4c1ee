#include "toolkit/KQSprite.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/KQActionSteps.h"
#include "toolkit/KQUtils.h"

// ---- Construction ----------------------------------------------------------------

KQSprite* KQSprite::create() { return engine::createDefault<KQSprite>(); }

KQSprite* KQSprite::create(const std::string& file) {
  return engine::createWith<KQSprite>([&](KQSprite& s) { return s.initWithFile(file); });
}

// No file name is recorded on this path, so the ordinary suffix swaps find an empty name and do
// nothing.
KQSprite* KQSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
  return engine::createWith<KQSprite>([&](KQSprite& s) { return s.initWithSpriteFrame(frame); });
}

KQSprite* KQSprite::createWithSpriteFrameName(const std::string& name) {
  // Looked up before anything is built, so an unknown name gives a logged null and not a sprite
  // without a frame.
  if (!engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) {
    engine::logWarning("KQUtils", "%s: %s", "createWithSpriteFrameName", name.c_str());
    return nullptr;
  }
  return engine::createWith<KQSprite>([&](KQSprite& s) { return s.initWithSpriteFrameName(name); });
}

KQSprite* KQSprite::createWithSpriteFrame() {
  return engine::createWith<KQSprite>([](KQSprite& s) {
    // Marks later file names as sprite-frame names, so loads look in the frame cache and not for
    // image files.
    s.fromSpriteFrame_ = true;
    return s.init();
  });
}

KQSprite* KQSprite::spriteWithoutLoad(const char* file) {
  return engine::createWith<KQSprite>([&](KQSprite& s) {
    if (!s.init()) return false;
    if (file) s.spriteFileName_ = file;
    s.loadLazySpriteTexture();
    return true;
  });
}

KQSprite* KQSprite::spriteSizedWithoutLoad(const std::string& file) {
  int width = 0, height = 0;
  if (!engine::Image::readSize(file, width, height)) return nullptr;  // logged there
  return engine::createWith<KQSprite>([&](KQSprite& s) {
    if (!s.init()) return false;
    s.spriteFileName_ = file;
    // Must be set before the lazy load below, because showPlaceholder chooses by it. A 120 by 80
    // picture then gives an empty sprite with a content size of 120 by 80.
    s.unloadedSize_ = engine::Size(static_cast<float>(width), static_cast<float>(height));
    s.loadLazySpriteTexture();
    return true;
  });
}

// A background load still waiting has this sprite as its callback target, so it is cancelled
// before the object goes away.
KQSprite::~KQSprite() { engine::TextureCache::shared().cancelAsync(this); }

bool KQSprite::initWithFile(const std::string& file) {
  loaded_ = true;
  spriteFileName_ = file;
  if (!Sprite::initWithFile(file)) return false;
  resetSelectedFramePos();
  return true;
}

bool KQSprite::initWithFile(const std::string& file, const engine::Rect& rect) {
  loaded_ = true;
  spriteFileName_ = file;
  if (!Sprite::initWithFile(file, rect)) return false;
  resetSelectedFramePos();
  return true;
}

bool KQSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
  loaded_ = true;
  fromSpriteFrame_ = true;
  return Sprite::initWithSpriteFrame(frame);
}

bool KQSprite::initWithSpriteFrameName(const std::string& name) {
  spriteFileName_ = name;
  return initWithSpriteFrame(engine::SpriteFrameCache::shared().getSpriteFrameByName(name));
}

// ---- Scene membership ---------------------------------------------------------------

void KQSprite::onEnter() {
  Sprite::onEnter();
  doOnEnter();
  if (autoRegisterTouchDelegate) addTouchDelegate();
}

void KQSprite::onExit() {
  // The toolkit's part runs before the engine's exit, the reverse of the order in onEnter.
  doOnExit();
  Sprite::onExit();
}

void KQSprite::cleanup() {
  releaseTouchState();
  Sprite::cleanup();
}

// ---- Pictures ------------------------------------------------------------------------

void KQSprite::showTexture(engine::Texture* texture) {
  // The anchor is carried across the re-initialisation, so a swapped picture stays on the same
  // anchor. Opacity and colour are left to the callers, which set them afterwards.
  const engine::Vec2 anchor = getAnchorPoint();
  initWithTexture(texture);
  setAnchorPoint(anchor);
}

bool KQSprite::showPictureOf(const std::string& file) {
  if (fromSpriteFrame_) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(file);
    if (!frame) {
      engine::logWarning("KQUtils", "%s: %s %s", "showPicture", "no such sprite frame, keeping what is shown:", file.c_str());
      return false;
    }
    const engine::Vec2 anchor = getAnchorPoint();
    // The qualified call bypasses this class's override, which would set loaded_ itself. That flag
    // is left to loadSpriteTexture.
    Sprite::initWithSpriteFrame(frame);
    setAnchorPoint(anchor);
    return true;
  }
  engine::Texture* texture = engine::TextureCache::shared().addImage(file);  // a missing one is logged there
  if (texture) showTexture(texture);
  return texture != nullptr;
}

void KQSprite::showPlaceholder() {
  if (unloadedSize_) {
    setTexture(nullptr);
    setTextureRect(engine::Rect(), false, *unloadedSize_);
  } else {
    engine::Texture* placeholder = engine::TextureCache::shared().addImage(PLACEHOLDER_FILE);
    if (!placeholder) return;
    showTexture(placeholder);
  }
  // The placeholder shows plainly: the stored look waits for the real picture.
  Sprite::setOpacity(255);
  Sprite::setColor(engine::Color3B::white());
}

void KQSprite::loadLazySpriteTexture() {
  showPlaceholder();
  loaded_ = false;
}

void KQSprite::applyStoredLook() {
  Sprite::setOpacity(storedOpacity_);
  Sprite::setColor(storedColor_);
}

// Example: a.png is loading in the background when b.png is loaded synchronously, which cancels
// nothing. When a.png arrives, the cache holds another texture under b.png, so a.png is dropped.
void KQSprite::onAsyncTexture(engine::Texture* texture) {
  // A late texture for a file the sprite no longer shows is dropped, so an
  // older load never overwrites a newer picture.
  if (!texture || engine::TextureCache::shared().textureForKey(spriteFileName_) != texture) return;
  showTexture(texture);
  applyStoredLook();
}

void KQSprite::loadSpriteTexture(bool async) {
  if (loaded_) return;
  // Sprite frames come straight from their cache, so async has no effect on them.
  if (async && !fromSpriteFrame_) {
    engine::TextureCache& cache = engine::TextureCache::shared();
    // Drops this sprite's earlier request, so that only the newest one is left waiting.
    cache.cancelAsync(this);
    cache.addImageAsync(spriteFileName_, {this, &KQSprite::onAsyncTexture});
  } else if (showPictureOf(spriteFileName_)) {
    applyStoredLook();
  }
  // Set as soon as the load is requested, even if the texture is still on its way or the picture
  // was missing. Repeated calls therefore neither queue the file again nor retry it; unloading or
  // loading by name clears the flag.
  loaded_ = true;
}

void KQSprite::loadSpriteTexture(const std::string& file, bool async) {
  if (file != spriteFileName_) unloadedSize_.reset();  // the size was that of the old file
  spriteFileName_ = file;
  // Cleared so that the call below does not return early when a picture is already loaded.
  loaded_ = false;
  loadSpriteTexture(async);
}

void KQSprite::unloadSpriteTexture() {
  if (!loaded_) return;
  loadLazySpriteTexture();
}

void KQSprite::loadSpriteTextureAddSuffix(const char* marker, const std::string& name, bool async) {
  if (!marker) return;
  // A marker starting with '|' means that name is a complete file name to load, not a suffix to
  // add to the current one.
  if (marker[0] == '|') {
    loadSpriteTexture(name, async);
    return;
  }
  if (spriteFileName_.empty()) return;
  const std::string file = KQUtils::addFileSuffix(spriteFileName_, marker, name);
  // An unchanged name means there is nothing to swap, and skipping it avoids a needless reload.
  if (file != spriteFileName_) loadSpriteTexture(file, async);
}

void KQSprite::loadSpriteTextureRemoveSuffix(const char* marker, bool async) {
  if (!marker) return;
  // Counterpart of the '|' case above: no suffix can be stripped from a full replacement, so the
  // normal file name is loaded again.
  if (marker[0] == '|') {
    loadSpriteTexture(getNormalFileName(), async);
    return;
  }
  if (spriteFileName_.empty()) return;
  const std::string file = KQUtils::removeFileSuffix(spriteFileName_, marker);
  if (file != spriteFileName_) loadSpriteTexture(file, async);
}

// ---- Look -------------------------------------------------------------------------------

void KQSprite::setOpacity2(uint8_t opacity) {
  storedOpacity_ = opacity;
  // While unloaded, the value is only remembered, so the placeholder stays plain. applyStoredLook
  // puts it on the real picture later.
  if (loaded_) Sprite::setOpacity(opacity);
}

void KQSprite::setColor2(const engine::Color3B& color) {
  storedColor_ = color;
  if (loaded_) Sprite::setColor(color);
}

// Uses only the sprite's own scale, not its parents': 100 by 40 at scale 1.5 gives 150 by 60.
engine::Size KQSprite::getContentScaleSize() {
  const engine::Size& size = getContentSize();
  return {size.width * getScale(), size.height * getScale()};
}

engine::Rect KQSprite::getContentRectNotTransform() { return {engine::Vec2(0, 0), getContentSize()}; }

engine::Rect KQSprite::getContentRectInWorld() { return nodeToWorldTransform().apply(getContentRectNotTransform()); }

void KQSprite::setEnabled(bool on, bool recursive) {
  KQBase::setEnabled(on, recursive);
  // Without a marker the picture stays the same in both states. The swap is synchronous, so it
  // does not wait for a background load.
  if (!disabledMarker().empty()) {
    if (on) loadSpriteTextureRemoveSuffix(disabledMarker().c_str(), false);
    else loadSpriteTextureAddSuffix(disabledMarker().c_str(), disabledName(), false);
  }
  if (recursive) forEachKQChild([on](KQBase& child) { child.setEnabled(on, true); });
}

// ---- Fades ---------------------------------------------------------------------------------

void KQSprite::restoreStoredOpacity() { Sprite::setOpacity(storedOpacity_); }

void KQSprite::runActionFadeIn(float duration, float delay, bool whenHidden, int /*depth*/, bool stopFirst) {
  if ((!isVisible() && !whenHidden) || !loaded_) return;
  if (stopFirst) stopAllActions();
  // Without this a visible sprite would keep its old opacity through the delay and then drop out
  // as the fade starts.
  if (delay > 0) Sprite::setOpacity(0);
  // The last step sets the stored opacity whatever value the fade ended on, so a sprite meant to
  // be at 128 finishes at 128.
  runAction(sequenceAfterDelay(delay, {engine::Show::create(), engine::FadeIn::create(duration),
                                       engine::CallFunc::create(this, &KQSprite::restoreStoredOpacity)}));
}

// storedOpacity_ is not touched, so a later fade-in still knows which opacity to end on.
void KQSprite::runActionFadeOut(float duration, float delay, bool hideAtEnd, int /*depth*/, bool stopFirst) {
  if (!isVisible() || !loaded_) return;
  if (stopFirst) stopAllActions();
  if (hideAtEnd) runAction(sequenceAfterDelay(delay, {engine::FadeOut::create(duration), engine::Hide::create()}));
  else runAction(sequenceAfterDelay(delay, {engine::FadeOut::create(duration)}));
}

// Unlike the other two fades, this one also runs on a hidden or unloaded sprite. The target is not
// stored, so the next picture load brings back the stored opacity.
void KQSprite::runActionFadeTo(uint8_t opacity, bool stopFirst, float duration, float delay) {
  if (stopFirst) stopAllActions();
  runAction(sequenceAfterDelay(delay, {engine::FadeTo::create(duration, opacity)}));
}

// ---- Cloning ---------------------------------------------------------------------------------

KQBase* KQSprite::clone(bool copyAll, bool /*deep*/) {
  KQSprite* copy = nullptr;
  // The copy is made the way the original stands: blank without a name, still unloaded if it was
  // unloaded (with its size if known), otherwise from the frame cache or the file.
  if (spriteFileName_.empty()) copy = create();
  else if (!loaded_) copy = unloadedSize_ ? spriteSizedWithoutLoad(spriteFileName_) : spriteWithoutLoad(spriteFileName_.c_str());
  else if (fromSpriteFrame_) copy = createWithSpriteFrameName(spriteFileName_);
  else copy = create(spriteFileName_);
  if (!copy) return nullptr;
  copyProperties(this, copy, copyAll);
  copy->setOpacity2(storedOpacity_);
  // Order matters: setOpacity2 stores the lasting value and may also show it, then this line sets
  // what is visible now. Cloned in mid-fade at 90 with 255 stored, the copy shows 90 and remembers
  // 255.
  copy->Sprite::setOpacity(getOpacity());
  copy->setColor2(getColor2());
  copy->setBlendFunc(getBlendFunc());
  return copy;
}
