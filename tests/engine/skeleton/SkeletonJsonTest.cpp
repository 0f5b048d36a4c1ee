/*
 * Feeds JSON, from the chain fixture or written inline, to SkeletonJson and checks the
 * SkeletonData that comes out. Attachments are resolved against atlas regions while reading, so an
 * atlas is loaded before each test. Input ends in one of three ways: read in full, read with
 * unusable attachments or timelines dropped and logged, or refused with null and an error. The
 * tests keep those outcomes apart, because a dropped part must not cost the rest of the data.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "SkeletonFixtures.h"

using namespace engine::skeleton;
using skeleton_test::FakePages;
using skeleton_test::LogLines;

namespace {

class SkeletonJsonTest : public ::testing::Test {
 protected:
  void SetUp() override { atlas = skeleton_test::loadChainAtlas(); ASSERT_TRUE(atlas); }
  std::unique_ptr<SkeletonData> read(const std::string& json) { return SkeletonJson(*atlas).readText(json); }

  // Members are constructed before SetUp runs, so the texture function is in place when the atlas
  // loads.
  FakePages pages;
  std::unique_ptr<Atlas> atlas;
};

TEST_F(SkeletonJsonTest, ReadsBonesSlotsAndEvents) {
  LogLines log;
  auto data = skeleton_test::loadChainData(*atlas);
  ASSERT_TRUE(data);
  ASSERT_EQ(data->bones.size(), 5u);
  const BoneData* lower = data->findBone("lower");
  ASSERT_TRUE(lower);
  // A parent is stored as an index into bones, and the root, which has none, holds -1.
  EXPECT_EQ(lower->parent, data->findBoneIndex("upper"));
  EXPECT_FLOAT_EQ(lower->x, 20);
  EXPECT_FLOAT_EQ(lower->length, 8);
  EXPECT_FLOAT_EQ(lower->rotation, 90);
  EXPECT_FLOAT_EQ(lower->scaleX, 2);
  EXPECT_FLOAT_EQ(lower->scaleY, 0.5f);
  EXPECT_TRUE(lower->inheritRotation);
  const BoneData* tip = data->findBone("tip");
  EXPECT_FALSE(tip->inheritRotation);
  EXPECT_FALSE(tip->inheritScale);
  EXPECT_EQ(data->bones[0].parent, -1);

  const SlotData* arm = data->findSlot("armSlot");
  ASSERT_TRUE(arm);
  EXPECT_EQ(arm->bone, data->findBoneIndex("lower"));
  EXPECT_FLOAT_EQ(arm->r, 1);
  // The colour ff800080 is read as two hex digits for each of r, g, b and a. Hex 80 is 128, which
  // gives 128 / 255, about 0.502, for green and alpha.
  EXPECT_FLOAT_EQ(arm->g, 128 / 255.f);
  EXPECT_FLOAT_EQ(arm->b, 0);
  EXPECT_FLOAT_EQ(arm->a, 128 / 255.f);
  EXPECT_EQ(arm->attachmentName, "arm");
  EXPECT_FALSE(arm->additive);
  EXPECT_TRUE(data->findSlot("bodySlot")->additive);
  // An empty name means the slot shows nothing in the setup pose.
  EXPECT_EQ(data->findSlot("tipSlot")->attachmentName, "");

  const EventData* step = data->findEvent("step");
  ASSERT_TRUE(step);
  // These are the event's defaults. A key can replace them one by one: in the beat animation one
  // step key fires with 7 and "right" but still has the float 1.5.
  EXPECT_EQ(step->intValue, 3);
  EXPECT_FLOAT_EQ(step->floatValue, 1.5f);
  EXPECT_EQ(step->stringValue, "left");
  const EventData* bare = data->findEvent("bare");
  EXPECT_EQ(bare->intValue, 0);
  EXPECT_EQ(bare->stringValue, "");

  // The duration matches the time of the last key; the keys of turn lie at 0, 1, 2 and 3.
  EXPECT_EQ(data->findAnimation("turn")->duration(), 3);
  EXPECT_EQ(data->findAnimation("nothing"), nullptr);
  // Another attachment kind is skipped with a line, not refused.
  EXPECT_TRUE(log.contains("boundingbox"));
}

TEST_F(SkeletonJsonTest, ReadsSkinsAndRegionAttachments) {
  auto data = skeleton_test::loadChainData(*atlas);
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->defaultSkin);
  EXPECT_EQ(data->defaultSkin->name(), "default");
  EXPECT_EQ(data->findSkin("default"), data->defaultSkin);
  const int headSlot = data->findSlotIndex("headSlot");
  const int armSlot = data->findSlotIndex("armSlot");
  const int tipSlot = data->findSlotIndex("tipSlot");

  // getAttachment returns the base type, so the cast holds only while this key names a region
  // attachment.
  auto* head = static_cast<RegionAttachment*>(data->defaultSkin->getAttachment(headSlot, "head"));
  ASSERT_TRUE(head);
  EXPECT_EQ(head->path, "head");
  EXPECT_FLOAT_EQ(head->x, 1);
  EXPECT_FLOAT_EQ(head->y, 2);
  EXPECT_FLOAT_EQ(head->width, 16);
  // Compared by address: the attachment refers to the atlas's own page object, not to a copy.
  EXPECT_EQ(head->page(), atlas->pages()[0].get());

  // "name" gives the path when "path" is absent; the skin keeps the key.
  auto* mark = static_cast<RegionAttachment*>(data->defaultSkin->getAttachment(tipSlot, "mark"));
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->name(), "mark");
  EXPECT_EQ(mark->path, "head");

  auto* body = static_cast<RegionAttachment*>(data->defaultSkin->getAttachment(data->findSlotIndex("bodySlot"), "body"));
  EXPECT_FLOAT_EQ(body->scaleX, 2);
  EXPECT_FLOAT_EQ(body->a, 128 / 255.f);

  EXPECT_EQ(data->defaultSkin->getAttachment(armSlot, "hand"), nullptr);  // a bounding box: skipped

  const Skin* blue = data->findSkin("blue");
  ASSERT_TRUE(blue);
  auto* blueHead = static_cast<RegionAttachment*>(blue->getAttachment(headSlot, "head"));
  ASSERT_TRUE(blueHead);
  // The same slot and key lead to a different picture in each skin. Here head resolves to star,
  // which lies on the second page.
  EXPECT_EQ(blueHead->path, "star");
  EXPECT_EQ(blueHead->page(), atlas->pages()[1].get());
}

TEST_F(SkeletonJsonTest, ScaleAppliesToPositionsLengthsAndSizes) {
  // At scale 1 the same fields are 20 for the bone's x, 8 for its length, and 1 and 16 for the
  // head's x and width, so each expected value below is half of that.
  auto data = skeleton_test::loadChainData(*atlas, 0.5f);
  ASSERT_TRUE(data);
  const BoneData* lower = data->findBone("lower");
  EXPECT_FLOAT_EQ(lower->x, 10);
  EXPECT_FLOAT_EQ(lower->length, 4);
  EXPECT_FLOAT_EQ(lower->scaleX, 2);  // factors are not scaled
  auto* head = static_cast<RegionAttachment*>(data->defaultSkin->getAttachment(data->findSlotIndex("headSlot"), "head"));
  EXPECT_FLOAT_EQ(head->x, 0.5f);
  EXPECT_FLOAT_EQ(head->width, 8);
  EXPECT_FLOAT_EQ(head->rotation, 0);
}

TEST_F(SkeletonJsonTest, DropsTimelinesOfUnknownBonesAndSlots) {
  LogLines log;
  auto data = skeleton_test::loadChainData(*atlas);
  ASSERT_TRUE(data);
  const Animation* stray = data->findAnimation("stray");
  ASSERT_TRUE(stray);
  // Dropping works per timeline: the animation survives with what is left, and each unknown name
  // appears in the log.
  EXPECT_EQ(stray->timelineCount(), 1u);  // only the rotation of "free"
  EXPECT_TRUE(log.contains("ghost"));
  EXPECT_TRUE(log.contains("nowhere"));
}

TEST_F(SkeletonJsonTest, AnAttachmentWhoseRegionIsMissingIsSkipped) {
  LogLines log;
  // The slot asks for "a" in its setup pose, yet the skin ends up without it. The data is still
  // built, so a slot may name an attachment that no skin holds.
  auto data = read(R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"a"}],
      "skins":{"default":{"s":{"a":{"path":"unknown"}}}}})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->defaultSkin->getAttachment(0, "a"), nullptr);
  EXPECT_TRUE(log.contains("unknown"));
}

TEST_F(SkeletonJsonTest, RefusesMalformedInput) {
  std::ifstream file(skeleton_test::fixturePath("chain.json"));
  std::stringstream whole;
  whole << file.rdbuf();
  const std::string fixture = whole.str();
  const std::string truncated = fixture.substr(0, fixture.size() / 2);
  // The brackets balance, so this is well-formed nesting. The reader must turn it down with an
  // error instead of running out of stack.
  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  // Leaves the outer object open; each case that uses it adds one section and the closing brace,
  // so the fault lies in that section.
  const std::string bone = R"({"bones":[{"name":"root"}],)";

  // The cases with a NUL pass an explicit length, because a string built from a plain literal
  // would stop at the NUL and lose the very text under test. Among the later ones, key times run
  // backwards from 1 to 0.5, and a curve has two numbers where a Bezier takes four. With a single
  // slot, an offset of 3 points past the end of the draw order. In the last case slot 1 plus
  // 2147483647 exceeds the int range, so the bounds check must not overflow.
  const std::string cases[] = {
      "",
      "{",
      truncated,
      fixture + "x",                        // text after the document
      fixture + "]",
      fixture + std::string("\0}", 2),      // a NUL does not end the text
      std::string("{\0", 2) + fixture.substr(1),
      deep,
      "[1, 2]",
      R"({"bones": {}})",
      R"({"bones": [{"x": 1}]})",
      R"({"bones": [{"name": "a", "parent": "b"}]})",
      bone + R"("slots": [{"name": "s", "bone": "nobody"}]})",
      bone + R"("slots": [{"name": "s", "bone": "root", "color": "zz"}]})",
      bone + R"("slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"t": {}}}})",
      bone + R"("slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"s": {"a": 5}}}})",
      bone + R"("events": {"e": 1}})",
      bone + R"("animations": {"a": []}})",
      bone + R"("animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
      bone + R"("animations": {"a": {"bones": {"root": {"rotate": [{"time": 0, "curve": [1, 2]}, {"time": 1}]}}}}})",
      bone + R"("animations": {"a": {"bones": {"root": {"rotate": {"time": 0}}}}}})",
      bone + R"("slots": [{"name": "s", "bone": "root"}], "animations": {"a": {"slots": {"s": {"color": [{"time": 0, "color": "fff"}]}}}}})",
      bone + R"("slots": [{"name": "s", "bone": "root"}], "animations": {"a": {"drawOrder": [{"time": 0, "offsets": [{"slot": "s", "offset": 3}]}]}}})",
      bone + R"("slots": [{"name": "r", "bone": "root"}, {"name": "s", "bone": "root"}],
          "animations": {"a": {"drawOrder": [{"time": 0, "offsets": [{"slot": "s", "offset": 2147483647}]}]}}})",
  };
  for (const std::string& text : cases) {
    // The trace is cut to 120 characters, since the nested case alone is 10000 long.
    SCOPED_TRACE(text.substr(0, 120));
    LogLines log;
    EXPECT_EQ(read(text), nullptr);
    EXPECT_GT(log.errors, 0);
  }
}

TEST_F(SkeletonJsonTest, WhitespaceAfterTheDocumentIsAccepted) {
  // The tail is an ordinary literal joined to the raw one, because escapes such as \n are not
  // translated inside a raw string.
  auto data = read(R"({"bones":[{"name":"root"}]})" "\n\t \r\n");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->bones.size(), 1u);
}

TEST_F(SkeletonJsonTest, SurvivesDeepNestingInsideAValidDocument) {
  // Inside the outer object these arrays reach 901 levels, which must be accepted, while the 5000
  // levels above must not. Any nesting limit has to lie between the two.
  const std::string nested = std::string(900, '[') + std::string(900, ']');
  auto data = read(R"({"skeleton": )" + nested + R"(, "bones": [{"name": "root"}]})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->bones.size(), 1u);
}

TEST_F(SkeletonJsonTest, MissingFileIsRefused) {
  LogLines log;
  EXPECT_EQ(SkeletonJson(*atlas).readFile(skeleton_test::fixturePath("absent.json")), nullptr);
  EXPECT_TRUE(log.contains("absent.json"));
}

}  // namespace
