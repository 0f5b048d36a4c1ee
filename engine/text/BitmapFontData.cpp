/*
 * Reads the text form of a bitmap font line by line and answers measuring and glyph lookups from
 * the result. parse() starts from an empty value, splits each line with FntLine and stores what
 * the tag calls for; lines with other tags are passed over. The links between characters and pages
 * are checked only after the last line, so their order in the text does not matter. A failed
 * parse() can leave part of the font filled in, so the value is fit for use only after it returns
 * true.
 */
#include "engine/text/BitmapFontData.h"

#include <charconv>

#include "engine/math/WholeNumber.h"

namespace engine {

namespace {

// One line of the description: a tag followed by key=value pairs, where a
// value may be a quoted text with spaces.
class FntLine {
 public:
  // Splits the line into views of the caller's text, without copying, so the line must not outlive
  // that text. `char id=65 x=2` gives the tag "char" and the pairs id/65 and x/2.
  explicit FntLine(std::string_view line) {
    size_t i = skipSpaces(line, 0);
    const size_t tagEnd = line.find_first_of(" \t", i);
    tag_ = line.substr(i, tagEnd == std::string_view::npos ? line.size() - i : tagEnd - i);
    i = tagEnd == std::string_view::npos ? line.size() : tagEnd;
    while ((i = skipSpaces(line, i)) < line.size()) {
      const size_t eq = line.find('=', i);
      if (eq == std::string_view::npos) break;
      const std::string_view key = line.substr(i, eq - i);
      i = eq + 1;
      std::string_view value;
      if (i < line.size() && line[i] == '"') {
        const size_t close = line.find('"', i + 1);
        // A quote left open runs to the end of the line; `i` then passes the end and the loop
        // stops.
        const size_t end = close == std::string_view::npos ? line.size() : close;
        value = line.substr(i + 1, end - i - 1);
        i = end + 1;
      } else {
        const size_t end = std::min(line.find_first_of(" \t", i), line.size());
        value = line.substr(i, end - i);
        i = end;
      }
      pairs_.push_back({key, value});
    }
  }

  std::string_view tag() const { return tag_; }
  const std::string_view* find(std::string_view key) const {
    for (const auto& [k, v] : pairs_) {
      if (k == key) return &v;
    }
    return nullptr;
  }
  // The value of `key` as a number; false when missing or not a number.
  bool number(std::string_view key, float& out) const {
    const std::string_view* text = find(key);
    if (!text) return false;
    const auto result = std::from_chars(text->data(), text->data() + text->size(), out);
    // The whole value must be used up: "12" is a number, "12px" is not.
    return result.ec == std::errc() && result.ptr == text->data() + text->size();
  }

 private:
  static size_t skipSpaces(std::string_view s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    return i;
  }
  std::string_view tag_;
  std::vector<std::pair<std::string_view, std::string_view>> pairs_;
};

bool parseChar(const FntLine& line, char32_t& id, BitmapGlyph& glyph) {
  float fid = 0, page = 0;
  // A float holds whole numbers exactly up to 16,777,216, so ids up to 0x10FFFF (1,114,111) lose
  // nothing by being read as one.
  if (!line.number("id", fid) || fid < 0 || fid > 0x10FFFF) return false;
  const bool ok = line.number("x", glyph.x) && line.number("y", glyph.y) && line.number("width", glyph.width) &&
                  line.number("height", glyph.height) && line.number("xoffset", glyph.xOffset) &&
                  line.number("yoffset", glyph.yOffset) && line.number("xadvance", glyph.xAdvance);
  if (!ok) return false;
  // The page is optional: without the key it stays 0.
  line.number("page", page);
  // Pages are numbered 0 to 255, as the page lines are.
  const std::optional<int> pageIndex = wholeInRange(page, 0, 255);
  if (!pageIndex) return false;
  id = static_cast<char32_t>(fid);
  glyph.page = *pageIndex;
  return true;
}

}  // namespace

bool BitmapFontData::parse(std::string_view description, std::string& error) {
  *this = BitmapFontData();
  bool haveCommon = false;
  size_t lineNumber = 0;
  size_t start = 0;
  while (start < description.size()) {
    size_t end = description.find('\n', start);
    if (end == std::string_view::npos) end = description.size();
    const FntLine line(description.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    const std::string_view tag = line.tag();
    if (tag == "common") {
      if (!line.number("lineHeight", lineHeight_) || !line.number("base", base_)) {
        error = "line " + std::to_string(lineNumber) + ": common needs lineHeight and base";
        return false;
      }
      line.number("scaleW", scaleW_);
      line.number("scaleH", scaleH_);
      haveCommon = true;
    } else if (tag == "page") {
      float id = 0;
      const std::string_view* file = line.find("file");
      if (!line.number("id", id) || id < 0 || id > 255 || !file || file->empty()) {
        error = "line " + std::to_string(lineNumber) + ": page needs an id and a file";
        return false;
      }
      const auto index = static_cast<size_t>(id);
      // Page lines may come in any order; ids 0 and 2 alone give three entries, the middle one
      // empty.
      if (pages_.size() <= index) pages_.resize(index + 1);
      pages_[index] = std::string(*file);
    } else if (tag == "char") {
      char32_t id = 0;
      BitmapGlyph glyph;
      if (!parseChar(line, id, glyph)) {
        error = "line " + std::to_string(lineNumber) + ": malformed char";
        return false;
      }
      glyphs_[id] = glyph;
    } else if (tag == "kerning") {
      float first = 0, second = 0, amount = 0;
      if (line.number("first", first) && line.number("second", second) && line.number("amount", amount)) {
        // A pair naming no character cannot be looked up: it is left out.
        const auto left = wholeInRange<char32_t>(first, 0, 0x10FFFF);
        const auto right = wholeInRange<char32_t>(second, 0, 0x10FFFF);
        // The left character fills the upper 32 bits of the key, so the pair A, V (65, 86) is kept
        // apart from V, A.
        if (left && right) kerning_[pairKey(*left, *right)] = amount;
      }
    }
  }
  if (!haveCommon) {
    error = "no common line";
    return false;
  }
  if (pages_.empty()) {
    error = "no page";
    return false;
  }
  for (const auto& [id, glyph] : glyphs_) {
    // An empty name marks an id that had no page line, so a glyph on it fails as one past the end
    // does.
    if (glyph.page < 0 || static_cast<size_t>(glyph.page) >= pages_.size() || pages_[glyph.page].empty()) {
      error = "char " + std::to_string(id) + " names a missing page";
      return false;
    }
  }
  return true;
}

float BitmapFontData::advance(char32_t cp) const {
  // A character the font lacks takes no width, as in the label's layout, where it adds no advance
  // to the pen.
  const BitmapGlyph* g = glyph(cp);
  return g ? g->xAdvance : 0;
}

float BitmapFontData::kerning(char32_t left, char32_t right) const {
  const auto it = kerning_.find(pairKey(left, right));
  return it == kerning_.end() ? 0 : it->second;
}

const BitmapGlyph* BitmapFontData::glyph(char32_t cp) const {
  const auto it = glyphs_.find(cp);
  return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace engine
