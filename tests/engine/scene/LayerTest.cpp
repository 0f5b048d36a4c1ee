/*
 * Checks how layers place themselves, how they join and leave the key and touch dispatchers, and
 * how a fade computes its black overlay. A layer's input settings can be made at any time, but it
 * is registered only while enabled and running. Tests that remove a layer hold a RefPtr to it, so
 * that they can still ask the dispatcher about it afterwards.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {

using test::Log;

// Logs the keys and touches it is given.
struct InputLayer : Layer {
  // Must be set before the first key or touch arrives, as the hooks use it without a check;
  // makeLayer does so.
  Log* logTo = nullptr;
  void keyBackClicked() override { logTo->push_back("back"); }
  void keyMenuClicked() override { logTo->push_back("menu"); }
  bool touchBegan(const Touch&) override {
    logTo->push_back("touch");
    return true;
  }
};

class LayerTest : public test::DirectorTest {
 protected:
  InputLayer* makeLayer() {
    auto* layer = createDefault<InputLayer>();
    layer->logTo = &log;
    return layer;
  }
  Director& director = Director::shared();
};

TEST_F(LayerTest, ALayerFillsTheWindowAndSitsAtItsPosition) {
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->getContentSize(), Director::DESIGN_SIZE);
  EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
  layer->setPosition(10, 20);
  // The box starts at the position itself even though the anchor is the centre, because the anchor
  // is ignored for positioning.
  EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 768, 1024));

  ColorLayer* sized = ColorLayer::create(Color4B(1, 2, 3, 4), 30, 40);
  EXPECT_EQ(sized->getContentSize(), Size(30, 40));
  EXPECT_EQ(sized->getColor(), (Color3B{1, 2, 3}));
  EXPECT_EQ(sized->getOpacity(), 4);
}

TEST_F(LayerTest, KeysReachAnEnabledLayerOnlyWhileItRuns) {
  Scene* scene = Scene::create();
  InputLayer* layer = makeLayer();
  layer->setKeysEnabled(true);
  scene->addChild(layer);
  KeyDispatcher& keys = director.getKeyDispatcher();
  // Enabling keys before the scene runs only records the wish; registration follows when the layer
  // enters.
  EXPECT_FALSE(keys.isRegistered(layer));
  director.runWithScene(scene);
  keys.dispatchKey(KeyDispatcher::Key::Back);
  keys.dispatchKey(KeyDispatcher::Key::Menu);
  EXPECT_EQ(log, (Log{"back", "menu"}));

  layer->setKeysEnabled(false);
  keys.dispatchKey(KeyDispatcher::Key::Back);
  layer->setKeysEnabled(true);
  RefPtr<InputLayer> keep(layer);
  layer->removeFromParent();
  keys.dispatchKey(KeyDispatcher::Key::Back);
  // Neither Back was logged: the first came while keys were disabled, the second after the layer
  // had left the scene.
  EXPECT_EQ(log, (Log{"back", "menu"}));
  EXPECT_FALSE(keys.isRegistered(layer));
}

TEST_F(LayerTest, ATouchEnabledLayerRegistersWithItsPriorityWhileItRuns) {
  Scene* scene = Scene::create();
  InputLayer* low = makeLayer();
  InputLayer* high = makeLayer();
  low->setTouchEnabled(true);
  high->setTouchEnabled(true);
  // Lower numbers are offered a touch first, so high comes before low.
  high->setTouchPriority(-5);
  high->setSwallowsTouches(false);
  scene->addChild(low);
  scene->addChild(high);
  TouchDispatcher& touches = director.getTouchDispatcher();
  EXPECT_FALSE(touches.isRegistered(low));
  director.runWithScene(scene);
  EXPECT_EQ(touches.priorityOf(high), -5);
  touches.handleTouchBegan(1, Vec2());
  EXPECT_EQ(log, (Log{"touch", "touch"}));  // high does not swallow

  low->setTouchPriority(-10);  // low now comes first and swallows
  log.clear();
  touches.handleTouchBegan(2, Vec2());
  // The single entry is low's: it claimed the touch and swallowed it, so high was not asked. The
  // new priority took effect although low was already registered.
  EXPECT_EQ(log, (Log{"touch"}));
  EXPECT_EQ(touches.priorityOf(low), -10);

  low->setTouchEnabled(false);
  EXPECT_FALSE(touches.isRegistered(low));
  RefPtr<InputLayer> keep(high);
  high->removeFromParent();
  EXPECT_FALSE(touches.isRegistered(high));
}

TEST_F(LayerTest, AFadeNeedsALengthAndAnIncomingScene) {
  Scene* scene = Scene::create();
  EXPECT_EQ(FadeTransition::create(0, nullptr, scene), nullptr);
  EXPECT_EQ(FadeTransition::create(1, scene, nullptr), nullptr);
  // The outgoing scene may be null, the incoming one may not.
  FadeTransition* fade = FadeTransition::create(1, nullptr, scene);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->getBlackOpacity(), 0);
  fade->advance(0.25f);
  // Black rises over the first half of the fade and falls over the second. A quarter of the way
  // in, it stands at 0.25 / 0.5 * 255 = 127.5, rounded to 128.
  EXPECT_EQ(fade->getBlackOpacity(), 128);
  fade->advance(0.25f);
  EXPECT_EQ(fade->getBlackOpacity(), 255);
  fade->advance(0.5f);
  EXPECT_TRUE(fade->isDone());
  EXPECT_EQ(fade->getBlackOpacity(), 0);
}

}  // namespace
}  // namespace engine
