// Whole-text number reading for command lines and input scripts: the text
// must be exactly one number (no spaces, no trailing characters), read the
// same in every C locale; "nan" and "inf" are refused.
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace platform {

template <class T>
bool parseNumber(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
  return true;
}

}  // namespace platform
