// Plays an application the way a player would, in this process: the desktop
// host headless with a fixed frame time (so the engine clock follows the
// frames), touches and keys at design points, answers to the game's
// questions, and what came out: frames, log lines and sounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/image/Image.h"
#include "engine/math/Color.h"
#include "platform/host/Host.h"

namespace testsupport {

class GameDriver {
 public:
  // A headless host of `frame` pixels writing into `dataDir`, reading the
  // generated asset pack (or the asset root `assetDir`).
  GameDriver(engine::Size frame, const std::string& dataDir, const std::string& assetDir = VELMORA_ASSET_DIR);
  ~GameDriver();
  GameDriver(const GameDriver&) = delete;
  GameDriver& operator=(const GameDriver&) = delete;

  // Launches `app`; false when the host cannot start.
  bool start(engine::Application& app);
  // Runs frames; false once the game has quit.
  bool frames(int count);
  bool seconds(float s) { return frames(static_cast<int>(s * 60 + 0.5f)); }

  void tap(engine::Vec2 at, int touchId = 0);
  void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10, int touchId = 0);
  // One finger step at a time, for gestures that hold or turn.
  void touchDown(engine::Vec2 at, int touchId = 0) { deliver(platform::InputEvent::Type::TouchBegan, at, touchId); }
  void touchMove(engine::Vec2 to, int touchId = 0) { deliver(platform::InputEvent::Type::TouchMoved, to, touchId); }
  void touchUp(engine::Vec2 at, int touchId = 0) { deliver(platform::InputEvent::Type::TouchEnded, at, touchId); }
  void backKey();
  void menuKey();
  void background();
  void foreground();
  void answerNextQuestion(bool yes) { host_.answerNextQuestion(yes); }

  // The frame last drawn; pixel (x, y) counts from the bottom-left.
  engine::RefPtr<engine::Image> frame() { return host_.captureFrame(); }
  engine::Color4B pixel(int x, int y);
  bool logged(const std::string& line) const;
  const std::vector<std::string>& logLines() const { return lines_; }
  // Every effect file played so far, in order.
  std::vector<std::string> playedEffects() const;
  const engine::RecordingAudioEngine* sounds() const { return sounds_.get(); }

 private:
  void deliver(platform::InputEvent::Type type, engine::Vec2 at = {}, int touchId = 0);

  platform::Host host_;
  engine::AudioEngine* hostAudio_ = nullptr;
  std::unique_ptr<engine::RecordingAudioEngine> sounds_;
  std::vector<std::string> lines_;
  bool running_ = false;
};

}  // namespace testsupport
