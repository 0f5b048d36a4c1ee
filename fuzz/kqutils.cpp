// The toolkit's name and text helpers. The input is text parts separated by
// ')' and, after the last one, up to eight bytes giving two numbers.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "toolkit/KQUtils.h"

namespace {
int numberAt(const uint8_t* bytes, size_t count, size_t from) {
  uint32_t n = 0;
  for (size_t i = from; i < from + 4 && i < count; ++i) n = (n << 8) | bytes[i];
  int value = 0;
  std::memcpy(&value, &n, sizeof value);
  return value;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t split = text.rfind(')');
  const std::string words = split == std::string::npos ? text : text.substr(0, split);
  const std::string tail = split == std::string::npos ? std::string() : text.substr(split + 1);
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = words.find(')', start);
    parts.push_back(words.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const auto* numbers = reinterpret_cast<const uint8_t*>(tail.data());
  // The count stays small: the helpers are not asked for a million names.
  const int count = (numberAt(numbers, tail.size(), 0) & 0x7) + 1;
  const int first = numberAt(numbers, tail.size(), 4);
  const std::string& a = parts[0];
  const std::string& b = parts.size() > 1 ? parts[1] : parts[0];
  KQUtils::createFileName(a, first, count);
  KQUtils::stringAddInt(a, first, count);
  KQUtils::deleteFileList(KQUtils::createFileList(a, count, first, count), count);
  KQUtils::addFileSuffix(a, b, b);
  KQUtils::removeFileSuffix(a, b);
  KQUtils::getFileName(a);
  KQUtils::getFilePath(a);
  KQUtils::getFileBaseName(a);
  KQUtils::replaced(a, b, a);
  float x = 0, y = 0;
  KQUtils::parsePositionString(a.c_str(), x, y);
  return 0;
}
