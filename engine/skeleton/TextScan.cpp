/*
 * Trims, splits and reads numbers from string views without allocating; the resulting views point
 * into the caller's text.
 */
#include "engine/skeleton/TextScan.h"

#include <charconv>

namespace engine::skeleton {

std::string_view trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool parseFloat(std::string_view text, float& out) {
  text = trimmed(text);
  // from_chars does not accept a leading plus, so "+1.5" is read as "1.5".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The number must fill the text: "12px" gives false, although out already holds 12.
  return ec == std::errc() && ptr == end;
}

int splitValues(std::string_view text, std::string_view* parts, int max) {
  int count = 0;
  // Text beyond `max` parts is dropped: "a,b,c" with max 2 gives "a" and "b". A text without a
  // comma is one part.
  while (count < max) {
    size_t comma = text.find(',');
    parts[count++] = trimmed(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return count;
}

}  // namespace engine::skeleton
