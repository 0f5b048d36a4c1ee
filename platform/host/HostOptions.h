// The desktop host's command line: window size and mode, headless runs with
// a frame count, fixed frame time, input scripts, recordings and screenshots,
// and the asset and data folders. A plain value made once in main.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The most frames a run may be asked for.
inline constexpr int64_t MAX_FRAME_COUNT = 1'000'000'000;
// The largest texture budget a run may set, in MiB (far above any device).
inline constexpr int64_t MAX_TEXTURE_BUDGET_MIB = 1 << 20;

struct HostOptions {
  // Window size in points; a portrait frame that fits most desktops.
  int width = 576;
  int height = 768;
  bool fullscreen = false;
  bool headless = false;
  bool fixedDt = false;      // every frame advances by the frame interval (always on headless)
  int64_t frames = -1;       // stop after this many frames; -1: until the game quits
  std::string scriptFile;    // input to replay
  std::string recordFile;    // where to write the input of this run as a script
  std::optional<uint32_t> seed;  // the run's random seed; unset: the script's, else the clock's
  std::string statsFile;      // one CSV line of frame statistics per frame
  uint64_t textureBudgetBytes = 0;  // an error line when the live textures first outgrow it; 0: none
  int64_t monkeyGestures = 0;  // a random player's gestures (0: none); the run ends after them
  std::string shotsDir;      // screenshots: script "shot" lines, every shotEvery frames, at exit
  int shotEvery = 0;
  std::string assetDir;      // asset root handed to the file utilities
  std::string dataDir;       // writable folder; empty = the user's data folder
  std::string deviceType = "Desktop";  // what the desktop bridge reports as the device class
  std::string deviceModel = "Linux desktop";
  bool demo = false;         // run the host's own test scene instead of the game
  bool help = false;
};

// Reads argv into `options` (which holds the defaults). False with `error`
// set for an unknown flag, a missing value or a malformed one.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);

// Switches to headless when neither an X nor a Wayland display is named
// (the values of DISPLAY and WAYLAND_DISPLAY, null when unset). True when it did.
bool fallBackToHeadless(HostOptions& options, const char* display, const char* waylandDisplay);

// The text of --help.
const char* hostUsage();

}  // namespace platform
