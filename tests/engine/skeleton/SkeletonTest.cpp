/*
 * Poses the chain skeleton and checks what follows from the pose: world transforms, attachments,
 * corner positions, bounds and quads. Local bone values and flip flags are inputs;
 * updateWorldTransform turns them into world positions and matrices, from which vertices, bounds
 * and quads are computed. The fixture runs that update once for the setup pose, so a test that
 * changes a bone or a flip must run it again before reading world values. Slot colours and
 * attachments are set directly and need no update.
 */
#include <gtest/gtest.h>

#include "SkeletonFixtures.h"
#include "engine/skeleton/RegionQuads.h"
#include "engine/skeleton/Skeleton.h"

using namespace engine::skeleton;
using skeleton_test::FakePages;
using skeleton_test::LogLines;

namespace {

// World values pass through sines and cosines, where 90 degrees does not give an exact 0 in float,
// so they are compared with a margin.
constexpr float kTolerance = 1e-4f;

class SkeletonTest : public skeleton_test::ChainSkeletonTest {
 protected:
  void SetUp() override {
    ChainSkeletonTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so without this check the next
    // line could use a null skeleton.
    if (HasFatalFailure()) return;
    skeleton->updateWorldTransform();
  }
  // The slot must exist, because the lookup result is dereferenced unchecked. A slot that shows
  // nothing gives null.
  const RegionAttachment* shown(const char* slot) {
    return static_cast<const RegionAttachment*>(skeleton->findSlot(slot)->attachment());
  }

};

// The matrix maps a local point to m00 * x + m01 * y and m10 * x + m11 * y, plus the world
// position. With upper's 0, -1, 1, 0 the local x axis points along world y.
struct WorldCase {
  const char* bone;
  float worldX, worldY, worldRotation, m00, m01, m10, m11;
};

// A chain: upper turns 90 degrees, lower another 90 with scale (2, 0.5); tip
// inherits neither rotation nor scale; free hangs off the root.
TEST_F(SkeletonTest, SetupPoseWorldTransformsFollowInheritFlags) {
  // Traced for lower: its local (20, 0) goes through upper's matrix to (0, 20), and adding upper's
  // (10, 0) gives (10, 20). Its rotation is 90 + 90 = 180, so its scale (2, 0.5) gives m00 = -2
  // and m11 = -0.5.
  const WorldCase cases[] = {
      {"root", 0, 0, 0, 1, 0, 0, 1},
      {"upper", 10, 0, 90, 0, -1, 1, 0},
      {"lower", 10, 20, 180, -2, 0, 0, -0.5f},
      {"tip", 2, 20, 0, 1, 0, 0, 1},
      {"free", -5, 3, 0, 1, 0, 0, 1},
  };
  for (const WorldCase& c : cases) {
    SCOPED_TRACE(c.bone);
    const Bone* bone = skeleton->findBone(c.bone);
    ASSERT_TRUE(bone);
    EXPECT_NEAR(bone->worldX, c.worldX, kTolerance);
    EXPECT_NEAR(bone->worldY, c.worldY, kTolerance);
    EXPECT_NEAR(bone->worldRotation, c.worldRotation, kTolerance);
    EXPECT_NEAR(bone->m00, c.m00, kTolerance);
    EXPECT_NEAR(bone->m01, c.m01, kTolerance);
    EXPECT_NEAR(bone->m10, c.m10, kTolerance);
    EXPECT_NEAR(bone->m11, c.m11, kTolerance);
  }
  EXPECT_EQ(skeleton->rootBone(), skeleton->findBone("root"));
  EXPECT_EQ(skeleton->findBone("ghost"), nullptr);
}

TEST_F(SkeletonTest, FlipMirrorsTheWholeChain) {
  skeleton->flipX = true;
  // The flags act through the update, so it is run again after each change. A flip in x turns 10
  // into -10 and leaves y at 20.
  skeleton->updateWorldTransform();
  EXPECT_NEAR(skeleton->findBone("upper")->worldX, -10, kTolerance);
  EXPECT_NEAR(skeleton->findBone("lower")->worldX, -10, kTolerance);
  EXPECT_NEAR(skeleton->findBone("lower")->worldY, 20, kTolerance);
  EXPECT_NEAR(skeleton->findBone("tip")->worldX, -2, kTolerance);
  // Cleared first so that the y flip is checked alone.
  skeleton->flipX = false;
  skeleton->flipY = true;
  skeleton->updateWorldTransform();
  EXPECT_NEAR(skeleton->findBone("lower")->worldY, -20, kTolerance);
  EXPECT_NEAR(skeleton->findBone("free")->worldY, -3, kTolerance);
}

TEST_F(SkeletonTest, SetupPoseRestoresBonesSlotsAndDrawOrder) {
  Bone* lower = skeleton->findBone("lower");
  lower->rotation = 10;
  lower->x = 99;
  Slot* arm = skeleton->findSlot("armSlot");
  arm->r = 0;
  arm->setAttachment(nullptr);
  // The draw order holds pointers to slots, so a swap changes only the order of drawing and the
  // slots stay where they are.
  std::swap(skeleton->drawOrder()[0], skeleton->drawOrder()[1]);

  skeleton->setBonesToSetupPose();
  EXPECT_FLOAT_EQ(lower->rotation, 90);
  EXPECT_FLOAT_EQ(lower->x, 20);
  EXPECT_EQ(arm->attachment(), nullptr);  // slots untouched so far

  // This half of the reset covers colours, attachments and the draw order as well; bones belong to
  // the other call.
  skeleton->setSlotsToSetupPose();
  EXPECT_FLOAT_EQ(arm->r, 1);
  EXPECT_FLOAT_EQ(arm->g, 128 / 255.f);
  ASSERT_TRUE(arm->attachment());
  EXPECT_EQ(arm->attachment()->name(), "arm");
  EXPECT_EQ(skeleton->drawOrder()[0], &skeleton->slots()[0]);
  EXPECT_EQ(skeleton->findSlot("tipSlot")->attachment(), nullptr);
}

TEST_F(SkeletonTest, SkinSwitchReResolvesAttachmentsByName) {
  const Skin* blue = data->findSkin("blue");
  const int headSlot = data->findSlotIndex("headSlot");
  EXPECT_TRUE(skeleton->setSkin("blue"));
  EXPECT_EQ(skeleton->skin(), blue);
  // The slot was showing the default skin's head. The switch looks the same name up in blue, so
  // the picture changes without a setAttachment call.
  EXPECT_EQ(shown("headSlot"), blue->getAttachment(headSlot, "head"));
  EXPECT_EQ(shown("headSlot")->path, "star");
  EXPECT_EQ(shown("armSlot")->name(), "arm");  // blue has no arm: the default's stays

  // Lookups try the current skin, then the default skin.
  EXPECT_EQ(skeleton->getAttachment(headSlot, "head"), blue->getAttachment(headSlot, "head"));
  EXPECT_EQ(skeleton->getAttachment(data->findSlotIndex("tipSlot"), "mark"),
            data->defaultSkin->getAttachment(data->findSlotIndex("tipSlot"), "mark"));

  // Back to the default skin: the head is re-resolved there.
  skeleton->setSkin(data->defaultSkin);
  EXPECT_EQ(shown("headSlot"), data->defaultSkin->getAttachment(headSlot, "head"));

  LogLines log;
  // An unknown name is reported and leaves the current skin in place.
  EXPECT_FALSE(skeleton->setSkin("green"));
  EXPECT_EQ(skeleton->skin(), data->defaultSkin);
  EXPECT_TRUE(log.contains("green"));
}

TEST_F(SkeletonTest, SetAttachmentByName) {
  EXPECT_TRUE(skeleton->setAttachment("tipSlot", "mark"));
  EXPECT_EQ(shown("tipSlot")->name(), "mark");
  // An empty name clears the slot and counts as success.
  EXPECT_TRUE(skeleton->setAttachment("tipSlot", ""));
  EXPECT_EQ(shown("tipSlot"), nullptr);

  LogLines log;
  EXPECT_TRUE(skeleton->setAttachment("tipSlot", "mark"));
  EXPECT_FALSE(skeleton->setAttachment("tipSlot", "nothing"));
  EXPECT_EQ(shown("tipSlot")->name(), "mark");  // unchanged
  EXPECT_FALSE(skeleton->setAttachment("noSlot", "mark"));
  // The unknown attachment and the unknown slot log one error each; the successful call inside the
  // same capture logs none.
  EXPECT_EQ(log.errors, 2);
}

// computeWorldVertices writes the corners in this order as x, y pairs, so the top-right corner,
// number 2, is at vertices[4] and vertices[5].
struct CornerCase {
  const char* slot;
  float x[4], y[4];  // bottom-left, top-left, top-right, bottom-right
};

TEST_F(SkeletonTest, RegionWorldVerticesAndBoundingBox) {
  // Head's bottom-left is (1 - 8, 2 - 8) = (-7, -6), which the turned bone maps to (10 + 6, -7) =
  // (16, -7). Arm's (-4, -8) turns to (8, -4), and its bone gives 10 - 2 * 8 = -6 and 20 + 0.5 * 4
  // = 22. Body's left edge is -16 / 2 + 2 = -6, doubled to -12, and its right edge is (-6 + 12.5)
  // * 2 = 13.
  const CornerCase cases[] = {
      // 16 x 16 at (1, 2) on a bone turned 90 degrees at (10, 0).
      {"headSlot", {16, 0, 0, 16}, {-7, -7, 9, 9}},
      // Turned 90 degrees on a bone at 180 degrees scaled (2, 0.5).
      {"armSlot", {-6, 26, 26, -6}, {22, 22, 18, 18}},
      // Packing offset (2, 1) and trimmed size 12.5 x 8 of a 16 x 10 picture, scale x 2.
      {"bodySlot", {-12, -12, 13, 13}, {-4, 4, 4, -4}},
  };
  float vertices[8];
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.slot);
    const Slot* slot = skeleton->findSlot(c.slot);
    shown(c.slot)->computeWorldVertices(slot->bone(), vertices);
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_NEAR(vertices[corner * 2], c.x[corner], kTolerance) << "corner " << corner;
      EXPECT_NEAR(vertices[corner * 2 + 1], c.y[corner], kTolerance) << "corner " << corner;
    }
  }
  // The box joins all three shown regions: body sets the left edge, head the bottom, and arm the
  // right and top.
  const engine::Rect box = skeleton->boundingBox();
  EXPECT_NEAR(box.minX(), -12, kTolerance);
  EXPECT_NEAR(box.minY(), -7, kTolerance);
  EXPECT_NEAR(box.maxX(), 26, kTolerance);
  EXPECT_NEAR(box.maxY(), 22, kTolerance);

  for (Slot& slot : skeleton->slots()) slot.setAttachment(nullptr);
  EXPECT_EQ(skeleton->boundingBox(), engine::Rect());
}

TEST_F(SkeletonTest, RegionQuadsCarryCornersUVsColourAndBlend) {
  skeleton->a = 0.5f;
  std::vector<SkeletonQuad> quads;
  collectRegionQuads(*skeleton, false, quads);
  // Quads follow the draw order: head, arm, body.
  ASSERT_EQ(quads.size(), 3u);  // the tip slot shows nothing
  const SkeletonQuad& head = quads[0];
  EXPECT_EQ(head.page, atlas->pages()[0].get());
  EXPECT_FALSE(head.additive);
  EXPECT_TRUE(quads[2].additive);
  // Strip order bottom-left, bottom-right, top-left, top-right.
  EXPECT_NEAR(head.quad.bl.x, 16, kTolerance);
  EXPECT_NEAR(head.quad.bl.y, -7, kTolerance);
  EXPECT_NEAR(head.quad.br.x, 16, kTolerance);
  EXPECT_NEAR(head.quad.br.y, 9, kTolerance);
  EXPECT_NEAR(head.quad.tl.x, 0, kTolerance);
  EXPECT_NEAR(head.quad.tr.y, 9, kTolerance);
  // The head region spans u 0..0.25 and v 0..0.5; v grows downwards.
  EXPECT_FLOAT_EQ(head.quad.bl.u, 0);
  EXPECT_FLOAT_EQ(head.quad.bl.v, 0.5f);
  EXPECT_FLOAT_EQ(head.quad.tr.u, 0.25f);
  EXPECT_FLOAT_EQ(head.quad.tr.v, 0);
  // 255 * 0.5 = 127.5, which is rounded up to 128.
  EXPECT_EQ(head.quad.bl.a, 128);

  // The rotated arm: the picture's bottom-left is the page rectangle's bottom-right.
  const SkeletonQuad& arm = quads[1];
  // Going up the rotated picture, from bl to tl, moves left on the page: u falls from 0.5 to 0.25
  // while v stays.
  EXPECT_FLOAT_EQ(arm.quad.bl.u, 0.5f);
  EXPECT_FLOAT_EQ(arm.quad.bl.v, 0.25f);
  EXPECT_FLOAT_EQ(arm.quad.tl.u, 0.25f);
  EXPECT_FLOAT_EQ(arm.quad.tl.v, 0.25f);
  EXPECT_FLOAT_EQ(arm.quad.tr.u, 0.25f);
  EXPECT_FLOAT_EQ(arm.quad.tr.v, 0);
  // Slot colour ff800080 times skeleton alpha 0.5, straight and premultiplied.
  EXPECT_EQ(arm.quad.bl.r, 255);
  EXPECT_EQ(arm.quad.bl.g, 128);
  EXPECT_EQ(arm.quad.bl.b, 0);
  EXPECT_EQ(arm.quad.bl.a, 64);
  // The same vector is passed again and must still hold 3 quads, so the call replaces its
  // contents. With premultiplied colour, red becomes 255 * 64 / 255 = 64 and green 128 * 64 / 255,
  // about 32.
  collectRegionQuads(*skeleton, true, quads);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[1].quad.bl.r, 64);
  EXPECT_EQ(quads[1].quad.bl.g, 32);
  EXPECT_EQ(quads[1].quad.bl.a, 64);
}

TEST_F(SkeletonTest, InstancesShareDataButNotPose) {
  Skeleton other(*data);
  other.findBone("upper")->rotation = 0;
  other.updateWorldTransform();
  EXPECT_NEAR(skeleton->findBone("lower")->worldY, 20, kTolerance);
  // With upper unturned, lower's offset of 20 runs along x: 10 + 20 = 30.
  EXPECT_NEAR(other.findBone("lower")->worldX, 30, kTolerance);
}

}  // namespace
