/*
 * Writes small XML property lists into the test folder and checks what the layout classes build
 * from them. The text helpers nest into one another to make the XML, write() stores it and hands
 * back the name relative to the folder, and that name goes to a layout's create call or to a
 * TNMenuPListInfo. The layout tests then ask for the resulting nodes and rectangles by index, by
 * key and by node. A second argument of true to create defers loading the pictures until
 * loadVisibleSpriteTexture is called. The last test reads a menu description, which has no nodes
 * at all.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/menu/MenuItemImage.h"
#include "toolkit/ToolkitGLTest.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/layout/TNMenuPListInfo.h"

namespace {

// An XML property list around `body` (the root dictionary's contents).
std::string plist(const std::string& body) {
  // The body goes in unescaped, so keys and values passed to these helpers must not hold raw
  // markup characters such as < or &.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}
std::string entry(const std::string& key, const std::string& value) {
  return "<key>" + key + "</key><string>" + value + "</string>";
}
// The result is itself a key and value pair, so dict calls can be nested or joined with + in the
// body of another dict.
std::string dict(const std::string& key, const std::string& body) { return "<key>" + key + "</key><dict>" + body + "</dict>"; }

class PListLayoutTest : public ToolkitGLTest {
 protected:
  void SetUp() override {
    ToolkitGLTest::SetUp();
    picture("item.png", 40, 20, {255, 0, 0, 255});
    picture("item_selected.png", 40, 20, {0, 255, 0, 255});
    picture("item_disabled.png", 40, 20, {9, 9, 9, 255});
    picture("bg.png", 10, 10, {0, 0, 255, 255});
  }
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before a loader can open it. Parent folders are not created here; a name with a subfolder
  // needs that folder first.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream((folder_ / name).string()) << text;
    return name;
  }
  // A layout with three sub-sprites listed out of index order and two rects.
  std::string sampleLayout() {
    // The file order is second, first, hidden, while the indexes are 1, 0, 2, so a loader that
    // used file order would fail the index checks. Only "window" carries an index among the rects;
    // "door" takes its place in the file, 0.
    return write("layout.plist",
                 plist(entry("position", "{10,20}") + entry("contentSize", "{300,200}") +
                       dict("subSprite",
                            dict("second", entry("filename", "item.png") + entry("index", "1") +
                                               entry("position", "{100,50}") + entry("newAnchorPoint", "{0,0}")) +
                                dict("first", entry("filename", "bg.png") + entry("index", "0") +
                                                  entry("opacity", "128") + entry("rotation", "30")) +
                                dict("hidden", entry("filename", "item.png") + entry("index", "2") +
                                                   entry("visible", "false"))) +
                       dict("rects", dict("door", entry("position", "{1,2}") + entry("size", "{3,4}")) +
                                         dict("window", entry("index", "1") + entry("position", "{5,6}") +
                                                            entry("size", "{7,8}")))));
  }
};

TEST_F(PListLayoutTest, SubSpritesTakeTheirIndexAsTagZOrderAndKey) {
  KQLayerPList* layer = KQLayerPList::create(sampleLayout(), false);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(layer->getContentSize(), engine::Size(300, 200));
  // Fatal, because the lookups by index below rely on all three sub-sprites being there.
  ASSERT_EQ(layer->getSubNodeCount(), 3);
  EXPECT_EQ(layer->getSubKeyByIndex(0), "first");
  EXPECT_EQ(layer->getSubKeyByIndex(1), "second");
  EXPECT_EQ(layer->getSubKeyByIndex(2), "hidden");
  // The position in the file is where the centre of the picture goes. Moving the anchor to the
  // corner takes off half the size so that the picture stays put: 100 - 40/2 = 80 and 50 - 20/2 =
  // 40.
  KQSprite* second = layer->getSubSpriteByKey("second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getTag(), 1);
  EXPECT_EQ(second->getZOrder(), 1);
  EXPECT_EQ(layer->getSubKeyByNode(second), "second");
  // {100,50} with a 40 x 20 picture and the new anchor (0, 0).
  EXPECT_EQ(second->getPosition(), engine::Vec2(80, 40));
  EXPECT_EQ(second->getAnchorPoint(), engine::Vec2(0, 0));
  // The saved position is taken after the anchor correction, so it matches the corrected place and
  // not the {100,50} of the file.
  EXPECT_EQ(second->getSavedPosition(), engine::Vec2(80, 40));
  KQSprite* first = layer->getSubSpriteByIndex(0);
  EXPECT_EQ(first->getOpacity(), 128);
  EXPECT_EQ(first->getSavedRotate(), 30);
  EXPECT_FALSE(layer->getSubSpriteByKey("hidden")->isVisible());
  // An unknown key gives null from the node lookup and -1 from the index lookup, which keeps it
  // apart from the valid index 0.
  EXPECT_EQ(layer->getSubNodeByKey("nothing"), nullptr);
  EXPECT_EQ(layer->getSubNodeIndexByKey("nothing"), -1);
}

// Rectangles are handed out as pointers so that a missing one can be told from an empty one.
TEST_F(PListLayoutTest, RectanglesByIndexAndKey) {
  KQLayerPList* layer = KQLayerPList::create(sampleLayout(), false);
  ASSERT_EQ(layer->getRectsCount(), 2);
  EXPECT_EQ(layer->getRectKeyByIndex(0), "door");
  ASSERT_NE(layer->getRectByKey("window"), nullptr);
  EXPECT_EQ(*layer->getRectByKey("window"), engine::Rect(5, 6, 7, 8));
  EXPECT_EQ(*layer->getRectByIndex(0), engine::Rect(1, 2, 3, 4));
  // With two rectangles the valid indexes are 0 and 1, so -1 and 2 test both sides of the range.
  EXPECT_EQ(layer->getRectByIndex(-1), nullptr);
  EXPECT_EQ(layer->getRectByIndex(2), nullptr);
  EXPECT_EQ(layer->getRectByKey("nothing"), nullptr);
}

// A lazy layout creates its sub-sprites at once, with index, key and file name in place, and only
// the textures wait. That is why the sprites can be looked up before anything is loaded.
TEST_F(PListLayoutTest, LazyLayoutsLoadOnlyTheVisibleSprites) {
  KQLayerPList* layer = KQLayerPList::create(sampleLayout(), true);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(layer->getSubSpriteByIndex(i)->isSpriteLoaded()) << i;
  EXPECT_EQ(layer->getSubSpriteByKey("second")->getSpriteFileName(), "item.png");
  layer->loadVisibleSpriteTexture(false);
  EXPECT_TRUE(layer->getSubSpriteByKey("first")->isSpriteLoaded());
  EXPECT_TRUE(layer->getSubSpriteByKey("second")->isSpriteLoaded());
  EXPECT_FALSE(layer->getSubSpriteByKey("hidden")->isSpriteLoaded());
}

// The comma decides whether a position is taken. With one, a missing number reads as 0, so "{7,"
// gives (7, 0); without one, as in "{5}", the node keeps the (1, 1) it had. The braces are not
// required, as "," shows.
TEST_F(PListLayoutTest, AttributeTextThatDoesNotParseLeavesTheNodeAlone) {
  const struct {
    const char* position;
    engine::Vec2 expected;
  } cases[] = {
      {"{5,6}", {5, 6}}, {"{,}", {0, 0}}, {"", {1, 1}}, {"abc", {1, 1}}, {"{5}", {1, 1}}, {",", {0, 0}}, {"{7,", {7, 0}},
  };
  for (const auto& c : cases) {
    engine::RefPtr<engine::Node> node = engine::Node::create();
    // A start that is neither zero nor any of the parsed results, so an untouched node differs
    // from one set to (0, 0).
    node->setPosition(1, 1);
    KQNodePList::setAttributesFromDict(node.get(), {{"position", c.position}});
    EXPECT_EQ(node->getPosition(), c.expected) << "\"" << c.position << "\"";
  }
  engine::RefPtr<engine::Node> hidden = engine::Node::create();
  hidden->setVisible(false);
  KQNodePList::setAttributesFromDict(hidden.get(), {{"visible", "true"}});
  EXPECT_FALSE(hidden->isVisible()) << "true changes nothing";
}

// Loading never gives null for a bad file here: both a broken and a missing file yield a layout
// with no sub-nodes, so callers have to look at the count.
TEST_F(PListLayoutTest, BadFilesAndIndexesAreSurvived) {
  KQLayerPList* empty = KQLayerPList::create(write("broken.plist", "<plist><dict><key>"), false);
  ASSERT_NE(empty, nullptr) << "an unreadable file gives an empty layout";
  EXPECT_EQ(empty->getSubNodeCount(), 0);
  EXPECT_EQ(KQLayerPList::create("missing.plist", false)->getSubNodeCount(), 0);

  // Three entries make three places, 0 to 2. "b" asks for 7 and is dropped, but it still uses up
  // its place in the file, so "c" lands on 2 and place 1 stays empty with an empty key.
  KQLayerPList* layer = KQLayerPList::create(
      write("indexes.plist", plist(dict("subSprite", dict("a", entry("filename", "bg.png")) +
                                                         dict("b", entry("filename", "bg.png") + entry("index", "7")) +
                                                         dict("c", entry("filename", "missing.png"))))),
      false);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getSubKeyByIndex(0), "a") << "no index: its place in the file";
  EXPECT_EQ(layer->getSubKeyByIndex(1), "") << "index 7 is outside 0..2 and skipped";
  EXPECT_EQ(layer->getSubKeyByIndex(2), "c");
  EXPECT_FALSE(layer->getSubSpriteByKey("c")->isSpriteLoaded()) << "a missing picture keeps the placeholder";
}

// The conversion swaps the node stored under the key: the menu item takes over position and tag,
// and the key and index go on working. Code that kept a pointer to the old sprite must look the
// node up again.
TEST_F(PListLayoutTest, SubSpritesBecomeMenuItemsFoundByTheirKey) {
  KQLayerPList* layer = KQLayerPList::create(sampleLayout(), false);
  layer->convertSpriteToMenuItem("second", true, true, {}, -200);
  auto* item = dynamic_cast<engine::MenuItemImage*>(layer->getSubNodeByKey("second"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getPosition(), engine::Vec2(80, 40));
  EXPECT_EQ(item->getTag(), 1);
  ASSERT_NE(layer->getMenu(), nullptr);
  // The last argument of the conversion becomes the touch priority of the layout's menu.
  EXPECT_EQ(layer->getMenu()->getTouchPriority(), -200);
  EXPECT_EQ(layer->getSubKeyByIndex(1), "second") << "the key stays";
  layer->convertSpriteToMenuItem("nothing", true, true, {}, 0);  // nothing happens
}

// A known key replaces the node at its index. An unknown key appends: after indexes 0 to 2 the
// extra node gets 3, as index and as z-order.
TEST_F(PListLayoutTest, SubNodesCanBeReplacedAndAdded) {
  KQLayerPList* layer = KQLayerPList::create(sampleLayout(), false);
  engine::Node* replacement = engine::Node::create();
  layer->setSubNode("first", replacement);
  EXPECT_EQ(layer->getSubNodeByIndex(0), replacement);
  engine::Node* extra = engine::Node::create();
  layer->setSubNode("extra", extra);
  EXPECT_EQ(layer->getSubNodeIndexByKey("extra"), 3);
  EXPECT_EQ(extra->getZOrder(), 3);
  // Null empties the place.
  layer->setSubNode(0, nullptr);
  EXPECT_EQ(layer->getSubNodeByIndex(0), nullptr);
}

// Here the root dictionary describes a sprite of its own, so the lazy load has to cover that
// picture as well as the sub-sprite's. The scale applies even before any texture is loaded.
TEST_F(PListLayoutTest, SpriteLayoutsShowTheirOwnPictureToo) {
  const std::string file = write("sprite.plist", plist(entry("filename", "bg.png") + entry("scale", "2") +
                                                        dict("subSprite", dict("a", entry("filename", "item.png")))));
  KQSpritePList* sprite = KQSpritePList::create(file, true);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getScale(), 2);
  EXPECT_FALSE(sprite->isSpriteLoaded());
  sprite->loadVisibleSpriteTexture(false);
  EXPECT_TRUE(sprite->isSpriteLoaded());
  EXPECT_EQ(sprite->getTexture()->getContentSize(), engine::Size(10, 10));
  EXPECT_TRUE(sprite->getSubSpriteByKey("a")->isSpriteLoaded());
}

// Numbers are accepted both as string and as integer elements. The path of an item is the folder
// of the description, then the item's name and a slash: "menus/" and "dress" give "menus/dress/".
TEST_F(PListLayoutTest, MenuDescriptionsListTheirItems) {
  // An output stream does not create folders, so this one has to exist before write() runs.
  std::filesystem::create_directories(folder_ / "menus");
  const std::string file =
      write("menus/menu.plist",
            plist("<key>menuItems</key><array>"
                  "<dict><key>name</key><string>dress</string><key>count</key><string>12</string>"
                  "<key>subItems</key><array/></dict>"
                  "<dict><key>name</key><string>shoe</string><key>count</key><integer>5</integer>"
                  "<key>back</key><string>true</string></dict></array>"));
  TNMenuPListInfo info(file);
  EXPECT_EQ(info.getMenuPath(), "menus/");
  ASSERT_EQ(info.getMenuCount(), 2);
  EXPECT_EQ(info.getMenuItemName(1), "shoe");
  EXPECT_EQ(info.getMenuItemPath(0), "menus/dress/");
  EXPECT_EQ(info.getMenuItemCount(0), 12);
  EXPECT_EQ(info.getMenuItemCount(1), 5);
  // The first item's subItems array is empty and still counts: having the key is enough.
  EXPECT_TRUE(info.haveSubMenuItems(0));
  EXPECT_FALSE(info.haveSubMenuItems(1));
  EXPECT_FALSE(info.haveBackButton(0));
  EXPECT_TRUE(info.haveBackButton(1));
  EXPECT_EQ(info.getMenuItemIndexByName("shoe"), 1);
  EXPECT_EQ(info.getMenuItemIndexByName("hat"), -1);
  // An index past the end gives an empty name instead of failing.
  EXPECT_EQ(info.getMenuItemName(5), "");
}

}  // namespace
