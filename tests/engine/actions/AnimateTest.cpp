/*
 * Checks which picture a sprite shows while an Animate action plays, with GL running headless. The
 * fixture cuts one texture into four one-pixel frames plus a separate starting picture. The tests
 * hand an action to the Director's ActionManager, step time by hand and read the result through
 * shown(), which turns the picture into a number. The manager belongs to the shared Director, so
 * the fixture purges it after a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/render/Texture.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "support/HeadlessGL.h"

namespace engine {
namespace {

class AnimateTest : public testsupport::HeadlessGLTest {
 protected:
  void SetUp() override {
    HeadlessGLTest::SetUp();
    const std::vector<uint8_t> pixels(8 * 1 * 4, 255);
    texture_ = Texture::createWithPixels(pixels.data(), 8, 1, true);
    ASSERT_TRUE(texture_);
    for (int i = 0; i < 4; ++i) {
      frames_.emplace_back(SpriteFrame::create(texture_.get(), Rect(float(i), 0, 1, 1)));
    }
    // Covers pixels 4 to 7, outside the four frames, so the starting picture cannot be mistaken
    // for one of them.
    start_ = SpriteFrame::create(texture_.get(), Rect(4, 0, 4, 1));
    sprite_ = Sprite::createWithSpriteFrame(start_.get());
    ASSERT_TRUE(sprite_);
  }
  void TearDown() override {
    // The purge comes before the sprite and frames are released, and the base teardown last, so
    // the texture goes while the GL support is still up.
    Director::shared().purge();
    sprite_ = nullptr;
    frames_.clear();
    start_ = nullptr;
    texture_ = nullptr;
    HeadlessGLTest::TearDown();
  }

  Animation* animation(unsigned loops, bool restore) {
    std::vector<SpriteFrame*> frames;
    for (auto& frame : frames_) frames.push_back(frame.get());
    Animation* made = Animation::create(frames, 0.1f, loops);
    made->setRestoreOriginalFrame(restore);
    return made;
  }
  void run(Action* action) { manager().addAction(action, sprite_.get(), false); }
  ActionManager& manager() { return Director::shared().getActionManager(); }
  // The index of the frame the sprite shows; -1 for the starting picture, -2 for none.
  int shown() const {
    for (size_t i = 0; i < frames_.size(); ++i) {
      if (sprite_->isFrameDisplayed(frames_[i].get())) return int(i);
    }
    return sprite_->isFrameDisplayed(start_.get()) ? -1 : -2;
  }

  RefPtr<Texture> texture_;
  std::vector<RefPtr<SpriteFrame>> frames_;
  RefPtr<SpriteFrame> start_;
  RefPtr<Sprite> sprite_;
};

TEST_F(AnimateTest, ShowsEachFrameForItsTimeAndEndsOnTheLast) {
  Animate* animate = Animate::create(animation(1, false));
  EXPECT_FLOAT_EQ(animate->duration(), 0.4f);
  run(animate);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    manager().update(0.1f);
    seen.push_back(shown());
  }
  // A boundary belongs to the next frame, so 0.1 s shows frame 1. At 0.4 s no frame follows and
  // frame 3 stays.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(sprite_.get()), 0u);
}

TEST_F(AnimateTest, LoopsAndRestoresTheOriginalFrame) {
  run(Animate::create(animation(2, true)));
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    manager().update(0.1f);
    seen.push_back(shown());
  }
  // At 0.4 s the second loop starts with frame 0; at 0.8 s the starting picture returns.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, -1}));
}

TEST_F(AnimateTest, StoppingRestoresAndReversePlaysBackwards) {
  Animate* animate = Animate::create(animation(1, true));
  run(RepeatForever::create(animate->reverse()));
  // Reversed, the order is 3, 2, 1, 0: 0.05 s falls inside frame 3 and 0.15 s inside frame 2.
  manager().update(0.05f);
  EXPECT_EQ(shown(), 3);
  manager().update(0.1f);
  EXPECT_EQ(shown(), 2);
  manager().removeAllActionsFromTarget(sprite_.get());
  EXPECT_EQ(shown(), -1);
}

TEST_F(AnimateTest, ANodeThatIsNotASpriteIsLeftAlone) {
  RefPtr<Node> node = Node::create();
  manager().addAction(Animate::create(animation(1, true)), node.get(), false);
  // 0.5 s is past the 0.4 s length, so the action has to end even without a sprite.
  manager().update(0.5f);
  EXPECT_EQ(manager().numberOfRunningActionsInTarget(node.get()), 0u);
  EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
