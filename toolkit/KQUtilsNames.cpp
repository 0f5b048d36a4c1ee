// KQUtils: numbered file names, string and path helpers, position parsing.
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "toolkit/KQUtils.h"

namespace {

std::string zeroPadded(int n, int digits) {
  char buffer[32];
  // The width is a minimum: 7 in 3 digits gives "007", but 1234 stays "1234". A negative width
  // would make printf left-justify and pad with spaces, hence the clamp to 0.
  std::snprintf(buffer, sizeof(buffer), "%0*d", digits < 0 ? 0 : digits, n);
  return buffer;
}

// A decimal float from text[begin, end); an empty or unreadable range reads as 0.
float parseFloatRange(const std::string& text, size_t begin, size_t end) {
  // Also keeps the unsigned subtraction below from wrapping when end lies before begin.
  if (end <= begin) return 0;
  return std::strtof(text.substr(begin, end - begin).c_str(), nullptr);
}

}  // namespace

std::string KQUtils::createFileName(const std::string& prefix, int n, int digits, const char* extension) {
  return prefix + zeroPadded(n, digits) + (extension ? extension : ".png");
}

std::string KQUtils::stringAddInt(const std::string& prefix, int n, int digits) {
  return prefix + zeroPadded(n, digits);
}

void KQUtils::stringAddInt(std::string& text, const std::string& prefix, int n, int digits) {
  text += stringAddInt(prefix, n, digits);
}

// The caller owns the result and must keep count for deleteFileList, since the array has no end
// marker. Null means that there was nothing to build or that the numbers would overflow.
char** KQUtils::createFileList(const std::string& prefix, int count, int first, int digits) {
  if (count <= 0) return nullptr;
  // Compares by subtraction because first + count - 1 could itself overflow, which is undefined
  // for int. The last permitted number is the largest int itself.
  if (first > std::numeric_limits<int>::max() - (count - 1)) {
    engine::logError("KQUtils", "createFileList: numbers from %d for %d names pass the largest int", first, count);
    return nullptr;
  }
  char** list = new char*[count];
  for (int i = 0; i < count; ++i) {
    // Each name gets exactly the room it needs, however long the prefix.
    const std::string name = createFileName(prefix, first + i, digits);
    list[i] = new char[name.size() + 1];
    std::memcpy(list[i], name.c_str(), name.size() + 1);
  }
  return list;
}

// count must be the one the list was created with, as each name is a separate allocation. An array
// from vectorToArray can be freed here too, with the vector's size as count.
void KQUtils::deleteFileList(char** list, int count) {
  if (!list) return;
  for (int i = 0; i < count; ++i) delete[] list[i];
  delete[] list;
}

// Cuts from the last marker up to the last dot: "a_x2.png" with marker "_x" becomes "a.png".
// Without a marker or a dot the name comes back unchanged.
std::string KQUtils::removeFileSuffix(const std::string& file, const std::string& marker) {
  if (marker.empty()) return file;
  const size_t markerPos = file.rfind(marker);
  const size_t dot = file.rfind('.');
  const size_t slash = file.rfind('/');
  if (markerPos == std::string::npos || dot == std::string::npos) return file;
  // A marker found only in a folder name is not a suffix of the file.
  if (slash != std::string::npos && markerPos < slash) return file;
  // The marker must come before the extension's dot, or there is nothing to erase.
  if (markerPos >= dot) return file;
  return file.substr(0, markerPos) + file.substr(dot);
}

// Removing the old suffix first makes repeated calls replace it instead of piling up: "a_x2.png"
// with "_x" and "5" becomes "a_x5.png". A name without a dot gets no suffix.
std::string KQUtils::addFileSuffix(const std::string& file, const std::string& marker, const std::string& text) {
  const std::string base = removeFileSuffix(file, marker);
  const size_t dot = base.rfind('.');
  if (dot == std::string::npos) return base;
  return base.substr(0, dot) + marker + text + base.substr(dot);
}

std::string KQUtils::addFileSuffix(const std::string& file, const std::string& marker, int number) {
  return addFileSuffix(file, marker, std::to_string(number));
}

std::string KQUtils::getFileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string KQUtils::getFilePath(const std::string& path) { return engine::FileUtils::folderOf(path); }

std::string KQUtils::joinPath(const std::string& folder, const std::string& name) {
  return engine::FileUtils::joinPath(folder, name);
}

// The folder is stripped first, so a dot in a folder name cannot be taken for the extension. Only
// the last extension goes: "a.tar.gz" gives "a.tar".
std::string KQUtils::getFileBaseName(const std::string& path) {
  const std::string name = getFileName(path);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool KQUtils::startWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0 && text.size() >= prefix.size();
}

bool KQUtils::endWith(const std::string& text, const std::string& suffix) {
  // Only the first occurrence counts: "x.png.png" does not end with ".png" this way.
  const size_t pos = text.find(suffix);
  return pos != std::string::npos && pos + suffix.size() == text.size();
}

// Changes the first occurrence only and returns whether there was one. An empty from is refused
// because find would match it at position 0 and insert the new text there.
bool KQUtils::replace(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return false;
  const size_t pos = text.find(from);
  if (pos == std::string::npos) return false;
  text.replace(pos, from.size(), to);
  return true;
}

std::string KQUtils::replaced(const std::string& text, const std::string& from, const std::string& to) {
  std::string copy = text;
  replace(copy, from, to);
  return copy;
}

bool KQUtils::equals(const std::string& a, const std::string& b) { return a == b; }

// from and to must be different vectors, because insert may not read from the vector it is
// changing.
void KQUtils::vectorCopy(const std::vector<std::string>& from, std::vector<std::string>& to, bool append) {
  if (append) {
    to.insert(to.end(), from.begin(), from.end());
  } else {
    to.insert(to.begin(), from.begin(), from.end());
  }
}

// The extra slot holds a closing null, so the array can be walked without its size; an empty list
// gives just that null. The caller owns the array and its strings.
char** KQUtils::vectorToArray(const std::vector<std::string>& list) {
  char** array = new char*[list.size() + 1];
  for (size_t i = 0; i < list.size(); ++i) {
    array[i] = new char[list[i].size() + 1];
    std::memcpy(array[i], list[i].c_str(), list[i].size() + 1);
  }
  array[list.size()] = nullptr;
  return array;
}

std::vector<std::string> KQUtils::arrayToVector(char** array, int count) {
  std::vector<std::string> list;
  // A null entry becomes an empty string, which keeps the later entries at their index; a null
  // array gives an empty list.
  for (int i = 0; array && i < count; ++i) list.emplace_back(array[i] ? array[i] : "");
  return list;
}

// Each color is its own allocation, so the copy must go to deleteColorArray with the same n.
engine::Color3B** KQUtils::cloneColorArray(const engine::Color3B* colors, int n) {
  if (!colors || n <= 0) return nullptr;
  auto** copy = new engine::Color3B*[n];
  for (int i = 0; i < n; ++i) copy[i] = new engine::Color3B(colors[i]);
  return copy;
}

void KQUtils::deleteColorArray(engine::Color3B** colors, int n) {
  if (!colors) return;
  for (int i = 0; i < n; ++i) delete colors[i];
  delete[] colors;
}

void KQUtils::parsePositionString(const char* text, float& x, float& y) {
  if (!text || !*text) return;
  const std::string s(text);
  const size_t comma = s.find(',');
  if (comma == std::string::npos) return;
  // x lies between the first character and the comma, y between the comma and the last character.
  x = parseFloatRange(s, 1, comma);
  // For "{12,34}" the comma is at 3 and the size is 7, so x reads positions 1 to 2 and y positions
  // 4 to 5. The outer characters are dropped without being checked, so text without braces loses a
  // digit at each end. The comma found above guarantees a size of at least 1, so size - 1 cannot
  // wrap.
  y = parseFloatRange(s, comma + 1, s.size() - 1);
}
