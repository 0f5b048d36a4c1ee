// The host run headless in-process, as `velmora --headless` runs: the demo
// scene's screenshots, SDL mouse events and script lines reaching the touch
// dispatcher at design points for two frame shapes and after a resize, keys
// and background trips reaching the game, recordings, and a bad script
// stopping the run.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RandomSeed.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"
#include "engine/texture/TextureCache.h"
#include "platform/demo/DemoApplication.h"
#include "platform/host/Host.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::DemoApplication;
using platform::Host;
using platform::HostOptions;

// Hands a case a working folder of its own by name. The mouse and script cases ask for the same
// name again on the second pass of their loops, so they count on getting it fresh.
fs::path scratch(const std::string& name) {
  // One folder per process (ctest runs these cases side by side), gone when it exits.
  static const testsupport::ScratchFolder folder("velmora-host-test");
  return folder.freshSubfolder(name);
}

std::string writeScript(const fs::path& dir, const std::string& text) {
  const fs::path file = dir / "script.txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file, so the path returned below leads to the whole script.
  std::ofstream(file) << text;
  return file.string();
}

// Sets what the cases here have in common. The data folder lies inside the case's scratch folder,
// so that what one run stores cannot reach another case. Frame count, seed, script and output
// files are left for the caller to fill in.
HostOptions headless(const fs::path& dir, int width, int height) {
  HostOptions o;
  o.headless = true;
  o.width = width;
  o.height = height;
  o.dataDir = (dir / "data").string();
  return o;
}

// An RGBA picture read back from a PNG, rows top first.
struct Picture {
  // Filled by load() and meaningful after it returned true. If the header cannot be read they stay
  // as they were; if the pixels fail, the size is already the new one.
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool load(const fs::path& file) {
    png_image image{};
    // libpng's simplified reader wants the version set before the first call. That call reads the
    // header and fills in width and height.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return false;
    // Has to come before PNG_IMAGE_SIZE, which works out the byte count from the format: four
    // bytes a pixel here, whatever the file itself holds.
    image.format = PNG_FORMAT_RGBA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, which is what the index in atDesign()
    // relies on. No background colour is needed because the alpha channel is kept.
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
  }
  // The pixel at a design point of a frame exactly the design size.
  engine::Color3B atDesign(float x, float y) const {
    // Design points count y upwards from the bottom, picture rows downwards from the top. At 1024
    // rows, y 150 is row 1023 - 150 = 873, and with x 100 the pixel starts at byte (873 * 768 +
    // 100) * 4 = 2682256. Nothing is scaled, so the point must lie inside the picture: y equal to
    // the height would give row -1.
    const int px = static_cast<int>(x), py = height - 1 - static_cast<int>(y);
    const uint8_t* p = &rgba[(static_cast<size_t>(py) * width + px) * 4];
    return {p[0], p[1], p[2]};
  }
};

// Allows each channel to be off by 2, so a small rounding difference in drawing does not fail a
// case. The trace puts the name of the checked spot into the failure message.
void expectColor(engine::Color3B got, engine::Color3B want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got.r, want.r, 2);
  EXPECT_NEAR(got.g, want.g, 2);
  EXPECT_NEAR(got.b, want.b, 2);
}

// What reached the game, in order, as text ("began 384 512", "menu", ...).
std::vector<std::string> g_seen;

void see(const char* what, engine::Vec2 at) {
  char line[64];
  // %g prints a whole float without decimals, so 384.0 becomes "384" and the expected strings can
  // be written plainly. The comparison is exact text: a mapping that is slightly off shows up as a
  // different string.
  std::snprintf(line, sizeof line, "%s %g %g", what, at.x, at.y);
  g_seen.emplace_back(line);
}

// Writes each touch and key callback it gets into g_seen, so that a case can compare the whole
// sequence, order included, with one list.
class ProbeLayer : public engine::Layer {
 public:
  static ProbeLayer* create() { return engine::createDefault<ProbeLayer>(); }
  bool init() override {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeysEnabled(true);
    return true;
  }
  bool touchBegan(const engine::Touch& t) override {
    see("began", t.getLocation());
    return true;
  }
  void touchMoved(const engine::Touch& t) override { see("moved", t.getLocation()); }
  void touchEnded(const engine::Touch& t) override { see("ended", t.getLocation()); }
  void touchCancelled(const engine::Touch& t) override { see("cancelled", t.getLocation()); }
  void keyBackClicked() override { g_seen.emplace_back("back"); }
  void keyMenuClicked() override { g_seen.emplace_back("menu"); }
};

// Runs a probe scene; at launch it may queue SDL events as a desktop would.
class ProbeApplication : public engine::Application {
 public:
  std::vector<SDL_Event> queued;
  bool applicationDidFinishLaunching() override {
    // g_seen outlives a run, and some cases run several hosts in one process. Clearing it at
    // launch makes the list hold what this run alone delivered.
    g_seen.clear();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(ProbeLayer::create());
    engine::Director::shared().runWithScene(scene);
    // run() opens the host and steps it in one call, so launch is the test's chance to queue input
    // ahead of the first frame. SDL copies the event into its queue and keeps the order.
    for (SDL_Event& e : queued) SDL_PushEvent(&e);
    return true;
  }
  void applicationDidEnterBackground() override {
    // Notes the director's state at the moment of the call. The cases expect "(paused)", which
    // holds the host to pausing the director before it tells the application.
    g_seen.emplace_back(engine::Director::shared().isPaused() ? "background (paused)" : "background (running)");
  }
  void applicationWillEnterForeground() override { g_seen.emplace_back("foreground"); }
};

// Builds a left-button event in window points, with y counted from the top. SDL_Event is a union,
// so the type decides which member is filled in; the type alone also tells a press from a release.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    // Marks the left button as held during the move, which makes it a drag and not a plain hover.
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

TEST(HostRun, DemoScreenshotsShowTheBackdropAndTheMarkerWhereItWasTapped) {
  const fs::path dir = scratch("demo");
  HostOptions o = headless(dir, 768, 1024);
  o.shotsDir = (dir / "shots").string();
  // The shot in frame 0 comes before the tap in frame 1, so start.png shows the untouched scene.
  // With three frames (0, 1 and 2) there is still one frame after the tap before final.png is
  // judged.
  o.scriptFile = writeScript(dir, "frame 0 shot start\nframe 1 tap 100 150\n");
  o.frames = 3;
  DemoApplication app;
  Host host(o);
  ASSERT_EQ(host.run(app), Host::EXIT_OK);
  EXPECT_EQ(host.framesRun(), 3u);

  Picture start, last;
  ASSERT_TRUE(start.load(dir / "shots" / "start.png"));
  ASSERT_TRUE(last.load(dir / "shots" / "final.png"));
  // The size is asserted first because atDesign() neither scales nor checks its point; on a
  // picture of another size the lookups below would read the wrong pixels or leave the buffer.
  ASSERT_EQ(last.width, 768);
  ASSERT_EQ(last.height, 1024);
  expectColor(start.atDesign(384, 512), DemoApplication::MARKER, "marker starts in the middle");
  expectColor(start.atDesign(700, 60), DemoApplication::BACKDROP, "backdrop");
  expectColor(last.atDesign(100, 150), DemoApplication::MARKER, "marker under the tap");
  // Bounds the marker's size: its right edge must lie less than 60 points from its middle, or this
  // pixel would still have the marker's colour.
  expectColor(last.atDesign(100 + 60, 150), DemoApplication::BACKDROP, "just right of the marker");
  expectColor(last.atDesign(384, 512), DemoApplication::BACKDROP, "marker left the middle");
}

TEST(HostRun, ScreenshotsEveryKFramesAreNumbered) {
  const fs::path dir = scratch("every");
  HostOptions o = headless(dir, 384, 512);
  o.shotsDir = (dir / "shots").string();
  // Shots fall at the end of each pair of frames. Frames count from 0, so a run of four takes them
  // after frames 1 and 3, and the file name carries that frame number padded to six digits.
  o.shotEvery = 2;
  o.frames = 4;
  DemoApplication app;
  // The unnamed host is gone when this statement ends, so the pictures are looked for after it has
  // shut down.
  ASSERT_EQ(Host(o).run(app), Host::EXIT_OK);
  EXPECT_TRUE(fs::exists(dir / "shots" / "frame-000001.png"));
  EXPECT_TRUE(fs::exists(dir / "shots" / "frame-000003.png"));
  EXPECT_FALSE(fs::exists(dir / "shots" / "frame-000002.png"));
  Picture last;
  ASSERT_TRUE(last.load(dir / "shots" / "final.png"));
  EXPECT_EQ(last.width, 384) << "a half-size frame is shot at its own size";
}

TEST(HostRun, DesktopMouseReachesTheDispatcherAtDesignPoints) {
  struct Shape {
    int width, height;
    SDL_Point down, move, up;
    std::vector<std::string> seen;
  };
  // The 768 x 1024 window matches the design size, so just y is flipped. The 720 x 1280 one is
  // scaled by its height, 1280 / 1024 = 1.25, and shows 720 / 1.25 = 576 of the 768 design units
  // across, cutting (768 - 576) / 2 = 96 from either side. Window x 0 is therefore design x 96, x
  // 720 is 96 + 576 = 672, and the middle (360, 640) is 288 + 96 = 384 and 1024 - 512 = 512.
  const Shape shapes[] = {
      {768, 1024, {384, 512}, {0, 0}, {768, 1024}, {"began 384 512", "moved 0 1024", "ended 768 0"}},
      {720, 1280, {360, 640}, {0, 0}, {720, 1280}, {"began 384 512", "moved 96 1024", "ended 672 0"}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.height);
    const fs::path dir = scratch("mouse");
    HostOptions o = headless(dir, s.width, s.height);
    o.frames = 2;
    ProbeApplication app;
    app.queued = {mouse(SDL_MOUSEBUTTONDOWN, s.down.x, s.down.y), mouse(SDL_MOUSEMOTION, s.move.x, s.move.y),
                  mouse(SDL_MOUSEBUTTONUP, s.up.x, s.up.y)};
    Host host(o);
    ASSERT_EQ(host.run(app), Host::EXIT_OK);
    EXPECT_EQ(g_seen, s.seen);
  }
}

TEST(HostRun, ScriptedTouchesKeysAndBackgroundTripsReachTheGame) {
  for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{720, 1280}}) {
    SCOPED_TRACE(height);
    const fs::path dir = scratch("script");
    HostOptions o = headless(dir, width, height);
    // Script points are design points already, so both frame shapes expect the same list, unlike
    // the mouse case. "key back" names no frame and belongs to frame 4, the one named last. No
    // frame count is set, so the script ends the run: frames 0 to 8 make nine.
    o.scriptFile = writeScript(dir,
                               "frame 1 down 100 200\n"
                               "frame 2 move 300 400\n"
                               "frame 3 up 300 400\n"
                               "frame 4 key menu\n"
                               "key back\n"
                               "frame 5 background\n"
                               "frame 8 foreground\n");
    o.recordFile = (dir / "recorded.txt").string();
    ProbeApplication app;
    Host host(o);
    ASSERT_EQ(host.run(app), Host::EXIT_OK);
    EXPECT_EQ(host.framesRun(), 9u) << "a headless run ends after the script's last frame";
    EXPECT_EQ(g_seen, (std::vector<std::string>{"began 100 200", "moved 300 400", "ended 300 400", "menu", "back",
                                                "background (paused)", "foreground"}));

    std::ifstream recorded(o.recordFile);
    std::stringstream text;
    text << recorded.rdbuf();
    // The recording is not a copy of the script: the touch line gains a third number, 0, which the
    // script had left out.
    EXPECT_NE(text.str().find("frame 1 down 100 200 0\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("frame 8 foreground\n"), std::string::npos) << text.str();
  }
}

TEST(HostRun, BackKeyInTheDemoQuitsAfterThatFrame) {
  const fs::path dir = scratch("quit");
  HostOptions o = headless(dir, 384, 512);
  o.frames = 100;
  o.scriptFile = writeScript(dir, "frame 4 key back\n");
  DemoApplication app;
  Host host(o);
  ASSERT_EQ(host.run(app), Host::EXIT_OK);
  // Frames 0 to 4 make five: the frame in which the key arrives is still finished, and the limit
  // of 100 plays no part.
  EXPECT_EQ(host.framesRun(), 5u);
}

TEST(HostRun, MalformedScriptStopsTheRunNamingTheLine) {
  const fs::path dir = scratch("bad");
  HostOptions o = headless(dir, 384, 512);
  o.scriptFile = writeScript(dir, "frame 1 tap 1 1\nfrmae 2 tap 1 1\n");
  std::vector<std::string> errors;
  engine::setLogHook([&](engine::LogLevel level, std::string_view, std::string_view message) {
    // Other log levels are let through uncounted, so the check for exactly one message below is
    // about errors alone.
    if (level == engine::LogLevel::Error) errors.emplace_back(message);
  });
  DemoApplication app;
  const int code = Host(o).run(app);
  // The hook refers to the local vector, so it must be taken out before the function returns. That
  // is why it goes ahead of the assertions: a failing ASSERT returns at once and would leave the
  // hook pointing at a dead vector.
  engine::setLogHook({});
  EXPECT_EQ(code, Host::EXIT_BAD_SCRIPT);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("line 2: unknown command 'frmae'"), std::string::npos) << errors[0];
}

TEST(HostRun, WithAFixedFrameTimeTheEngineClockFollowsTheFrames) {
  const fs::path dir = scratch("clock");
  HostOptions o = headless(dir, 384, 512);
  o.frames = 1000;
  ProbeApplication app;
  Host host(o);
  ASSERT_TRUE(host.open(app));
  const int64_t start = engine::clock().milliseconds();
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(host.step());
  EXPECT_NEAR(static_cast<double>(engine::clock().milliseconds() - start), 1000.0, 1.0) << "60 frames of 1/60 s";
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(host.step());
  // 63 frames of 1000 / 60 ms are exactly 1050 ms. A clock stepping in whole milliseconds would
  // show 63 * 16 = 1008 or 63 * 17 = 1071, so this fails if the fraction is dropped or rounded
  // frame by frame.
  EXPECT_EQ(engine::clock().milliseconds() - start, 1050) << "fractions of a millisecond are not lost";
  host.close();
  // The engine clock is shared by the whole process, so a fake one left behind would stand still
  // for later cases. The cast gives null for a clock of another type.
  EXPECT_EQ(dynamic_cast<engine::FakeClock*>(&engine::clock()), nullptr) << "the system clock is back";
}

TEST(HostRun, SteppedRunTakesInputBetweenFrames) {
  const fs::path dir = scratch("stepped");
  HostOptions o = headless(dir, 720, 1280);
  ProbeApplication app;
  Host host(o);
  ASSERT_TRUE(host.open(app));
  platform::InputEvent down;
  down.type = platform::InputEvent::Type::TouchBegan;
  // Delivered input is in design points, not window points: (10, 20) arrives unchanged although
  // the frame is 720 x 1280.
  down.location = {10, 20};
  host.deliver(down);
  platform::InputEvent menu;
  menu.type = platform::InputEvent::Type::KeyMenu;
  host.deliver(menu);
  EXPECT_TRUE(host.step());
  EXPECT_EQ(g_seen, (std::vector<std::string>{"began 10 20", "menu"}));
  host.close();
  EXPECT_FALSE(host.step()) << "closed";
  EXPECT_EQ(host.exitCode(), Host::EXIT_OK);
}

TEST(HostRun, AResizedWindowMapsTouchesThroughItsNewShape) {
  const fs::path dir = scratch("resize");
  ProbeApplication app;
  Host host(headless(dir, 768, 1024));
  ASSERT_TRUE(host.open(app));
  // The window is found through SDL, as the one whose GL context is current on this thread, so
  // this has to come after open().
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 720, 1280);  // queues the size change before the mouse events
  SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 360, 640), move = mouse(SDL_MOUSEMOTION, 0, 0);
  SDL_PushEvent(&down);
  SDL_PushEvent(&move);
  ASSERT_TRUE(host.step());
  EXPECT_EQ(host.mapping().windowPoints, engine::Size(720, 1280));
  EXPECT_EQ(engine::Director::shared().getViewGeometry().frameSize, host.mapping().framePixels);
  // The old 768 x 1024 shape would have turned the press at (360, 640) into "began 360 384".
  // Getting 384 512 proves that the new shape was in force before the first mouse event of the
  // same frame was mapped.
  EXPECT_EQ(g_seen, (std::vector<std::string>{"began 384 512", "moved 96 1024"}));
  host.close();
}

TEST(HostRun, GoingToTheBackgroundCancelsTouchesStillDown) {
  const fs::path dir = scratch("cancel");
  HostOptions o = headless(dir, 768, 1024);
  o.scriptFile = writeScript(dir,
                             "frame 1 down 10 20\n"
                             "frame 2 move 30 40\n"
                             "frame 3 background\n"
                             "frame 4 foreground\n"
                             "frame 5 up 30 40\n");
  o.recordFile = (dir / "recorded.txt").string();
  ProbeApplication app;
  ASSERT_EQ(Host(o).run(app), Host::EXIT_OK);
  // The cancel comes at the touch's last point, 30 40, and before the application hears of the
  // background. The "up" scripted for frame 5 leaves no line, because that touch is already over.
  EXPECT_EQ(g_seen, (std::vector<std::string>{"began 10 20", "moved 30 40", "cancelled 30 40",
                                              "background (paused)", "foreground"}));
  std::ifstream recorded(o.recordFile);
  std::stringstream text;
  text << recorded.rdbuf();
  // Searching for both lines as one string checks that the cancel stands directly before the
  // background line, in the order the game saw them.
  EXPECT_NE(text.str().find("frame 3 cancel 30 40 0\nframe 3 background\n"), std::string::npos) << text.str();
}

// Asks for a picture in the background when built and notes its arrival.
class AsyncPictureLayer : public engine::Layer {
 public:
  // create() takes no arguments, so the path is passed in here and must be set before the host
  // opens and builds the layer.
  static std::string s_picture;
  static AsyncPictureLayer* create() { return engine::createDefault<AsyncPictureLayer>(); }
  bool init() override {
    if (!Layer::init()) return false;
    engine::TextureCache::shared().addImageAsync(s_picture,
                                                 engine::TextureCache::Callback(this, &AsyncPictureLayer::onPicture));
    return true;
  }
  void onPicture(engine::Texture* texture) { g_seen.emplace_back(texture ? "picture arrived" : "picture missing"); }
};
std::string AsyncPictureLayer::s_picture;

// Keeps the background and foreground notes of its base but launches another scene. Its launch
// does not push the queued events.
class AsyncPictureApplication : public ProbeApplication {
 public:
  bool applicationDidFinishLaunching() override {
    g_seen.clear();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(AsyncPictureLayer::create());
    engine::Director::shared().runWithScene(scene);
    return true;
  }
};

TEST(HostRun, PicturesLoadedInTheBackgroundArriveWithAFrameButNotWhileInTheBackground) {
  const fs::path dir = scratch("async");
  const uint8_t pixels[4 * 4 * 4] = {};
  engine::RefPtr<engine::Image> picture(engine::Image::createWithRGBA(4, 4, pixels, false));
  AsyncPictureLayer::s_picture = (dir / "picture.png").string();
  ASSERT_TRUE(picture->saveToFile(AsyncPictureLayer::s_picture));

  AsyncPictureApplication app;
  Host host(headless(dir, 384, 512));
  ASSERT_TRUE(host.open(app));
  platform::InputEvent away;
  away.type = platform::InputEvent::Type::Background;
  host.deliver(away);
  // Makes sure that the picture is ready before the step. Without this wait, its absence from the
  // list could just mean that decoding was slow, and the check would prove nothing.
  engine::TextureCache::shared().waitForDecodes();
  ASSERT_TRUE(host.step());
  // The step still succeeds in the background, yet the finished picture is held back; the first
  // step after the return to the foreground hands it over.
  EXPECT_EQ(g_seen, (std::vector<std::string>{"background (paused)"}));

  platform::InputEvent back;
  back.type = platform::InputEvent::Type::Foreground;
  host.deliver(back);
  ASSERT_TRUE(host.step());
  EXPECT_EQ(g_seen, (std::vector<std::string>{"background (paused)", "foreground", "picture arrived"}));
  host.close();
}

// Draws from the C generator at launch, after the reseed a room makes.
class DiceApplication : public engine::Application {
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

 public:
  std::vector<int> draws;
  bool applicationDidFinishLaunching() override {
    engine::reseedRandom();
    // Drawn after the reseed, so the numbers depend on the seed the host was given and not on
    // earlier use of the process-wide generator.
    for (int i = 0; i < 4; ++i) draws.push_back(std::rand());
    engine::Director::shared().runWithScene(engine::Scene::create());
    return true;
  }
};

TEST(HostRun, ARecordedRunKeepsItsSeedAndItsReplayDrawsTheSameNumbers) {
  const fs::path dir = scratch("seed");
  const fs::path recording = dir / "recorded.txt";
  HostOptions o = headless(dir, 384, 512);
  o.frames = 3;
  o.seed = 77;
  o.recordFile = recording.string();
  DiceApplication first;
  ASSERT_EQ(Host(o).run(first), Host::EXIT_OK);
  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  // The leading line break makes the match start at the beginning of a line.
  EXPECT_NE(text.str().find("\nseed 77\n"), std::string::npos) << text.str();

  // No seed is set here, so equal draws can come only from the seed line in the recording.
  HostOptions replay = headless(dir, 384, 512);
  replay.frames = 3;
  replay.scriptFile = recording.string();
  DiceApplication second;
  ASSERT_EQ(Host(replay).run(second), Host::EXIT_OK);
  EXPECT_EQ(second.draws, first.draws);

  HostOptions other = replay;
  other.seed = 78;  // the command line wins over the script
  DiceApplication third;
  ASSERT_EQ(Host(other).run(third), Host::EXIT_OK);
  EXPECT_NE(third.draws, first.draws);
  EXPECT_FALSE(engine::hasRandomSeed()) << "the host gives the seed back when it closes";
}

TEST(HostRun, TheStatisticsFileHasALinePerFrameWithTheRenderersFigures) {
  const fs::path dir = scratch("stats");
  HostOptions o = headless(dir, 384, 512);
  // Well above the four steps taken by hand, so the host does not end the run itself.
  o.frames = 100;
  o.statsFile = (dir / "stats.csv").string();
  DemoApplication app;
  Host host(o);
  ASSERT_TRUE(host.open(app));
  std::vector<std::string> expected;
  for (int frame = 0; frame < 4; ++frame) {
    ASSERT_TRUE(host.step());
    // Read straight after the step, before another frame can replace the figures, so they belong
    // to the row just written.
    const engine::RenderStats& stats = engine::Director::shared().getRenderer()->getStats();
    EXPECT_GT(stats.drawCalls, 0u);
    EXPECT_GT(stats.nodesVisited, 1u);
    expected.push_back(std::to_string(frame) + "," + std::to_string(stats.drawCalls) + "," +
                       std::to_string(stats.nodesVisited) + "," + std::to_string(stats.liveTextures) + "," +
                       std::to_string(stats.liveTextureBytes));
  }
  // The file is read after closing, when its rows have been written out.
  host.close();
  std::ifstream in(dir / "stats.csv");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, platform::FrameStatsFile::HEADER);
  std::vector<std::string> rows;
  while (std::getline(in, line)) {
    // Every column but the work time, which no two runs share.
    const size_t first = line.find(',');
    const size_t second = line.find(',', first + 1);
    // Besides checking the row, this guards the next line: substr() throws when it starts at npos.
    // For "3,1.25,7,9" the commas are at 1 and 6, and the pieces "3" and ",7,9" join to "3,7,9".
    ASSERT_NE(second, std::string::npos) << line;
    rows.push_back(line.substr(0, first) + line.substr(second));
  }
  // Comparing whole lists also catches a missing or an extra row.
  EXPECT_EQ(rows, expected);
}

TEST(HostRun, F3ShowsTheStatisticsPanelOverTheSceneAndHidesItAgain) {
  const fs::path dir = scratch("panel");
  HostOptions o = headless(dir, 384, 512);
  o.frames = 100;
  ProbeApplication app;
  SDL_Event f3{};
  f3.type = SDL_KEYDOWN;
  f3.key.keysym.sym = SDLK_F3;
  app.queued = {f3};
  Host host(o);
  ASSERT_TRUE(host.open(app));
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(host.step());
  // The cast gives null both for no overlay and for one that is not a label, and the assertion
  // stops the case before the panel is used.
  auto* panel = dynamic_cast<engine::TextLabel*>(engine::Director::shared().getOverlay());
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->getString().find("draws"), std::string::npos) << panel->getString();
  EXPECT_NE(panel->getString().find("textures"), std::string::npos);
  SDL_PushEvent(&f3);
  ASSERT_TRUE(host.step());
  EXPECT_EQ(engine::Director::shared().getOverlay(), nullptr);
  host.close();
}

// The random player makes its gestures from its seed: the same seed records
// the same run, another seed another one, and the recording replays.
TEST(HostRun, TheMonkeyPlaysTheSameGesturesForTheSameSeedAndItsRecordingReplays) {
  const fs::path dir = scratch("monkey");
  const auto record = [&](uint32_t seed, const std::string& name) {
    HostOptions o = headless(dir, 384, 512);
    o.monkeyGestures = 40;
    o.seed = seed;
    o.recordFile = (dir / name).string();
    DemoApplication app;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
    // returns the text.
    EXPECT_EQ(Host(o).run(app), Host::EXIT_OK);
    std::ifstream in(dir / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const std::string first = record(5, "a.txt");
  // The whole texts are compared, so a recording may hold nothing that differs between runs, such
  // as its own file name.
  EXPECT_EQ(record(5, "b.txt"), first);
  EXPECT_NE(record(6, "c.txt"), first);
  EXPECT_NE(first.find(" down "), std::string::npos) << first;

  platform::InputScript script;
  platform::ScriptError error;
  EXPECT_TRUE(platform::InputScript::load((dir / "a.txt").string(), script, error)) << error.line << ": " << error.message;
  // Forty gestures must come to more than forty commands, since a touch takes at least a press and
  // a release.
  EXPECT_GT(script.commands().size(), 40u);
}

// After its gestures the random player taps where the game shows it the way
// home, a yes queued for each tap, until the title shows; when the title never
// comes back the run fails with an error line and its own exit code.
TEST(HostRun, TheMonkeyEndsByTappingItsWayBackToTheTitle) {
  const fs::path dir = scratch("monkey-home");
  for (const bool titleComesBack : {true, false}) {
    SCOPED_TRACE(titleComesBack ? "the title comes back" : "the title never comes back");
    HostOptions o = headless(dir, 384, 512);
    o.monkeyGestures = 5;
    o.seed = 3;
    o.recordFile = (dir / "run.txt").string();
    int looks = 0;
    platform::MonkeyHoming homing;
    homing.atTitle = [&] { return titleComesBack && looks == 2; };
    // The first look answers with nothing, later ones with (10, 20). On the first pass atTitle
    // turns true once the second look is done, so one tap is made; on the second pass it stays
    // false and the looks run up to the limit.
    homing.nextTap = [&]() -> std::optional<engine::Vec2> { return ++looks == 1 ? std::nullopt : std::optional(engine::Vec2(10, 20)); };
    std::vector<std::string> errors;
    engine::setLogHook([&](engine::LogLevel level, std::string_view, std::string_view m) {
      if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    DemoApplication app;
    Host host(o);
    // Set before run(). The callbacks hold references to locals of this pass, which are declared
    // ahead of the host and so outlive it.
    host.setMonkeyHoming(homing);
    const int exitCode = host.run(app);
    engine::setLogHook({});
    std::stringstream recording;
    recording << std::ifstream(dir / "run.txt").rdbuf();
    // The first look finds nothing to tap (a scene change), the second taps once.
    EXPECT_NE(recording.str().find("answer yes\nframe"), std::string::npos) << recording.str();
    EXPECT_NE(recording.str().find(" down 10 20 0\n"), std::string::npos) << recording.str();
    if (titleComesBack) {
      EXPECT_EQ(exitCode, Host::EXIT_OK);
      // The message is evaluated just when the check fails, that is when there is an error to
      // show, so front() is not called on an empty vector.
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      EXPECT_EQ(exitCode, Host::EXIT_NOT_ANSWERING);
      // Counts the looks the player made before giving up, so the limit is used in full and not
      // passed.
      EXPECT_EQ(looks, platform::Monkey::MAX_HOMING_LOOKS);
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("no longer answers"), std::string::npos) << errors[0];
    }
  }
}

}  // namespace
