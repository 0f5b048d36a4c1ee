/*
 * Decodes byte strings with decodeUtf8 and compares the resulting code points, for valid sequences
 * of one to four bytes and for malformed ones.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::vector<char32_t> expected;
};

TEST(Utf8, DecodesValidTextAndReplacesMalformedBytes) {
  // Each broken sequence here gives one U+FFFD, however many bytes it has: the three surrogate
  // bytes make one, and so do the two of the overlong form.
  const std::vector<Utf8Case> cases = {
      {"ascii", "Score : 07", {'S', 'c', 'o', 'r', 'e', ' ', ':', ' ', '0', '7'}},
      {"two-byte", "\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
      {"three-byte", "\xE2\x82\xAC", {0x20AC}},
      {"four-byte", "\xF0\x9F\x91\x91", {0x1F451}},
      {"lone continuation", "a\x80" "b", {'a', 0xFFFD, 'b'}},
      {"truncated at end keeps nothing lost", "a\xE2\x82", {'a', 0xFFFD}},
      {"broken sequence resumes at next ascii", "\xE2" "ab", {0xFFFD, 'a', 'b'}},
      {"overlong", "\xC0\xAF", {0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD}},
      {"invalid lead", "\xFFx", {0xFFFD, 'x'}},
      {"empty", "", {}},
  };
  // Starts with a leftover 'z', which decodeUtf8 must clear.
  std::vector<char32_t> out = {'z'};
  for (const Utf8Case& c : cases) {
    decodeUtf8(c.bytes, out);
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace engine
