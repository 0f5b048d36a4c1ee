// The duty and course explanation dialog, from the generated asset pack,
// closed by a real tap on its "ok" button.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "scenes/common/Common.h"
#include "scenes/common/DutyExplanation.h"
#include "toolkit/ToolkitGLTest.h"
#include "toolkit/layout/KQLayerJson.h"

namespace {

// Counts the calls instead of setting a flag, so a dialog that reports its closing twice shows up
// as 2.
class ClosedCounter : public engine::Ref {
 public:
  bool init() { return true; }
  void onClosed() { ++count; }
  int count = 0;
};

class DutyExplanationTest : public ToolkitGLTest {
 protected:
  void SetUp() override {
    ToolkitGLTest::SetUp();
    engine::FileUtils::shared().setSearchPaths({VELMORA_ASSET_DIR, folder_.string()});
    engine::Director::shared().setFrameSize({768, 1024});
    Common::resetState();
    Common::loadEffect();
    counter = engine::createDefault<ClosedCounter>();
  }
  void TearDown() override {
    // Drops the counter while the base fixture is still set up.
    counter = nullptr;
    Common::resetState();
    ToolkitGLTest::TearDown();
  }
  engine::Node* room() { return engine::Director::shared().getRunningScene(); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) nextFrame();
  }
  // The bounding box is in the parent's coordinates, so the parent and not the button converts its
  // centre to world space. Without a layout or an "ok" node the result is (-1, -1), a point
  // outside the screen.
  engine::Vec2 okCentre(DutyExplanation* dialog) {
    auto* layout = dynamic_cast<KQLayerJson*>(dialog->getContent());
    engine::Node* ok = layout ? layout->getSubNodeByKey("ok") : nullptr;
    if (!ok) return {-1, -1};
    const engine::Rect box = ok->getBoundingBox();
    return ok->getParent()->convertToWorldSpace(box.center());
  }

  engine::RefPtr<ClosedCounter> counter;
};

// The callback must run exactly once, even when the button is tapped twice.
TEST_F(DutyExplanationTest, OkClosesTheDialogOnceAndTellsTheRoom) {
  DutyExplanationDef def;
  def.layoutFile = "games/duty/explain/game001_1.json";
  def.zOrder = 400;
  def.okTouchPriority = -128;
  def.voice = "course_game001_1";
  def.okPlaysButton = true;
  // This reference keeps the dialog alive after it leaves the room, so its state can still be read
  // at the end.
  engine::RefPtr<DutyExplanation> dialog =
      DutyExplanation::open(room(), def, counter.get(), &ClosedCounter::onClosed);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getParent(), room());
  EXPECT_EQ(dialog->getZOrder(), 400);
  EXPECT_TRUE(dialog->isShowing());
  EXPECT_GT(audio.playCount("sound/course_game001_1.mp3"), 0);
  frames(60);

  // A tap outside the content is swallowed and does not close it.
  tap({5, 5});
  frames(2);
  EXPECT_TRUE(dialog->isShowing());
  EXPECT_EQ(counter->count, 0);

  // Taken once before the first tap, so both taps hit the same point whatever the closing dialog
  // does.
  const engine::Vec2 ok = okCentre(dialog.get());
  tap(ok);
  tap(ok);
  frames(90);
  EXPECT_EQ(counter->count, 1);
  EXPECT_FALSE(dialog->isShowing());
  EXPECT_EQ(dialog->getParent(), nullptr) << "the closed dialog leaves the room";
  EXPECT_GT(audio.playCount("sound/button.mp3"), 0);
}

// A layout that cannot be loaded gives null and leaves no half-built node in the room. The
// callback arguments are optional and left out here.
TEST_F(DutyExplanationTest, AMissingLayoutOpensNothing) {
  DutyExplanationDef def;
  def.layoutFile = "games/duty/explain/missing.json";
  EXPECT_EQ(DutyExplanation::open(room(), def), nullptr);
  EXPECT_TRUE(room()->getChildren().empty());
}

}  // namespace
