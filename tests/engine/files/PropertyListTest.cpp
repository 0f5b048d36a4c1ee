/*
 * Checks that property lists in XML and binary form read into the same Value trees, that bad input
 * gives empty results with a log line, and that written dictionaries read back equal. Fixture
 * files give known content; other lists are made on the spot, some with libplist, and read from
 * the temporary folder or straight from memory. Kinds matter in the comparisons, since Value
 * equality tells an int from a double or a text.
 */
#include <plist/plist.h>

#include <cstdlib>

#include "FilesTestSupport.h"
#include "engine/files/PropertyList.h"

namespace engine::testing {
namespace {

using PropertyListTest = FilesTest;

// ValueMap iterates in insertion order, so this shows the order in which the reader stored the
// keys.
std::vector<std::string> keysOf(const ValueMap& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

TEST_F(PropertyListTest, ReadsXmlKeepingFileOrderAndKinds) {
  const ValueMap root = PropertyList::readDictionary(fixture("sample.plist"));
  EXPECT_EQ(keysOf(root), (std::vector<std::string>{"position", "visible", "subSprite", "menuItems", "scale"}));
  // zebra, apple, mango is neither sorted nor reversed, so only a reader that keeps the file's
  // order passes.
  EXPECT_EQ(keysOf(root.getMap("subSprite")), (std::vector<std::string>{"zebra", "apple", "mango"}));

  EXPECT_EQ(root.getString("position"), "{384,512}");
  EXPECT_EQ(root.getString("visible"), "false");  // booleans read as text too
  EXPECT_FALSE(root.getBool("visible", true));
  EXPECT_DOUBLE_EQ(root.getDouble("scale"), 0.75);
  const ValueMap& zebra = root.getMap("subSprite").getMap("zebra");
  EXPECT_EQ(zebra.getString("filename"), "spa/zebra.png");
  EXPECT_EQ(zebra.getInt("index", -1), 2);  // numbers written as text
  // -1 is the fallback: apple has no index that reads as a number.
  EXPECT_EQ(root.getMap("subSprite").getMap("apple").getInt("index", -1), -1);

  const ValueVector& items = root.getVector("menuItems");
  ASSERT_EQ(items.size(), 2u);
  // XML writes the ampersand as an entity, so this shows that it was decoded.
  EXPECT_EQ(items[1].asMap().getString("name"), "eye & brow");
  EXPECT_EQ(items[1].asMap().getInt("count"), -3);
  EXPECT_TRUE(items[1].asMap().getBool("back"));
  EXPECT_FALSE(items[0].asMap().contains("subItems"));
}

TEST_F(PropertyListTest, BinaryListReadsLikeTheSameXml) {
  const std::string xml = readBytes(fixture("sample.plist"));
  plist_t tree = nullptr;
  plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &tree);
  ASSERT_NE(tree, nullptr);
  char* binary = nullptr;
  uint32_t length = 0;
  plist_to_bin(tree, &binary, &length);
  plist_free(tree);
  ASSERT_NE(binary, nullptr);
  writeBytes(folder_ + "sample.bplist", std::string(binary, length));
  // The buffer belongs to libplist, which has its own call to free it; writeBytes has already put
  // the bytes in the file.
  plist_to_bin_free(binary);

  const Value fromBinary = PropertyList::readFile(folder_ + "sample.bplist");
  ASSERT_TRUE(fromBinary.isMap());
  EXPECT_EQ(fromBinary, PropertyList::readFile(fixture("sample.plist")));
}

TEST_F(PropertyListTest, BadInputGivesAnEmptyResultAndALogLine) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first two hold no list at all, and the binary one breaks off three bytes after its
  // eight-byte header. The explicit 11 fixes that length.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"text", "hello world"},
      {"truncated binary", std::string("bplist00\xd1\x01\x02", 11)},
      {"truncated settings", readBytes(fixture("corrupt.plist"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(folder_ + "bad.plist", c.bytes);
    EXPECT_TRUE(PropertyList::readFile(folder_ + "bad.plist").isNull());
    EXPECT_TRUE(PropertyList::readDictionary(folder_ + "bad.plist").empty());
    EXPECT_TRUE(logged(LogLevel::Error, "bad.plist"));
  }
  EXPECT_TRUE(PropertyList::readDictionary("missing.plist").empty());
  EXPECT_TRUE(logged(LogLevel::Warning, "missing.plist"));

  EXPECT_TRUE(PropertyList::readDictionary(fixture("array.plist")).empty());
  EXPECT_TRUE(logged(LogLevel::Error, "the root is not a dictionary"));
  EXPECT_EQ(PropertyList::readArray(fixture("array.plist")).size(), 1u);
  // readArray refuses a dictionary as root, just as readDictionary refuses an array.
  EXPECT_TRUE(PropertyList::readArray(fixture("sample.plist")).empty());
}

// Binary lists whose strings hold a NUL make the property-list library
// abort while it reads the keys: they are refused as corrupt instead, as a
// corrupt settings file is. Strings without one still read.
TEST_F(PropertyListTest, ABinaryListWithANulInAStringIsCorruptNotACrash) {
  for (const char* name : {"libplist-key-nul-assert.bplist", "libplist-utf16-key-nul.bplist"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string(VELMORA_TEST_FIXTURES) + "/regressions/plist/" + name;
    EXPECT_TRUE(PropertyList::readFile(file).isNull());
    EXPECT_TRUE(PropertyList::readDictionary(file).empty());
    EXPECT_TRUE(logged(LogLevel::Error, "a string holds a NUL character"));
  }
  plist_t tree = plist_new_dict();
  // The dictionary takes ownership of the new nodes, so the one plist_free of the tree frees them
  // too.
  plist_dict_set_item(tree, "caf\xc3\xa9", plist_new_string("\xe2\x98\x85 star"));  // a UTF-16 key and value
  plist_dict_set_item(tree, "plain", plist_new_string("text"));
  char* binary = nullptr;
  uint32_t length = 0;
  plist_to_bin(tree, &binary, &length);
  plist_free(tree);
  ASSERT_NE(binary, nullptr);
  // Parses from memory; no file of that name is written. The buffer is freed before the result is
  // looked at, so the Value has to own its text.
  const Value read = PropertyList::parse(binary, length, "unicode.bplist");
  plist_to_bin_free(binary);
  ASSERT_TRUE(read.isMap());
  EXPECT_EQ(read.asMap().at("caf\xc3\xa9").asString(), "\xe2\x98\x85 star");
  EXPECT_EQ(read.asMap().at("plain").asString(), "text");
}

TEST_F(PropertyListTest, WrittenDictionaryReadsBackEqual) {
  ValueMap nested{{"z", Value(1)}, {"a", Value(ValueVector{Value("x"), Value(false), Value(2.25)})}};
  // big needs more than 32 bits, markup needs escaping in XML, and 0.125 and 2.25 are exact in
  // binary, so they can be compared without a tolerance.
  ValueMap original{{"lastDay", Value("20261222")},
                    {"days", Value(-7)},
                    {"big", Value(int64_t{1} << 40)},
                    {"ratio", Value(0.125)},
                    {"markup", Value("<a & b>")},
                    {"_firstRun", Value(true)},
                    {"nested", Value(nested)},
                    {"empty", Value(ValueMap{})}};
  ASSERT_TRUE(PropertyList::writeDictionary(original, "out.plist"));
  // The relative name above was written to the writable folder; the full path reads it from there
  // without relying on the search paths.
  EXPECT_EQ(PropertyList::readDictionary(folder_ + "out.plist"), original);

  // Floats come back as doubles; nulls have no form and are left out.
  ValueMap lossy{{"f", Value(0.5f)}, {"gone", Value()}, {"kept", Value(3)}};
  ASSERT_TRUE(PropertyList::writeDictionary(lossy, "lossy.plist"));
  const ValueMap back = PropertyList::readDictionary(folder_ + "lossy.plist");
  EXPECT_EQ(keysOf(back), (std::vector<std::string>{"f", "kept"}));
  EXPECT_FLOAT_EQ(back.getFloat("f"), 0.5f);
  EXPECT_TRUE(logged(LogLevel::Warning, "left out gone"));
}

}  // namespace
}  // namespace engine::testing
