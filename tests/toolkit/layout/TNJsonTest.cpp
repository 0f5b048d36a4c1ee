/*
 * Pins down the rules of a JSON reader built on cJSON nodes: lookup by name or position, typed
 * getters with defaults, escape decoding and error reporting. A parse gives a tree that the caller
 * disposes of, or null, with an error pointer into the text kept for the calling thread. Lookups
 * accept a null parent, so they can be chained without checks in between.
 */
#include <gtest/gtest.h>

#include <cjson/cJSON.h>

#include <cstring>
#include <string>
#include <thread>

#include "toolkit/layout/TNJson.h"

namespace {

class TNJsonTest : public ::testing::Test {
 protected:
  void TearDown() override { tn::Json_dispose(doc); }
  // Keeps the tree in doc so that TearDown frees it. The previous doc is overwritten, not freed,
  // so a test must dispose of a live one before parsing again.
  tn::Json* parse(const char* text) {
    doc = tn::Json_create(text);
    return doc;
  }
  tn::Json* doc = nullptr;
};

TEST_F(TNJsonTest, MemberNamesIgnoreCaseAndTheFirstMatchWins) {
  tn::Json* root = parse(R"({"Name":"first","NAME":"second","list":[1,2,3],"obj":{"a":1,"b":2}})");
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(tn::Json_getString(root, "name", nullptr), "first");
  EXPECT_EQ(tn::Json_getItem(root, "missing"), nullptr);
  EXPECT_EQ(tn::Json_getItem(nullptr, "name"), nullptr);
  EXPECT_EQ(tn::Json_getItem(tn::Json_getItem(root, "missing"), "x"), nullptr);
  EXPECT_EQ(tn::Json_getSize(tn::Json_getItem(root, "LIST")), 3);
  EXPECT_EQ(tn::Json_getSize(tn::Json_getItem(root, "obj")), 2);
  EXPECT_EQ(tn::Json_getSize(tn::Json_getItem(root, "name")), 0);
  EXPECT_EQ(cJSON_GetNumberValue(tn::Json_getItemAt(tn::Json_getItem(root, "list"), 2)), 3);
  EXPECT_EQ(tn::Json_getItemAt(tn::Json_getItem(root, "list"), 3), nullptr);
  EXPECT_EQ(tn::Json_getItemAt(tn::Json_getItem(root, "list"), -1), nullptr);
  EXPECT_STREQ(tn::Json_getItemAt(tn::Json_getItem(root, "obj"), 1)->string, "b");
}

TEST_F(TNJsonTest, TypedGettersFollowTheirRules) {
  tn::Json* root = parse(
      R"({"f":0.1,"neg":-2.9,"big":1e12,"s":"text","t":true,"fa":false,"one":1,"st":"true","nul":null})");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(tn::Json_getFloat(root, "f", 5), 0.1f);  // single precision
  EXPECT_EQ(tn::Json_getFloat(root, "missing", 5), 5);
  EXPECT_EQ(tn::Json_getFloat(root, "s", 5), 0);  // present but not a number
  EXPECT_EQ(tn::Json_getInt(root, "neg", 7), -2);  // toward zero
  EXPECT_EQ(tn::Json_getInt(root, "missing", 7), 7);
  // 1e12 is beyond a 32-bit int and gives 0, not the default 7, which is kept for a missing
  // member.
  EXPECT_EQ(tn::Json_getInt(root, "big", 7), 0);  // does not fit
  EXPECT_STREQ(tn::Json_getString(root, "s", "d"), "text");
  EXPECT_EQ(tn::Json_getString(root, "one", "d"), nullptr);
  EXPECT_STREQ(tn::Json_getString(root, "missing", "d"), "d");
  struct Case {
    const char* key;
    bool def;
    bool expected;
  };
  // Of these values only a JSON true reads as true. The number 1, the string "true" and null give
  // false even against a default of true; the default counts just for a missing member.
  for (const Case& c : {Case{"t", false, true}, Case{"fa", true, false}, Case{"one", true, false},
                        Case{"st", true, false}, Case{"nul", true, false}, Case{"missing", true, true},
                        Case{"missing", false, false}}) {
    EXPECT_EQ(tn::Json_getBool(root, c.key, c.def), c.expected) << c.key;
  }
}

TEST_F(TNJsonTest, EscapesDecodeToUtf8) {
  tn::Json* root = parse(R"({"s":"a\b\f\n\r\t\"\\\/\u00e9\u20ac\ud83d\ude00"})");
  ASSERT_NE(root, nullptr);
  // The last two escapes are a surrogate pair for U+1F600, so they become one four-byte sequence,
  // not two of three bytes.
  EXPECT_STREQ(tn::Json_getString(root, "s", nullptr), "a\b\f\n\r\t\"\\/\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
}

TEST_F(TNJsonTest, MalformedTextGivesNoDocumentAndAnErrorPerThread) {
  const char* text = R"({"a":1,"b":})";
  EXPECT_EQ(parse(text), nullptr);
  ASSERT_NE(tn::Json_getError(), nullptr);
  EXPECT_EQ(std::strncmp(tn::Json_getError(), "}", 1), 0);
  EXPECT_EQ(parse(nullptr), nullptr);
  // Another thread's parse leaves this thread's error alone.
  const char* otherError = nullptr;
  std::thread([&otherError] {
    tn::Json_dispose(tn::Json_create("[1,2"));
    otherError = tn::Json_getError();
  }).join();
  EXPECT_NE(otherError, nullptr);
  // The null parse came in between, so the error is set afresh before its pointer is compared.
  parse(text);
  const char* mine = tn::Json_getError();
  std::thread([] { tn::Json_dispose(tn::Json_create("{}")); }).join();
  EXPECT_EQ(tn::Json_getError(), mine);
}

TEST_F(TNJsonTest, OnlyAWholeDocumentIsAccepted) {
  struct Case {
    std::string text;
    size_t errorOffset;
  };
  // Offsets run from the start of the text to the first character refused: in {"a":1} ] the object
  // takes 0 to 6, the blank 7, and the stray bracket stands at 8. The explicit lengths keep the
  // bytes after a NUL in the string.
  const Case refused[] = {
      {"[1]]", 3},
      {R"({"a":1}x)", 7},
      {R"({"a":1} ])", 8},
      {"[1] [2]", 4},
      {std::string(R"({"a":1})" "\0" R"(garbage)", 15), 7},   // a NUL does not end the text
      {std::string(R"({"a":"b)" "\0" R"(c"})", 11), 7},        // nor a string
      {std::string("[1,\0 2]", 7), 3},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.text);
    tn::Json_dispose(doc);
    doc = tn::Json_create(std::string_view(c.text));
    EXPECT_EQ(doc, nullptr);
    ASSERT_NE(tn::Json_getError(), nullptr);
    // The subtraction is valid because the error points into the caller's own buffer, which must
    // therefore still be alive.
    EXPECT_EQ(static_cast<size_t>(tn::Json_getError() - c.text.data()), c.errorOffset);
  }
  // Whitespace after the value is fine, and so are the library's own
  // leniencies (leading zeros, a trailing point, a raw tab in a string).
  const std::string accepted[] = {"{\"a\":1} \n\t\r\n", "[01]", "[1.]", "[\"a\tb\"]"};
  for (const std::string& text : accepted) {
    SCOPED_TRACE(text);
    tn::Json_dispose(doc);
    doc = tn::Json_create(std::string_view(text));
    EXPECT_NE(doc, nullptr);
    // A success clears the error that the refused texts left on this thread.
    EXPECT_EQ(tn::Json_getError(), nullptr);
  }
}

}  // namespace
