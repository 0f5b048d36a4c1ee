// Layout tests: the skeleton fixture setting plus the pictures the layout
// fixtures name (pic/red.png, pic/green.png, atlas/sheet.png).
#pragma once

#include "toolkit/layout/KQLayerJson.h"
#include "toolkit/skeleton/SkeletonTestSupport.h"

class LayoutTest : public SkeletonFixtureTest {
 protected:
  void SetUp() override {
    SkeletonFixtureTest::SetUp();
    std::filesystem::create_directories(folder_ / "pic");
    std::filesystem::create_directories(folder_ / "atlas");
    picture("pic/red.png", 8, 8, {255, 0, 0, 255});
    picture("pic/green.png", 8, 8, {0, 255, 0, 255});
    picture("atlas/sheet.png", 8, 8, {0, 0, 255, 255});
  }
};
