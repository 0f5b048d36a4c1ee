// The desktop host: opens the window (or an offscreen surface), installs the
// sound, file and bridge services, launches the application and runs the
// frame loop at the director's frame interval, handing it mouse, finger and
// key input, input scripts and trips to the background. With a fixed frame
// time the engine's clock follows the frames. Writes screenshots and
// recordings as the options ask. One per process; engine thread only.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "engine/platform/Application.h"
#include "platform/host/FrameStatistics.h"
#include "platform/host/HostOptions.h"
#include "platform/host/Monkey.h"
#include "platform/input/InputScript.h"
#include "platform/input/SdlInputMapper.h"
#include "platform/input/WindowMapping.h"

namespace engine {
class AudioEngine;
class Image;
class FakeClock;
class Renderer;
struct RenderStats;
}  // namespace engine

namespace platform {

class AppLifecycle;
class DesktopBridge;
class Prompter;
class SdlGLContext;

class Host {
 public:
  // Exit codes of run().
  static constexpr int EXIT_OK = 0;
  static constexpr int EXIT_CANNOT_START = 1;
  static constexpr int EXIT_BAD_SCRIPT = 2;
  // The random player's run ended away from the title: the game no longer answers.
  static constexpr int EXIT_NOT_ANSWERING = 3;

  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Runs `app` until it quits, the window closes, the script ends with
  // "quit" or the frame count is reached; returns one of the exit codes.
  int run(engine::Application& app);

  // The same run a frame at a time, for tests that act between frames:
  // open launches `app` (false when it cannot: see exitCode), step runs one
  // frame and answers whether the run goes on, close shuts everything down.
  bool open(engine::Application& app);
  bool step();
  void close();
  int exitCode() const { return exitCode_; }

  // Hands `event` to the engine now, as the SDL mapper or a script would.
  // A trip to the background first cancels every touch still down.
  void deliver(const InputEvent& event);
  // The reply to the next yes/no question the game asks (headless runs).
  void answerNextQuestion(bool yes);
  // How the random player (--monkey) finds its way back to the title after
  // its gestures, to check that the game still answers; set before open. A
  // scripted run also reports with it whether it ends at the title.
  void setMonkeyHoming(MonkeyHoming homing) { monkeyHoming_ = std::move(homing); }
  // The frame last drawn, as an image (null before the first frame).
  engine::Image* captureFrame();

  uint64_t framesRun() const { return frame_; }
  const WindowMapping& mapping() const { return mapping_; }

 private:
  // The script's next-day: the calendar moves on one date (same time of day).
  void moveToNextDay();
  // One error line the first time the live textures outgrow --texture-budget.
  void checkTextureBudget(const engine::RenderStats& stats);
  bool start();
  bool loadScript();
  void setUpFiles();
  void remap();
  // False when the window was closed.
  bool pollEvents();
  void playScript(bool afterDraw);
  void advanceFrameClock(float dt);
  void cancelOpenTouches();
  void shot(const std::string& name);
  // Fixes the run's seed: --seed, else the script's, else the clock's; logs it and records it.
  uint32_t seedRandomDraws();
  // Delivers the random player's input for this frame.
  void playMonkey();
  // Logs how the random player's run ended (an error line when the game no longer answers).
  void reportMonkey();
  bool isLastFrame() const;
  void pace(uint64_t frameStart);
  void shutDown();

  HostOptions options_;
  std::unique_ptr<SdlGLContext> context_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::AudioEngine> audio_;
  std::unique_ptr<Prompter> prompter_;
  std::unique_ptr<DesktopBridge> bridge_;
  std::unique_ptr<AppLifecycle> lifecycle_;
  SdlInputMapper mapper_;
  WindowMapping mapping_;
  InputScript script_;
  size_t nextCommand_ = 0;
  bool scriptQuit_ = false;
  bool textureBudgetExceeded_ = false;
  std::ofstream record_;
  FrameStatsFile statsFile_;
  MonkeyHoming monkeyHoming_;
  std::unique_ptr<Monkey> monkey_;
  MonkeyInput monkeyInput_;  // reused every frame
  FrameStatsPanel statsPanel_;
  std::vector<InputEvent> events_;  // reused every frame
  std::array<std::optional<engine::Vec2>, MAX_TOUCH_IDS> openTouches_{};  // where each touch down is
  std::unique_ptr<engine::FakeClock> frameClock_;  // with a fixed frame time: moves by dt a frame
  double frameClockMillis_ = 0;                     // fraction of a millisecond not yet passed on
  uint64_t previousFrameStart_ = 0;
  uint64_t frame_ = 0;
  int64_t frameLimit_ = -1;
  int exitCode_ = EXIT_OK;
  bool open_ = false;
};

}  // namespace platform
