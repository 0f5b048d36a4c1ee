// Small bounded text helpers shared by the atlas and skeleton readers: they
// never read past the view they are given. Any thread.
#pragma once

#include <string_view>

namespace engine::skeleton {

std::string_view trimmed(std::string_view text);
// Reads a whole (trimmed) decimal number; false when it is not one.
bool parseFloat(std::string_view text, float& out);
// Splits "a, b, c" into at most `max` trimmed parts; returns how many were found.
int splitValues(std::string_view text, std::string_view* parts, int max);

}  // namespace engine::skeleton
