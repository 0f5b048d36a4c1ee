// A menu item whose normal, selected and disabled images are sprites of
// picture files. An empty file name means no such image; a missing picture
// is logged by the sprite and the item goes on without it. Owned by its
// menu; engine thread only.
#pragma once

#include <string>

#include "engine/menu/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
 public:
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                               const Callback& callback);
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile, const Callback& callback);
  bool initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                     const std::string& disabledFile, const Callback& callback);
};

}  // namespace engine
