/*
 * Turns atlas text into pages and named regions with texture coordinates. createFromText runs
 * three steps in a fixed order: parse fills pages_ and regions_, loadPages asks the host's
 * function for the page pictures, and computeUVs divides by the page size, which that function may
 * have replaced. A malformed setting abandons the whole atlas, while a missing picture is only
 * logged. The host's function is process-wide and guarded by a mutex.
 */
#include "engine/skeleton/Atlas.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/skeleton/TextScan.h"

namespace engine::skeleton {

namespace {

const char* const TAG = "Atlas";

std::mutex& pageFunctionMutex() {
  static std::mutex mutex;
  return mutex;
}

// Callers hold pageFunctionMutex while they touch the returned object.
PageTextureFunction& pageFunction() {
  static PageTextureFunction function;
  return function;
}

// Reads "key: a, b" into up to four numbers; false when any is not a number.
bool readNumbers(std::string_view value, float* out, int wanted) {
  // `wanted` may be at most 4. On failure `out` can be partly written, so callers read into a
  // local array and copy after success.
  std::string_view parts[4];
  if (splitValues(value, parts, 4) < wanted) return false;
  for (int i = 0; i < wanted; ++i) {
    if (!parseFloat(parts[i], out[i])) return false;
  }
  return true;
}

// A whole number read as float; false when it does not fit an int (the
// conversion would be undefined).
bool toInt(float value, int& out) {
  // Written as a negated range so that NaN fails too. The upper bound is strict because 2147483648
  // is one past the largest int.
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) return false;
  out = static_cast<int>(value);
  return true;
}

// Unknown keys count as success; false means a malformed value, on which parse gives up.
bool readRegionProperty(AtlasRegion& region, std::string_view key, std::string_view value) {
  float n[4];
  if (key == "rotate") {
    region.rotate = value == "true";
    return value == "true" || value == "false";
  }
  if (key == "xy") {
    if (!readNumbers(value, n, 2)) return false;
    region.x = n[0];
    region.y = n[1];
  } else if (key == "size") {
    if (!readNumbers(value, n, 2)) return false;
    region.width = n[0];
    region.height = n[1];
  } else if (key == "orig") {
    if (!readNumbers(value, n, 2)) return false;
    region.originalWidth = n[0];
    region.originalHeight = n[1];
  } else if (key == "offset") {
    if (!readNumbers(value, n, 2)) return false;
    region.offsetX = n[0];
    region.offsetY = n[1];
  } else if (key == "index") {
    if (!readNumbers(value, n, 1) || !toInt(n[0], region.index)) return false;
  }
  // split and pad (nine-patch data) are not used by skeleton drawing.
  return true;
}

void computeUVs(AtlasRegion& region) {
  const AtlasPage& page = *region.page;
  // Without a page size the coordinates stay 0 rather than dividing by zero.
  if (page.width <= 0 || page.height <= 0) return;
  // A rotated region takes up its height across and its width down. One of 40 x 20 at (100, 50) on
  // a 200 x 200 page covers 20 x 40 pixels, giving u 0.5 to 0.6 and v 0.25 to 0.45.
  const float w = region.rotate ? region.height : region.width;
  const float h = region.rotate ? region.width : region.height;
  region.u = region.x / page.width;
  region.v = region.y / page.height;
  region.u2 = (region.x + w) / page.width;
  region.v2 = (region.y + h) / page.height;
}

}  // namespace

void AtlasPage::setTexture(Ref* pageTexture, int pixelWidth, int pixelHeight) {
  texture = pageTexture;
  width = pixelWidth;
  height = pixelHeight;
}

void setPageTextureFunction(PageTextureFunction function) {
  std::lock_guard<std::mutex> lock(pageFunctionMutex());
  pageFunction() = std::move(function);
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    logError(TAG, "cannot read atlas file %s", path.c_str());
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // For ui/hero.atlas the directory is ui, so a page named hero.png is looked for at ui/hero.png.
  const size_t slash = path.find_last_of("/\\");
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash);
  return createFromText(text.str(), directory);
}

std::unique_ptr<Atlas> Atlas::createFromText(std::string_view text, const std::string& directory) {
  std::unique_ptr<Atlas> atlas(new Atlas());
  if (!atlas->parse(text)) return nullptr;
  atlas->loadPages(directory);
  for (AtlasRegion& region : atlas->regions_) computeUVs(region);
  return atlas;
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
  for (const AtlasRegion& region : regions_) {
    if (region.name == name) return &region;
  }
  return nullptr;
}

// A blank line ends a page; the next name line starts a page, later name lines
// start regions. "key: value" lines belong to the latest region, or to the
// page before its first region (page settings are read past: the host decides
// how page pictures are sampled and stored).
bool Atlas::parse(std::string_view text) {
  bool expectPage = true;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, newline));
    // When no newline is left, the rest of the text was the last line and the loop ends.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++lineNumber;
    if (line.empty()) {
      expectPage = true;
      continue;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      if (expectPage) {
        auto page = std::make_unique<AtlasPage>();
        page->name = std::string(line);
        pages_.push_back(std::move(page));
        expectPage = false;
      } else {
        AtlasRegion region;
        region.name = std::string(line);
        // Stays valid as pages_ grows, since the vector holds pointers and the pages themselves do
        // not move.
        region.page = pages_.back().get();
        regions_.push_back(std::move(region));
      }
      continue;
    }
    if (pages_.empty() || expectPage) {
      logError(TAG, "line %d: a setting before any page name", lineNumber);
      return false;
    }
    const std::string_view key = trimmed(line.substr(0, colon));
    const std::string_view value = trimmed(line.substr(colon + 1));
    // Right after a new page name the last region still belongs to an earlier page, so the setting
    // goes to the new page instead.
    if (!regions_.empty() && regions_.back().page == pages_.back().get()) {
      if (!readRegionProperty(regions_.back(), key, value)) {
        logError(TAG, "line %d: bad region value '%.*s'", lineNumber, static_cast<int>(line.size()),
                 line.data());
        return false;
      }
    } else if (key == "size") {
      float n[2];
      if (!readNumbers(value, n, 2) || !toInt(n[0], pages_.back()->width) || !toInt(n[1], pages_.back()->height)) {
        logError(TAG, "line %d: bad page size", lineNumber);
        return false;
      }
    }
  }
  if (pages_.empty()) {
    logError(TAG, "atlas text has no page");
    return false;
  }
  for (AtlasRegion& region : regions_) {
    // Without a usable orig line the original size falls back to the packed, unrotated one.
    if (region.originalWidth <= 0 || region.originalHeight <= 0) {
      region.originalWidth = region.width;
      region.originalHeight = region.height;
    }
  }
  return true;
}

void Atlas::loadPages(const std::string& directory) {
  PageTextureFunction function;
  {
    std::lock_guard<std::mutex> lock(pageFunctionMutex());
    // Copied so that the lock is not held while pictures load; a function that itself called
    // setPageTextureFunction would otherwise lock the mutex twice.
    function = pageFunction();
  }
  for (auto& page : pages_) {
    const std::string path = directory.empty() ? page->name : directory + "/" + page->name;
    if (function) function(*page, path);
    if (!page->texture) logWarning(TAG, "no picture for atlas page %s", path.c_str());
  }
}

}  // namespace engine::skeleton
