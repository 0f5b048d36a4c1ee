/*
 * Runs one application from launch to teardown, in a window or headless, and returns an exit code.
 * run() calls open(), then step() until it returns false, then close(). Live SDL events, script
 * input and monkey gestures all pass through deliver(), which records them and hands them to the
 * director's dispatchers or to the lifecycle. frame_ numbers script commands, recorded lines,
 * statistics and screenshots alike. The clock, audio engine, bridge and renderer belong to the
 * host but are registered with the engine: start() installs them and shutDown() withdraws them
 * before destroying them.
 */
#include "platform/host/Host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string_view>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "engine/particles/ParticleDefinitionCache.h"
#include "engine/platform/Clock.h"
#include "engine/platform/RandomSeed.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/scene/Director.h"
#include "engine/texture/TextureCache.h"
#include "platform/audio/MixerAudioEngine.h"
#include "platform/bridge/DesktopBridge.h"
#include "platform/bridge/Prompter.h"
#include "platform/gl/SdlGLContext.h"
#include "platform/host/AppLifecycle.h"

namespace platform {
namespace {

constexpr const char* TAG = "host";
// Frames a headless run without a script or --frames draws.
constexpr int64_t DEFAULT_HEADLESS_FRAMES = 60;
// A stalled frame (a dragged window, a debugger) advances the game at most this much.
constexpr float MAX_FRAME_SECONDS = 0.25f;
// XORed into the run's seed so that the monkey's series starts from another number than the
// game's: seed 1 gives the monkey 0x9E3779B8. Changing it changes the gestures a given seed
// produces.
constexpr uint32_t MONKEY_SEED_MIX = 0x9E3779B9u;

// A variable that is set but empty counts as unset; otherwise an empty HOME would put the folder
// at /.local/share/velmora, directly under the root.
std::string userDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/velmora";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/velmora";
  return (std::filesystem::temp_directory_path() / "velmora").string();
}

}  // namespace

Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() { shutDown(); }

// close() runs even when open() fails, since start() may already have installed the clock or
// opened the window.
int Host::run(engine::Application& app) {
  if (open(app)) {
    while (step()) {
    }
  }
  close();
  return exitCode_;
}

// The script is read first because start() takes its date, seed and last frame from it. open_
// turns true only once the application has launched, so deliver() drops whatever comes earlier.
// EXIT_OK is provisional: playMonkey() can still replace it.
bool Host::open(engine::Application& app) {
  if (!loadScript()) {
    exitCode_ = EXIT_BAD_SCRIPT;
    return false;
  }
  lifecycle_ = std::make_unique<AppLifecycle>(app);
  if (!start()) {
    exitCode_ = EXIT_CANNOT_START;
    return false;
  }
  if (!lifecycle_->launch()) {
    engine::logError(TAG, "the application did not launch");
    exitCode_ = EXIT_CANNOT_START;
    return false;
  }
  open_ = true;
  exitCode_ = EXIT_OK;
  return true;
}

bool Host::step() {
  if (!open_) return false;
  engine::Director& director = engine::Director::shared();
  const uint64_t frameStart = SDL_GetPerformanceCounter();
  // Fixed runs advance by the nominal interval, and so does the first frame, which has no
  // predecessor to measure from. Otherwise dt is the real time since the last frame began, capped:
  // a window held for 2 s moves the game on by 0.25 s.
  float dt = director.getAnimationInterval();
  if (!options_.fixedDt && previousFrameStart_ != 0) {
    const double seconds = static_cast<double>(frameStart - previousFrameStart_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    dt = std::min(static_cast<float>(seconds), MAX_FRAME_SECONDS);
  }
  previousFrameStart_ = frameStart;
  // Closing the window ends the run here, before this frame is ticked or drawn, so no final
  // screenshot follows.
  if (!pollEvents()) {
    open_ = false;
    return false;
  }
  // Script and monkey input goes in before the director ticks, so the game can react to it within
  // this same frame. Commands that need the finished picture wait for playScript(true) below.
  playScript(false);
  if (monkey_) playMonkey();
  if (bridge_) bridge_->deliverAnswers();
  director.mainLoop(dt);
  checkTextureBudget(renderer_->getStats());
  // Measured here so that screenshots, glFinish() and the buffer swap do not count as work.
  if (statsFile_.isOpen() || statsPanel_.isShown()) {
    const double workMs = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
    const FrameFigures figures = frameFigures(frame_, workMs, renderer_->getStats());
    statsFile_.write(figures);
    statsPanel_.update(figures);
  }
  // The clock moves only after the tick: during mainLoop() the game still reads the time at which
  // this frame began.
  if (frameClock_) advanceFrameClock(dt);
  playScript(true);
  // Settled once, after the script's late commands and before frame_ moves on. The screenshots
  // come before swapBuffers(), which leaves the back buffer's content undefined.
  const bool last = isLastFrame();
  if (!options_.shotsDir.empty()) {
    // Counts frames from one: with shotEvery at 30 the first of these falls on frame 29 and is
    // named frame-000029. The last frame can yield both this and the final shot.
    if (options_.shotEvery > 0 && (frame_ + 1) % static_cast<uint64_t>(options_.shotEvery) == 0) shot("");
    if (last) shot("final");
  }
  // A paused director draws nothing: keep showing the last frame.
  if (!director.isPaused()) {
    // Headless, nothing paces the driver (no vsync, no compositor): Mesa
    // would queue every frame's work and its memory without end. Waiting for
    // it each frame keeps a long run (tour, monkey, replay) in flat memory.
    if (options_.headless) glFinish();
    context_->swapBuffers();
  }
  ++frame_;
  if (last) {
    open_ = false;
    return false;
  }
  pace(frameStart);
  return true;
}

// A budget of 0 turns the check off, and a total exactly equal to the budget passes. The flag
// keeps the error to one line per host, naming the first frame that went over.
void Host::checkTextureBudget(const engine::RenderStats& stats) {
  if (options_.textureBudgetBytes == 0 || textureBudgetExceeded_ ||
      stats.liveTextureBytes <= options_.textureBudgetBytes) {
    return;
  }
  textureBudgetExceeded_ = true;
  engine::logError(TAG, "frame %llu: %u live textures hold %.1f MiB, over the budget of %llu MiB",
                   static_cast<unsigned long long>(frame_), stats.liveTextures,
                   static_cast<double>(stats.liveTextureBytes) / (1 << 20),
                   static_cast<unsigned long long>(options_.textureBudgetBytes >> 20));
}

void Host::close() {
  open_ = false;
  shutDown();
}

void Host::advanceFrameClock(float dt) {
  frameClockMillis_ += static_cast<double>(dt) * 1000.0;
  const auto whole = static_cast<int64_t>(frameClockMillis_);
  frameClock_->advance(whole);
  frameClockMillis_ -= static_cast<double>(whole);
}

bool Host::loadScript() {
  if (options_.scriptFile.empty()) return true;
  ScriptError error;
  if (!InputScript::load(options_.scriptFile, script_, error)) {
    engine::logError(TAG, "input script %s, line %d: %s", options_.scriptFile.c_str(), error.line,
                     error.message.c_str());
    return false;
  }
  return true;
}

// The order matters: the clock comes before the recording, which writes its date; the recording
// before the seed, which is written into it; the GL context before the renderer. A false return
// leaves the earlier steps in place for shutDown() to undo.
bool Host::start() {
  if (options_.headless) {
    // SDL reads its driver variables when a subsystem starts, so they must be set before the
    // context and the audio engine are created. The 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Silent unless the sound is asked to go to a file (SDL's "disk" driver).
    const char* audio = std::getenv("SDL_AUDIODRIVER");
    if (!audio || std::string_view(audio) != "disk") setenv("SDL_AUDIODRIVER", "dummy", 1);
    options_.fixedDt = true;
  }
  if (options_.fixedDt) {
    // Game time follows the frames, so timers and durations replay exactly.
    frameClock_ = std::make_unique<engine::FakeClock>(script_.startDate().value_or(engine::SystemClock().localDateTime()));
    engine::setClock(frameClock_.get());
    // Background picture loads too: each arrives in the frame after it was asked for.
    engine::TextureCache::shared().setDeliveryWaitsForDecodes(true);
  }
  frameLimit_ = options_.frames;
  // A negative limit means none was given. A headless script whose last command is at frame 120
  // runs 121 frames, 0 to 120. A monkey run gets no default limit, as it ends when the monkey is
  // done, and a limit of 0 never ends a run.
  if (frameLimit_ < 0 && options_.headless && options_.monkeyGestures == 0) {
    frameLimit_ = options_.scriptFile.empty() ? DEFAULT_HEADLESS_FRAMES : static_cast<int64_t>(script_.lastFrame()) + 1;
  }
  if (!options_.recordFile.empty()) {
    record_.open(options_.recordFile, std::ios::trunc);
    if (!record_) {
      engine::logError(TAG, "cannot write the recording %s", options_.recordFile.c_str());
      return false;
    }
    record_ << "# recorded by velmora at " << options_.width << "x" << options_.height << "\n";
    // The day's duties are drawn by date: a replay starts on the recorded one.
    const engine::LocalDateTime today = engine::clock().localDateTime();
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
    record_ << "date " << date << "\n";
  }
  const uint32_t seed = seedRandomDraws();
  if (options_.monkeyGestures > 0) {
    // Its own series, so that the game's draws stay those of the seed.
    monkey_ = std::make_unique<Monkey>(seed ^ MONKEY_SEED_MIX, static_cast<uint64_t>(options_.monkeyGestures),
                                       monkeyHoming_);
  }
  if (!options_.statsFile.empty() && !statsFile_.open(options_.statsFile)) return false;
  if (!options_.shotsDir.empty()) {
    // A folder that cannot be made does not stop the run.
    std::error_code ignored;
    std::filesystem::create_directories(options_.shotsDir, ignored);
  }
  setUpFiles();

  // Mouse and fingers each arrive once: SDL's copies of the other are dropped by the mapper.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SdlGLContext::Options gl;
  gl.width = options_.width;
  gl.height = options_.height;
  context_ = SdlGLContext::create(gl);
  if (!context_) return false;
  SDL_SetWindowResizable(context_->window(), SDL_TRUE);
  if (options_.fullscreen) SDL_SetWindowFullscreen(context_->window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
  // In a window the swap waits for the display's refresh where the driver allows it; headless runs
  // are not held to real time.
  if (!options_.headless) SDL_GL_SetSwapInterval(1);

  audio_ = createDesktopAudioEngine([](const std::string& file) {
    // A name the search paths do not resolve is passed on unchanged rather than as an empty path.
    const std::string path = engine::FileUtils::shared().fullPathForFilename(file);
    return path.empty() ? file : path;
  });
  engine::setAudioEngine(audio_.get());

  if (options_.headless) prompter_ = std::make_unique<ScriptedPrompter>();
  else prompter_ = std::make_unique<SdlPrompter>();
  DesktopBridgeSettings device;
  device.deviceType = options_.deviceType;
  device.deviceModel = options_.deviceModel;
  if (options_.headless) device.linkOpener.clear();  // no desktop to open a link on
  // The monkey may well hit a quit button; its run should end by its own count, not there.
  device.quitAllowed = options_.monkeyGestures == 0;
  // A run given its own data folder keeps its temporary files there too.
  if (!options_.dataDir.empty()) device.temporaryRoot = options_.dataDir + "/tmp";
  bridge_ = std::make_unique<DesktopBridge>(std::move(device), *prompter_);
  engine::setPlatformBridge(bridge_.get());

  // Built only now because it needs the current GL context that create() left behind.
  renderer_ = std::make_unique<engine::Renderer>();
  engine::Director::shared().setRenderer(renderer_.get());
  // Sets the mapping and the director's frame size before the application launches and the first
  // event is translated.
  remap();
  engine::logInfo(TAG, "%s %gx%g points, %gx%g pixels", options_.headless ? "headless" : "window",
                  mapping_.windowPoints.width, mapping_.windowPoints.height, mapping_.framePixels.width,
                  mapping_.framePixels.height);
  return true;
}

// The --seed option wins over the script's seed, which wins over one mixed from the time and the
// performance counter. The seed is logged and recorded whichever it was, so that a random run can
// be repeated too.
uint32_t Host::seedRandomDraws() {
  uint32_t seed = static_cast<uint32_t>(std::time(nullptr)) ^ static_cast<uint32_t>(SDL_GetPerformanceCounter());
  if (options_.seed) seed = *options_.seed;
  else if (script_.seed()) seed = *script_.seed();
  engine::setRandomSeed(seed);
  engine::logInfo(TAG, "random seed %u (replay with --seed %u)", seed, seed);
  if (record_.is_open()) record_ << "seed " << seed << "\n";
  return seed;
}

void Host::setUpFiles() {
  engine::FileUtils& files = engine::FileUtils::shared();
  if (!options_.assetDir.empty()) {
    if (!std::filesystem::is_directory(options_.assetDir)) {
      engine::logWarning(TAG, "asset folder %s does not exist: pictures and sounds will be missing",
                         options_.assetDir.c_str());
    }
    files.setSearchPaths({options_.assetDir});
  }
  // The writable folder must be absolute: a relative --data names a folder of the current one.
  std::error_code ignored;
  // Made absolute against the current folder: run1 given in /work becomes /work/run1. Without the
  // option the per-user folder is used.
  const std::string data =
      options_.dataDir.empty() ? userDataFolder() : std::filesystem::absolute(options_.dataDir, ignored).string();
  if (files.createDirectory(data)) files.setWritablePath(data);
  else engine::logWarning(TAG, "cannot create the data folder %s: settings will not be kept", data.c_str());
}

// Events arrive in window points while the director works in pixels, and on a dense screen the two
// differ: a 768x1024 window may have 1536x2048 pixels. Both are read together so that the mapping
// and the frame size agree.
void Host::remap() {
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(context_->window(), &pointsW, &pointsH);
  const engine::Size pixels = context_->drawableSize();
  if (pointsW <= 0 || pointsH <= 0 || pixels.width <= 0 || pixels.height <= 0) return;  // minimised: keep the last
  mapping_ = WindowMapping::make(engine::Size(static_cast<float>(pointsW), static_cast<float>(pointsH)), pixels,
                                 engine::Director::DESIGN_SIZE);
  engine::Director::shared().setFrameSize(pixels);
}

// Drains the whole queue, so that a burst of events does not lag behind by a frame each. Returns
// false on a quit request and leaves the events behind it unread.
bool Host::pollEvents() {
  SDL_Event event;
  // In the background a window waits for events instead of spinning.
  const bool idle = lifecycle_->inBackground() && !options_.headless;
  // The wait ends after 100 ms even without an event, so step() still goes round while in the
  // background. Headless runs do not wait, as their input comes from the script or the monkey.
  bool have = idle ? SDL_WaitEventTimeout(&event, 100) : SDL_PollEvent(&event);
  while (have) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat) statsPanel_.toggle();
    // Moving to a screen of another density changes the pixels, not the points.
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      remap();
    }
    // Cleared for each SDL event, or the input of the previous one would be delivered again.
    events_.clear();
    mapper_.translate(event, mapping_, events_);
    for (const InputEvent& e : events_) deliver(e);
    have = SDL_PollEvent(&event);
  }
  return true;
}

// The answer is recorded whichever prompter is in use, but queued only for a scripted one; with
// another the cast gives null and the question is left to it.
void Host::answerNextQuestion(bool yes) {
  if (record_.is_open()) record_ << "frame " << frame_ << " answer " << (yes ? "yes" : "no") << '\n';
  if (auto* scripted = dynamic_cast<ScriptedPrompter*>(prompter_.get())) scripted->queueAnswer(yes);
}

engine::Image* Host::captureFrame() { return renderer_ ? renderer_->captureScreen() : nullptr; }

// Called twice a frame, before and after drawing, with nextCommand_ carrying the position across
// calls. Commands run strictly in script order: the first one meant for the other half of the
// frame stops the loop, even if later ones would fit.
void Host::playScript(bool afterDraw) {
  const auto& commands = script_.commands();
  // Using <= rather than == picks up a command whose frame has already passed instead of blocking
  // those behind it.
  for (; nextCommand_ < commands.size() && commands[nextCommand_].frame <= frame_; ++nextCommand_) {
    const ScriptCommand& c = commands[nextCommand_];
    if (c.isAfterDraw() != afterDraw) break;  // the rest of this frame's commands come after drawing
    switch (c.kind) {
      case ScriptCommand::Kind::Input: deliver(c.event); break;
      case ScriptCommand::Kind::Answer: answerNextQuestion(c.yes); break;
      case ScriptCommand::Kind::Shot:
        if (options_.shotsDir.empty()) engine::logWarning(TAG, "script shot at frame %llu ignored: no --shots folder",
                                                          static_cast<unsigned long long>(frame_));
        else shot(c.name);
        break;
      case ScriptCommand::Kind::NextDay: moveToNextDay(); break;
      // Only sets a flag: the frame is still completed, and isLastFrame() then ends the run.
      case ScriptCommand::Kind::Quit: scriptQuit_ = true; break;
    }
  }
}

// Needs the frame clock, since the system's date cannot be moved. Only the day is changed, so the
// time of day stays as it was.
void Host::moveToNextDay() {
  if (!frameClock_) {
    engine::logWarning(TAG, "next-day at frame %llu ignored: the calendar follows the real clock without --fixed-dt",
                       static_cast<unsigned long long>(frame_));
    return;
  }
  if (record_.is_open()) record_ << "frame " << frame_ << " next-day\n";
  engine::LocalDateTime date = frameClock_->localDateTime();
  ++date.day;  // rolls over into the next month or year
  frameClock_->setLocalDateTime(date);
  engine::logInfo(TAG, "the calendar moves on to %04d-%02d-%02d", date.year, date.month, date.day);
}

// Stale replies are dropped before this frame's are queued; the other way round the new ones would
// go with them. The gestures take the same road as live input and are therefore recorded too.
void Host::playMonkey() {
  monkey_->eventsFor(frame_, monkeyInput_);
  if (monkeyInput_.forgetAnswers) {
    if (record_.is_open()) record_ << "# frame " << frame_ << ": the replies still queued are dropped\n";
    if (auto* scripted = dynamic_cast<ScriptedPrompter*>(prompter_.get())) scripted->forgetAnswers();
  }
  for (const InputEvent& e : monkeyInput_.events) deliver(e);
  for (const bool yes : monkeyInput_.answers) answerNextQuestion(yes);
  // Set while the run is still going, so the code is in place when run() returns it.
  if (monkey_->outcome() == Monkey::Outcome::NotAnswering) exitCode_ = EXIT_NOT_ANSWERING;
}

void Host::reportMonkey() {
  const auto gestures = static_cast<unsigned long long>(monkey_->gesturesMade());
  switch (monkey_->outcome()) {
    case Monkey::Outcome::Playing:
      engine::logInfo(TAG, "monkey: %llu gestures made, stopped before the end", gestures);
      break;
    case Monkey::Outcome::Finished:
      engine::logInfo(TAG, "monkey: %llu gestures made", gestures);
      break;
    case Monkey::Outcome::BackAtTitle:
      engine::logInfo(TAG, "monkey: %llu gestures made, then back at the title in %d taps", gestures,
                      monkey_->homingTaps());
      break;
    case Monkey::Outcome::NotAnswering:
      engine::logError(TAG, "monkey: %llu gestures made, then the game no longer answers: not back at the title "
                            "after %d taps on the way home", gestures, monkey_->homingTaps());
      break;
  }
}

// The single entry for input from every source. The recorded line carries the current frame, and
// is written only after events that will not be dispatched have been turned away.
void Host::deliver(const InputEvent& event) {
  if (!open_) return;  // nothing is running
  // The id indexes openTouches_ below, so one outside 0 to MAX_TOUCH_IDS - 1 must stop here.
  if (event.isTouch() && (event.touchId < 0 || event.touchId >= MAX_TOUCH_IDS)) return;
  // Fingers still down are cancelled before the game pauses, or it would come back believing they
  // are held. The cancels go through deliver() and so are recorded ahead of the background line;
  // on replay they have emptied the slots, and nothing is cancelled twice.
  if (event.type == InputEvent::Type::Background) cancelOpenTouches();
  if (record_.is_open()) record_ << formatScriptLine(frame_, event) << '\n';
  if (event.isTouch()) {
    const bool down = event.type == InputEvent::Type::TouchBegan || event.type == InputEvent::Type::TouchMoved;
    // Holds the last known place of each finger that is down, which a later cancel needs; an empty
    // slot means the finger is up.
    openTouches_[event.touchId] = down ? std::optional(event.location) : std::nullopt;
  }
  engine::Director& director = engine::Director::shared();
  engine::TouchDispatcher& touches = director.getTouchDispatcher();
  switch (event.type) {
    case InputEvent::Type::TouchBegan: touches.handleTouchBegan(event.touchId, event.location); break;
    case InputEvent::Type::TouchMoved: touches.handleTouchMoved(event.touchId, event.location); break;
    case InputEvent::Type::TouchEnded: touches.handleTouchEnded(event.touchId, event.location); break;
    case InputEvent::Type::TouchCancelled: touches.handleTouchCancelled(event.touchId, event.location); break;
    case InputEvent::Type::KeyBack: director.getKeyDispatcher().dispatchKey(engine::KeyDispatcher::Key::Back); break;
    case InputEvent::Type::KeyMenu: director.getKeyDispatcher().dispatchKey(engine::KeyDispatcher::Key::Menu); break;
    case InputEvent::Type::Background: lifecycle_->enterBackground(); break;
    case InputEvent::Type::Foreground: lifecycle_->enterForeground(); break;
  }
}

// Each cancel re-enters deliver(), which empties the slot just read. The recursion stops there, as
// a cancel is not a Background event.
void Host::cancelOpenTouches() {
  for (int id = 0; id < MAX_TOUCH_IDS; ++id) {
    if (!openTouches_[id]) continue;
    InputEvent cancel;
    cancel.type = InputEvent::Type::TouchCancelled;
    cancel.touchId = id;
    cancel.location = *openTouches_[id];
    deliver(cancel);
  }
}

// An empty name stands for the frame number, padded to six digits: frame 29 becomes
// frame-000029.png.
void Host::shot(const std::string& name) {
  char numbered[32];
  std::snprintf(numbered, sizeof numbered, "frame-%06llu", static_cast<unsigned long long>(frame_));
  const std::string path = options_.shotsDir + "/" + (name.empty() ? numbered : name) + ".png";
  // Alpha is dropped: the screen shows no transparency.
  engine::Image* image = renderer_->captureScreen();
  if (image && image->saveToFile(path, false)) engine::logInfo(TAG, "screenshot %s", path.c_str());
}

// Asked before frame_ is incremented, hence the + 1: with a limit of 60 the last frame is number
// 59.
bool Host::isLastFrame() const {
  return scriptQuit_ || engine::Director::shared().isQuitRequested() || (monkey_ && monkey_->done()) ||
         (frameLimit_ > 0 && frame_ + 1 >= static_cast<uint64_t>(frameLimit_));
}

void Host::pace(uint64_t frameStart) {
  if (options_.headless) return;  // as fast as it goes; a window keeps real time, fixed dt or not
  const double interval = engine::Director::shared().getAnimationInterval();
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  // At an interval of 16.67 ms and 6 ms spent, the rest is cut to a 10 ms delay. The comparison
  // also keeps a late frame's negative remainder out of the unsigned cast.
  if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
}

// Runs from close() and again from the destructor, and also after a start() that stopped halfway.
// The blocks that release an object therefore test its pointer first, and reset it where it goes.
void Host::shutDown() {
  engine::Director& director = engine::Director::shared();
  if (monkey_) {
    reportMonkey();
    monkey_.reset();
  }
  // Whether a scripted run ends at the title tells a tour that went all the
  // way round from one that lost its road.
  if (!options_.scriptFile.empty() && monkeyHoming_.atTitle) {
    engine::logInfo(TAG, "the script ends %s", monkeyHoming_.atTitle() ? "at the title" : "away from the title");
  }
  statsFile_.close();
  if (context_) {
    // The panel lets go of its label first, while the director still has its overlay, and the
    // scenes go before the textures and shaders they draw with.
    statsPanel_.hide();
    director.purge();
    director.setRenderer(nullptr);
    // GL objects die with the context: drop them while it is still current.
    engine::TextureCache::shared().removeAllTextures();
    engine::ShaderCache::shared().purge();
  }
  // The next run may read another asset pack.
  engine::ParticleDefinitionCache::shared().removeAllDefinitions();
  // The engine's pointer is cleared before the object is destroyed, so nothing can reach it
  // through the engine afterwards. The bridge and the clock below follow the same order.
  if (audio_) {
    audio_->end();
    engine::setAudioEngine(nullptr);
    audio_.reset();
  }
  if (bridge_) {
    engine::setPlatformBridge(nullptr);
    bridge_.reset();
  }
  if (frameClock_) {
    engine::setClock(nullptr);
    // Undoes the setting start() made on the shared texture cache, which outlives this host.
    engine::TextureCache::shared().setDeliveryWaitsForDecodes(false);
    frameClock_.reset();
  }
  engine::clearRandomSeed();
  // The renderer goes before the context, as any GL object it holds can only be freed while the
  // context exists.
  renderer_.reset();
  context_.reset();
  if (record_.is_open()) record_.close();
}

}  // namespace platform
