// Plays the show scene headless through the desktop host: opens it over a
// marker scene once the outfit and the make-up are set, finds its parts and
// taps its buttons and figures where a player sees them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "RoomPlay.h"
#include "scenes/show/Show.h"
#include "scenes/show/ShowStage.h"
#include "toolkit/KQSprite.h"
#include "ui/TNPopupMenu.h"

namespace showplay {

// Tests that only wait or count draw into a quarter of the pixels.
inline constexpr engine::Size SMALL_FRAME{384, 512};

class ShowPlayTest : public roomplay::RoomPlayTest {
 protected:
  void SetUp() override {
    resetOutfitForTitle();
    g_flagModel = 1;
    g_flagShow = 1;
    g_boyIsHere = 0;
    g_flagWinPicShow = false;
    g_flagDutySalonBool = false;
    g_music1Play = 0;
  }
  void TearDown() override {
    g_modelToShow = nullptr;
    roomplay::RoomPlayTest::TearDown();
  }
  // Starts the host on a street marker, so the make-up can be painted first.
  void start(engine::Size frame = {768, 1024}) { launch(&roomplay::markerScene<SCENE_STREET>, frame); }
  // Opens the show scene at once and lets it appear.
  Show* openShow() {
    engine::Director::shared().replaceScene(Show::scene(), 0);
    driver_->frames(2);
    return running<Show>();
  }
  // The window point of a node's centre.
  static engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
  }
  void tapItem(TNToolbar* menu, int tag) {
    engine::Node* item = menu ? menu->getItemByTag(tag) : nullptr;
    ASSERT_NE(item, nullptr) << tag;
    driver_->tap(centreOf(item));
  }
  // A point on the princess that takes her touch, in window space.
  static engine::Vec2 onPrincess(Show* show) { return show->getPrincess()->convertToWorldSpace({380, 600}); }
  // How often an effect file was played so far.
  int timesPlayed(const std::string& key) const {
    const std::vector<std::string> played = driver_->playedEffects();
    return static_cast<int>(std::count(played.begin(), played.end(), "sound/" + key + ".mp3"));
  }
  int boyfriendLinesPlayed() const {
    int n = 0;
    for (const std::string& line : driver_->playedEffects()) n += line.rfind("sound/show_boy_", 0) == 0;
    return n;
  }
};

}  // namespace showplay
