/*
 * Turns picture file names into sprites and hands them to the base class, which places them and
 * switches between them. Both create overloads end in initWithFiles.
 */
#include "engine/menu/MenuItemImage.h"

#include "engine/sprite/Sprite.h"

namespace engine {

namespace {

// Null stands for an absent image, which initWithImages accepts in any of its three places.
Sprite* spriteOf(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback) {
  // Without a disabled picture, the item goes on showing its normal one while disabled.
  return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
  return createWith<MenuItemImage>([&](MenuItemImage& item) {
    return item.initWithFiles(normalFile, selectedFile, disabledFile, callback);
  });
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, const Callback& callback) {
  return initWithImages(spriteOf(normalFile), spriteOf(selectedFile), spriteOf(disabledFile), callback);
}

}  // namespace engine
