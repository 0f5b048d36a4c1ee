#include "GameDriver.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace testsupport {

namespace {
platform::HostOptions headlessOptions(engine::Size frame, const std::string& dataDir, const std::string& assetDir) {
  platform::HostOptions options;
  options.headless = true;
  options.fixedDt = true;
  options.width = static_cast<int>(frame.width);
  options.height = static_cast<int>(frame.height);
  options.assetDir = assetDir;
  options.dataDir = dataDir;
  // A headless run stops after 60 frames unless told otherwise; tests decide.
  options.frames = platform::MAX_FRAME_COUNT;
  // Every driven game draws the same numbers, so a played test replays.
  options.seed = 1;
  return options;
}
}  // namespace

GameDriver::GameDriver(engine::Size frame, const std::string& dataDir, const std::string& assetDir)
    : host_(headlessOptions(frame, dataDir, assetDir)) {
  engine::setLogHook([this](engine::LogLevel, std::string_view tag, std::string_view message) {
    lines_.push_back(std::string(tag) + ": " + std::string(message));
  });
}

GameDriver::~GameDriver() {
  // The game still plays sounds while the host shuts it down: hand the host
  // its own audio engine back before the recording goes away.
  if (sounds_) engine::setAudioEngine(hostAudio_);
  if (running_) host_.close();
  engine::setLogHook({});
}

bool GameDriver::start(engine::Application& app) {
  running_ = host_.open(app);
  if (!running_) return false;
  // Listen in on what the game plays, over the host's own audio engine.
  hostAudio_ = &engine::audioEngine();
  sounds_ = std::make_unique<engine::RecordingAudioEngine>(*hostAudio_);
  engine::setAudioEngine(sounds_.get());
  return true;
}

bool GameDriver::frames(int count) {
  for (int i = 0; i < count && running_; ++i) running_ = host_.step();
  return running_;
}

void GameDriver::deliver(platform::InputEvent::Type type, engine::Vec2 at, int touchId) {
  platform::InputEvent event;
  event.type = type;
  event.location = at;
  event.touchId = touchId;
  host_.deliver(event);
}

void GameDriver::tap(engine::Vec2 at, int touchId) {
  deliver(platform::InputEvent::Type::TouchBegan, at, touchId);
  frames(1);
  deliver(platform::InputEvent::Type::TouchEnded, at, touchId);
  frames(1);
}

void GameDriver::drag(engine::Vec2 from, engine::Vec2 to, int steps, int touchId) {
  deliver(platform::InputEvent::Type::TouchBegan, from, touchId);
  for (int i = 1; i <= steps; ++i) {
    frames(1);
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    deliver(platform::InputEvent::Type::TouchMoved, from + (to - from) * t, touchId);
  }
  deliver(platform::InputEvent::Type::TouchEnded, to, touchId);
  frames(1);
}

void GameDriver::backKey() { deliver(platform::InputEvent::Type::KeyBack); }
void GameDriver::menuKey() { deliver(platform::InputEvent::Type::KeyMenu); }
void GameDriver::background() { deliver(platform::InputEvent::Type::Background); }
void GameDriver::foreground() { deliver(platform::InputEvent::Type::Foreground); }

engine::Color4B GameDriver::pixel(int x, int y) {
  engine::RefPtr<engine::Image> image = frame();
  if (!image || x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight()) return {};
  // Images are stored top row first.
  const uint8_t* p = image->getData() + (static_cast<size_t>(image->getHeight() - 1 - y) * image->getWidth() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool GameDriver::logged(const std::string& line) const {
  for (const std::string& l : lines_) {
    if (l == line) return true;
  }
  return false;
}

std::vector<std::string> GameDriver::playedEffects() const {
  return sounds_ ? sounds_->playedEffects() : std::vector<std::string>();
}

}  // namespace testsupport
