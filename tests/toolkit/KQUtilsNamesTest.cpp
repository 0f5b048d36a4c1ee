/*
 * Pins down the KQUtils helpers that turn plain values into plain values: file names, paths,
 * suffixes, vectors, position strings and angles. The tests need no fixture, because they compare
 * results alone. Several run a table of inputs and print the failing row's input. The C arrays
 * that come back from createFileList and vectorToArray are released with deleteFileList, which is
 * told the number of entries.
 */
#include <gtest/gtest.h>

#include "toolkit/KQUtils.h"

namespace {

TEST(KQUtilsNames, NumberedFileNames) {
  EXPECT_EQ(KQUtils::createFileName("a/", 7, 3), "a/007.png");
  // The digit count is a minimum, so 1234 is kept whole rather than cut to three digits.
  EXPECT_EQ(KQUtils::createFileName("a/", 1234, 3), "a/1234.png");
  EXPECT_EQ(KQUtils::createFileName("a/", 7, 3, ".jpg"), "a/007.jpg");
  EXPECT_EQ(KQUtils::stringAddInt("rect_", 1, 3), "rect_001");
  std::string text = "x";
  // This overload appends to the string in place; 12 already fills its two digits and gets no
  // padding.
  KQUtils::stringAddInt(text, "n", 12, 2);
  EXPECT_EQ(text, "xn12");
}

TEST(KQUtilsNames, FileListFitsLongPrefixes) {
  const std::string longPrefix(150, 'p');
  // Three names numbered from 9 with three digits end in 009, 010 and 011.
  char** list = KQUtils::createFileList(longPrefix, 3, 9, 3);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::string(list[0]), longPrefix + "009.png");
  EXPECT_EQ(std::string(list[2]), longPrefix + "011.png");
  KQUtils::deleteFileList(list, 3);
}

// One row of the table: a suffix is the marker and the text after it, placed just before the
// extension.
struct SuffixCase {
  const char* file;
  const char* marker;
  const char* text;  // null: removeFileSuffix
  const char* expected;
};

TEST(KQUtilsNames, FileSuffixes) {
  // An existing suffix is replaced, not doubled: a/b_off.png becomes a/b_on.png. A name without an
  // extension comes back as it was.
  const SuffixCase cases[] = {
      {"a/b.png", "_", "on", "a/b_on.png"},
      {"a/b_on.png", "_", "on", "a/b_on.png"},
      {"a/b_off.png", "_", "on", "a/b_on.png"},
      {"noext", "_", "on", "noext"},
      {"a/b_on.png", "_", nullptr, "a/b.png"},
      {"a_x/b.png", "_", nullptr, "a_x/b.png"},   // marker only in the folder part
      {"a/b.png_x", "_", nullptr, "a/b.png_x"},   // marker after the extension dot
      {"a/b.png", "", nullptr, "a/b.png"},
  };
  for (const SuffixCase& c : cases) {
    const std::string got = c.text ? KQUtils::addFileSuffix(c.file, c.marker, c.text)
                                   : KQUtils::removeFileSuffix(c.file, c.marker);
    EXPECT_EQ(got, c.expected) << c.file << " marker " << c.marker;
  }
  EXPECT_EQ(KQUtils::addFileSuffix("a/b.png", "_", 2), "a/b_2.png");
}

TEST(KQUtilsNames, PathsAndTexts) {
  EXPECT_EQ(KQUtils::getFileName("a/b/c.png"), "c.png");
  EXPECT_EQ(KQUtils::getFileName("c.png"), "c.png");
  EXPECT_EQ(KQUtils::getFilePath("a/b/c.png"), "a/b/");
  EXPECT_EQ(KQUtils::getFilePath("c.png"), "");
  // Trailing slashes shrink to one, while an empty folder adds none, so a relative name does not
  // become an absolute path.
  for (const char* folder : {"/pics", "/pics/", "/pics//"}) EXPECT_EQ(KQUtils::joinPath(folder, "a.png"), "/pics/a.png");
  EXPECT_EQ(KQUtils::joinPath("/", "a.png"), "/a.png");
  EXPECT_EQ(KQUtils::joinPath("", "a.png"), "a.png");
  EXPECT_EQ(KQUtils::getFileBaseName("sound/button.mp3"), "button");
  // The dot belongs to the folder and must not be taken for the start of an extension.
  EXPECT_EQ(KQUtils::getFileBaseName("dir.v2/noext"), "noext");
  EXPECT_TRUE(KQUtils::startWith("Android 9", "Android"));
  EXPECT_FALSE(KQUtils::startWith("And", "Android"));
  EXPECT_TRUE(KQUtils::endWith("x.png", ".png"));
  EXPECT_FALSE(KQUtils::endWith("x.png.png", ".png"));  // first occurrence only
  std::string s = "one two two";
  EXPECT_TRUE(KQUtils::replace(s, "two", "2"));
  EXPECT_EQ(s, "one 2 two");
  EXPECT_FALSE(KQUtils::replace(s, "three", "3"));
  EXPECT_EQ(KQUtils::replaced("aXa", "a", "b"), "bXa");
}

TEST(KQUtilsNames, VectorCopyKeepsOrder) {
  std::vector<std::string> to = {"c", "d"};
  // With false the source goes in front of the target, with true behind it; in front it still
  // reads a before b.
  KQUtils::vectorCopy({"a", "b"}, to, false);
  EXPECT_EQ(to, (std::vector<std::string>{"a", "b", "c", "d"}));
  KQUtils::vectorCopy({"e"}, to, true);
  EXPECT_EQ(to.back(), "e");
  char** array = KQUtils::vectorToArray(to);
  // The array carries no length, so the caller passes 5 for the entries a to e.
  EXPECT_EQ(KQUtils::arrayToVector(array, 5), to);
  KQUtils::deleteFileList(array, 5);
}

TEST(KQUtilsNames, ParsePositionString) {
  struct Case { const char* text; float x, y; };
  const Case cases[] = {
      {"{12.5,-3}", 12.5f, -3.f},
      {"{1,2}", 1.f, 2.f},
      {"{,}", 0.f, 0.f},      // empty numbers read as 0
      {",", 0.f, 0.f},        // bounds never run out of range
      {"{,", 0.f, 0.f},
      {"{5}", 9.f, 9.f},      // no comma: unchanged
      {"", 9.f, 9.f},
  };
  for (const Case& c : cases) {
    // No row contains a 9 in its text, so a 9 afterwards means that the value was left alone.
    float x = 9, y = 9;
    KQUtils::parsePositionString(c.text, x, y);
    EXPECT_FLOAT_EQ(x, c.x) << c.text;
    EXPECT_FLOAT_EQ(y, c.y) << c.text;
  }
  float x = 9, y = 9;
  KQUtils::parsePositionString(nullptr, x, y);
  EXPECT_EQ(x, 9);
}

TEST(KQUtilsGeometry, Angles) {
  struct Case { float a, b, expected; };
  // The result is the shorter way round, without a sign: 10 and 350 are 340 apart one way and 20
  // the other, and 10 and 200 give 360 - 190 = 170.
  const Case cases[] = {{10, 350, 20}, {350, 10, 20}, {10, 200, 170}, {0, 0, 0}, {90, 0, 90}, {0, 90, 90}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(KQUtils::subDegree(c.a, c.b), c.expected) << c.a << " " << c.b;
  EXPECT_FLOAT_EQ(KQUtils::twoPointRadian({1, 5}, {3, 5}), 0);
  EXPECT_FLOAT_EQ(KQUtils::twoPointRadian({3, 1}, {3, 5}), engine::kPi / 2);
  // The angle runs from the second point to the first and is kept positive: straight down is 3/2
  // pi instead of -pi/2. Two equal points have no direction and give pi.
  EXPECT_NEAR(KQUtils::twoPointRadianNormal({0, -1}, {0, 0}), 3 * engine::kPi / 2, 1e-5);
  EXPECT_NEAR(KQUtils::twoPointRadianNormal({-1, 0}, {0, 0}), engine::kPi, 1e-5);
  EXPECT_FLOAT_EQ(KQUtils::twoPointRadianNormal({2, 2}, {2, 2}), engine::kPi);
  EXPECT_FLOAT_EQ(KQUtils::radianToDegree(1), 57.295776f);
}

}  // namespace
