// KQSprite: an engine sprite with the toolkit's touch behaviour. It can hold
// its picture unloaded (a tiny shared placeholder) until needed, load it in
// the background, swap it for pressed and disabled pictures by file-name
// suffix, and keep an opacity and colour across such swaps.
#pragma once

#include <optional>
#include <string>

#include "engine/sprite/Sprite.h"
#include "toolkit/KQBase.h"

class KQSprite : public engine::Sprite, public KQBase {
 public:
  static constexpr const char* PLACEHOLDER_FILE = "base/none.png";

  static KQSprite* create();
  static KQSprite* create(const std::string& file);
  static KQSprite* spriteWithFile(const std::string& file) { return create(file); }
  static KQSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
  // Null when the sprite-frame cache has no frame of that name.
  static KQSprite* createWithSpriteFrameName(const std::string& name);
  // An empty sprite whose file name will be a sprite-frame name.
  static KQSprite* createWithSpriteFrame();
  // Shows the placeholder and remembers `file` (may be null) for later loading.
  static KQSprite* spriteWithoutLoad(const char* file);
  // As spriteWithoutLoad, but showing nothing at the picture's own size (read
  // from the file's header) instead of the placeholder, so that its anchor,
  // children and touch area stand where the picture will be before it is
  // loaded. Null (logged) when the file is missing or no picture.
  static KQSprite* spriteSizedWithoutLoad(const std::string& file);

  bool initWithFile(const std::string& file);
  bool initWithFile(const std::string& file, const engine::Rect& rect);
  bool initWithSpriteFrame(engine::SpriteFrame* frame) override;
  bool initWithSpriteFrameName(const std::string& name) override;

  const std::string& getSpriteFileName() const { return spriteFileName_; }
  void setSpriteFileName(const std::string& file) { spriteFileName_ = file; }
  bool isSpriteLoaded() const { return loaded_; }
  bool isFromSpriteFrame() const { return fromSpriteFrame_; }

  // Shows the placeholder (a sized sprite: nothing at its picture's size);
  // loaded becomes false.
  virtual void loadLazySpriteTexture();
  // Loads the remembered file (unless loaded); async loads complete in a later frame.
  void loadSpriteTexture(bool async) override;
  // Remembers `file` and loads it, whether or not a picture is loaded.
  void loadSpriteTexture(const std::string& file, bool async);
  void unloadSpriteTexture() override;
  void loadSpriteTextureAddSuffix(const char* marker, const std::string& name, bool async) override;
  void loadSpriteTextureRemoveSuffix(const char* marker, bool async) override;

  // ---- KQBase node operations --------------------------------------------------
  engine::Node* nodeInstance() override { return this; }
  int kqInstanceKind() const override { return 1; }
  engine::Size getContentScaleSize() override;
  engine::Rect getContentRectInWorld() override;
  engine::Rect getContentRectNotTransform() override;
  void setOpacity2(uint8_t opacity) override;
  void setColor2(const engine::Color3B& color) override;
  engine::Color3B getColor2() override { return storedColor_; }
  void runActionFadeIn(float duration, float delay, bool whenHidden, int depth, bool stopFirst) override;
  void runActionFadeOut(float duration, float delay, bool hideAtEnd, int depth, bool stopFirst) override;
  void runActionFadeTo(uint8_t opacity, bool stopFirst, float duration, float delay) override;
  void setEnabled(bool on, bool recursive) override;
  // A copy made from the sprite file name; null when that picture is missing.
  KQBase* clone(bool copyAll, bool deep) override;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 protected:
  ~KQSprite() override;
  // Shows `texture` or the picture of `file` (a sprite frame's name when the
  // sprite is from sprite frames), keeping the anchor; the look is left alone.
  // False (logged) when the picture is missing: what was shown stays.
  void showTexture(engine::Texture* texture);
  bool showPictureOf(const std::string& file);

 private:
  void applyStoredLook();
  void showPlaceholder();
  void onAsyncTexture(engine::Texture* texture);
  void restoreStoredOpacity();

  std::string spriteFileName_;
  // The picture's size, which an unloaded sized sprite keeps (spriteSizedWithoutLoad).
  std::optional<engine::Size> unloadedSize_;
  bool loaded_ = true;
  bool fromSpriteFrame_ = false;
  uint8_t storedOpacity_ = 255;
  engine::Color3B storedColor_ = engine::Color3B::white();
};
