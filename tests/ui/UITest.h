// Shared UI components in a running scene on the headless GL context,
// touched through the engine's dispatcher, with a scene-side listener that
// records the tags of the clicks it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "toolkit/KQSprite.h"
#include "toolkit/ToolkitGLTest.h"

class ClickLog : public engine::Ref {
 public:
  bool init() { return true; }
  // A toolbar, popup-menu or snapshot-view handler.
  void onItem(engine::Ref* item) {
    auto* node = dynamic_cast<engine::Node*>(item);
    tags.push_back(node ? node->getTag() : -1);
  }
  // A touchable node's click handler.
  void onClick(engine::Node* node, const engine::Touch&) { tags.push_back(node ? node->getTag() : -1); }

  std::vector<int> tags;
};

class UITest : public ToolkitGLTest {
 protected:
  void SetUp() override {
    ToolkitGLTest::SetUp();
    clicks = engine::createDefault<ClickLog>();
  }
  void TearDown() override {
    clicks = nullptr;
    ToolkitGLTest::TearDown();
  }
  engine::Scene* scene() { return engine::Director::shared().getRunningScene(); }
  // Runs `count` frames of 1/60 s.
  void frames(int count) {
    for (int i = 0; i < count; ++i) nextFrame();
  }
  void pressKey(engine::KeyDispatcher::Key key) { engine::Director::shared().getKeyDispatcher().dispatchKey(key); }
  // Makes the picture (with its folder) in the asset folder.
  void art(const std::string& name, int w, int h, engine::Color4B color = {255, 255, 255, 255}) {
    std::filesystem::create_directories((folder_ / name).parent_path());
    picture(name, w, h, color);
  }
  // A w x h click-able sprite that records its clicks, bottom-left at `origin`.
  KQSprite* clickableSprite(int tag, engine::Vec2 origin, engine::Size size, int priority = 0) {
    KQSprite* sprite = KQSprite::create();
    sprite->setContentSize(size);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(origin);
    sprite->setTag(tag);
    sprite->touchPriority = priority;
    sprite->swallowTouches = true;
    sprite->setOnClick(clicks.get(), &ClickLog::onClick);
    return sprite;
  }

  engine::RefPtr<ClickLog> clicks;
};
