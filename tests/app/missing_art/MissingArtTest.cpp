// Every room entered with one of its files missing from the asset pack (a
// picture, a layout, a particle file, a skeleton): the loss is logged, nothing
// crashes, and the room still answers: the taps a player makes on the way
// home (a dialog's button, the corner menu and its home button with a yes, a
// game's back button and then the street's menu) lead to the title.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameScenes.h"
#include "app/WayHome.h"
#include "engine/files/UserDefaults.h"
#include "engine/platform/Application.h"
#include "engine/platform/RandomSeed.h"
#include "engine/scene/Director.h"
#include "scenes/common/Common.h"
#include "scenes/common/GameState.h"
#include "scenes/common/ScaleFactors.h"
#include "scenes/common/SceneRoute.h"
#include "support/GameDriver.h"
#include "support/ScratchFolder.h"
#include "toolkit/KQUtils.h"

namespace {

namespace fs = std::filesystem;

struct MissingFile {
  int scene;
  const char* file;  // below the asset root
};

// A sample of each room's files: its background, its layouts, its particle
// files and skeleton, pictures its set-up or first taps need.
const MissingFile kCases[] = {
    {SCENE_TITLE, "welcome/welcome_android_googleplay.plist"},
    {SCENE_TITLE, "particles/firefly.plist"},
    {SCENE_TITLE, "infoDialog/dialog.plist"},
    {SCENE_TITLE, "welcome/stage.png"},
    {SCENE_STREET, "show/street/skeleton/skeleton.json"},
    {SCENE_STREET, "show/street/skeleton/skeleton.atlas"},
    {SCENE_STREET, "show/street/street/panoramas/panoramas.plist"},
    {SCENE_STREET, "games/duty/duty.png"},
    {SCENE_SPA, "spa/modelLayer001.plist"},
    {SCENE_SPA, "spa/pageLayer001.plist"},
    {SCENE_SPA, "spa/model/001/body.png"},
    {SCENE_MAKE_UP, "makeUp/pageLayer/page1.plist"},
    {SCENE_MAKE_UP, "makeUp/button/sideBar.png"},
    {SCENE_MAKE_UP, "makeUp/model/eyeWhite.png"},
    {SCENE_DRESS_UP, "dressUp/button/bottomBar.png"},
    {SCENE_DRESS_UP, "dressUp/button/sideBar.png"},
    {SCENE_BOYFRIEND, "boyFriend/boyFriend.json"},
    {SCENE_BOYFRIEND, "boyFriend/frame1.png"},
    {SCENE_SHOW, "show/changeRoom/changeroom_1.json"},
    {SCENE_SHOW, "show/changeRoom/bg.png"},
    {SCENE_GAME001, "games/game001/game001_1_2.json"},
    {SCENE_GAME001, "games/game001/leftButton.png"},
    {SCENE_GAME002, "games/game002.json"},
    {SCENE_GAME002, "games/duty/explain/game002_1.json"},
    {SCENE_GAME002, "games/game002/heart.png"},
    {SCENE_GAME003, "games/game_003.json"},
    {SCENE_GAME003, "games/duty/explain/game003_1.json"},
    {SCENE_GAME003, "games/game003/hole.png"},
    {SCENE_GAME004, "games/game004.json"},
    {SCENE_GAME004, "games/duty/explain/game004_1.json"},
    {SCENE_GAME004, "games/game004/pillow.png"},
};

// The game's shell, every scene registered, opening the room under test.
class RoomLauncher : public engine::Application {
 public:
  explicit RoomLauncher(int scene) : scene_(scene) {}
  bool applicationDidFinishLaunching() override {
    engine::Director& director = engine::Director::shared();
    TO_SCALE_WIDTH = director.getVisibleSize().width / DESIGN_WIDTH;
    registerGameScenes();
    Common::resetState();
    g_flagModel = 1;
    Common::loadEffect();
    KQUtils::start();
    engine::Scene* room = createScene(scene_);
    if (!room) return false;
    director.runWithScene(room);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

 private:
  int scene_;
};

class MissingArtTest : public ::testing::TestWithParam<MissingFile> {
 protected:
  void SetUp() override {
    // The pack linked file by file into a folder of our own, less one file.
    fs::create_directories(assets_);
    fs::copy(VELMORA_ASSET_DIR, assets_, fs::copy_options::recursive | fs::copy_options::create_hard_links);
    ASSERT_TRUE(fs::remove(assets_ / GetParam().file)) << GetParam().file << " is not in the asset pack";
    engine::setRandomSeed(7);
  }
  void TearDown() override {
    driver_.reset();
    g_makeUpArray.clear();
    engine::UserDefaults::resetShared();
    engine::clearRandomSeed();
    for (int n = 0; n <= SCENE_LAST; ++n) registerSceneFactory(n, nullptr);
  }

  testsupport::ScratchFolder scratch_{"velmora-missing-art"};
  const fs::path assets_ = scratch_.path() / "assets";
  std::unique_ptr<testsupport::GameDriver> driver_;
};

constexpr int kSettleFrames = 45;
constexpr int kStepFrames = 45;
constexpr int kMostTapsHome = 8;

TEST_P(MissingArtTest, TheRoomLogsTheLossAndStillLeadsHome) {
  const MissingFile& missing = GetParam();
  RoomLauncher app(missing.scene);
  // A quarter of the design size keeps the frames cheap.
  driver_ = std::make_unique<testsupport::GameDriver>(engine::Size(192, 256), (scratch_.path() / "data").string(),
                                                      assets_.string());
  ASSERT_TRUE(driver_->start(app));
  ASSERT_TRUE(driver_->frames(kSettleFrames));

  bool named = false;
  for (const std::string& line : driver_->logLines()) named = named || line.find(missing.file) != std::string::npos;
  EXPECT_TRUE(named) << "no log line names " << missing.file;

  // The title is the way home itself; a room must lead there.
  int taps = 0;
  if (missing.scene != SCENE_TITLE) {
    EXPECT_FALSE(titleShowing());
    for (; taps < kMostTapsHome && !titleShowing(); ++taps) {
      if (const std::optional<engine::Vec2> at = nextTapHome()) {
        driver_->answerNextQuestion(true);
        driver_->tap(*at);
      }
      ASSERT_TRUE(driver_->frames(kStepFrames));
    }
  }
  EXPECT_TRUE(titleShowing()) << "not back at the title after " << taps << " taps on the way home";
}

std::string caseName(const ::testing::TestParamInfo<MissingFile>& info) {
  std::string name = std::to_string(info.param.scene) + "_" + info.param.file;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rooms, MissingArtTest, ::testing::ValuesIn(kCases), caseName);

}  // namespace
