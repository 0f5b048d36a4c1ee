// Plays the street headless through the desktop host: the street as the
// first scene, marker scenes for every room it leads to, and helpers to
// place the strip, find a house's door on screen and step the calendar.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "scenes/show/RoomPlay.h"
#include "scenes/street/Street.h"
#include "toolkit/KQSprite.h"
#include "toolkit/layout/KQLayerPList.h"
#include "toolkit/widgets/KQHScrollLayer.h"

class StreetPlay : public roomplay::RoomPlayTest {
 protected:
  // The width of one house in the strip, on the 768-point design width.
  static constexpr float kHouseWidth = 768;

  void SetUp() override {
    g_streetScrollPos = -1;
    g_streetSoundFlag = 0;
    g_flagFirstEnter = true;
    g_flagDutySalonBool = false;
    g_flagModel = 1;
    g_flagShow = 0;
    g_middleNextScene = SCENE_STREET;
  }
  void TearDown() override {
    RoomPlayTest::TearDown();
    KQUtils::resetDeviceCache();
    g_streetScrollPos = -1;
    g_streetSoundFlag = 0;
    g_flagFirstEnter = true;
    g_flagDutySalonBool = false;
    g_flagShow = 0;
  }
  // The first street visit of the run, with markers standing in for the rooms.
  Street* enter() {
    launch(&Street::scene);
    using roomplay::markerScene;
    registerSceneFactory(SCENE_STREET, &Street::scene);
    registerSceneFactory(SCENE_SPA, &markerScene<SCENE_SPA>);
    registerSceneFactory(SCENE_MAKE_UP, &markerScene<SCENE_MAKE_UP>);
    registerSceneFactory(SCENE_GAME001, &markerScene<SCENE_GAME001>);
    registerSceneFactory(SCENE_GAME002, &markerScene<SCENE_GAME002>);
    registerSceneFactory(SCENE_GAME003, &markerScene<SCENE_GAME003>);
    registerSceneFactory(SCENE_GAME004, &markerScene<SCENE_GAME004>);
    return street();
  }
  // Leaves for the street again and lets it appear; without `bubble` as the
  // first entry after a game, which suggests no duty.
  Street* revisit(bool bubble = false) {
    if (!bubble) g_flagFirstEnter = true;
    showSceneNumber(SCENE_STREET);
    driver_->seconds(0.6f);
    return street();
  }
  static Street* street() { return running<Street>(); }
  // The strip position that puts house `house` at the left edge.
  static float houseAtLeft(int house) { return -(house - 1) * kHouseWidth; }
  // Where a point of a house picture is on screen.
  static engine::Vec2 onScreen(int house, engine::Vec2 inPicture) {
    KQSprite* picture = street() ? street()->getHouse(house) : nullptr;
    EXPECT_NE(picture, nullptr) << house;
    return picture ? picture->convertToWorldSpace(inPicture) : engine::Vec2();
  }
  static float stripX() { return street()->getStreetStrip()->getPositionX(); }
  static float skylineX() { return street()->getSkyline()->getPositionX(); }
  // The host's clock, which the frames move; a test moves its date.
  static engine::FakeClock& calendar() {
    auto* fake = dynamic_cast<engine::FakeClock*>(&engine::clock());
    EXPECT_NE(fake, nullptr);
    return *fake;
  }
};
