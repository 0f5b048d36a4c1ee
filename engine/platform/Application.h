// The hooks a host calls on the game: once after the GL view exists, and on
// every move to and from the background. The game's shell derives from it;
// the host creates and owns the one instance. Engine thread only.
#pragma once

namespace engine {

class Application {
 public:
  virtual ~Application() = default;

  // The director has its GL view and frame size; set up and run the first
  // scene. False makes the host quit.
  virtual bool applicationDidFinishLaunching() = 0;
  // The host has stopped the frame loop and paused the sound.
  virtual void applicationDidEnterBackground() = 0;
  // Called before the host restarts the frame loop and resumes the sound.
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
