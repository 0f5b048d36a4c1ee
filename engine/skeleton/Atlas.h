// A texture atlas read from the line-based atlas text: pages (one picture each)
// and named regions on them. Created by the skeleton loader or the host, which
// owns it (unique_ptr); may be built on a worker thread, used on the engine thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine::skeleton {

struct AtlasPage {
  std::string name;  // as written in the atlas text
  // The picture and its size in pixels, filled by the page-texture function.
  // The page keeps one reference, dropped when the atlas is destroyed.
  RefPtr<Ref> texture;
  int width = 0, height = 0;

  void setTexture(Ref* pageTexture, int pixelWidth, int pixelHeight);
};

struct AtlasRegion {
  std::string name;
  AtlasPage* page = nullptr;
  float x = 0, y = 0, width = 0, height = 0;  // packed rectangle, unrotated size
  float originalWidth = 0, originalHeight = 0;
  float offsetX = 0, offsetY = 0;
  int index = -1;
  bool rotate = false;  // stored turned 90 degrees counter-clockwise
  float u = 0, v = 0, u2 = 0, v2 = 0;  // v grows downwards, as in the picture
};

// Supplies a page's picture, given its path (the atlas folder joined to the
// page name; the bare name for an atlas made from text with no folder). It
// calls page.setTexture, or leaves the page without one when it cannot.
using PageTextureFunction = std::function<void(AtlasPage& page, const std::string& path)>;

// The process-wide page-texture function the host installs once at start-up.
// Thread-safe: atlases may be created on a worker thread.
void setPageTextureFunction(PageTextureFunction function);

class Atlas {
 public:
  // Null (with a log line) when the file cannot be read or the text is malformed.
  static std::unique_ptr<Atlas> createFromFile(const std::string& path);
  // `directory` is prefixed to page names ("" leaves them as they are).
  static std::unique_ptr<Atlas> createFromText(std::string_view text, const std::string& directory);

  const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
  const std::vector<AtlasRegion>& regions() const { return regions_; }
  const AtlasRegion* findRegion(std::string_view name) const;

 private:
  bool parse(std::string_view text);
  void loadPages(const std::string& directory);

  std::vector<std::unique_ptr<AtlasPage>> pages_;
  std::vector<AtlasRegion> regions_;
};

}  // namespace engine::skeleton
