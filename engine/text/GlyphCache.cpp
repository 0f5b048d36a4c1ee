/*
 * Stores glyphs under a key combining size and code point, and empties itself whole instead of
 * evicting single entries.
 */
#include "engine/text/GlyphCache.h"

#include <algorithm>

namespace engine {

const CachedGlyph* GlyphCache::find(int64_t size26, char32_t cp) const {
  const auto it = glyphs_.find(keyOf(size26, cp));
  return it == glyphs_.end() ? nullptr : &it->second;
}

CachedGlyph& GlyphCache::add(int64_t size26, char32_t cp) {
  // Clearing comes before the insertion, so the returned entry survives it.
  if (glyphs_.size() >= capacity_) glyphs_.clear();
  CachedGlyph& glyph = glyphs_[keyOf(size26, cp)];
  glyph = CachedGlyph();
  return glyph;
}

void GlyphCache::setCapacity(size_t capacity) {
  capacity_ = std::max<size_t>(1, capacity);
  if (glyphs_.size() > capacity_) glyphs_.clear();
}

}  // namespace engine
