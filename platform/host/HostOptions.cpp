/*
 * Turns the command line into a HostOptions value and lets a machine without a display fall back
 * to an offscreen run. parseHostOptions goes through argv once from left to right and stops at the
 * first argument it cannot accept, with one message in `error`; what earlier flags wrote stays in
 * `options`, so the value is complete only after true. A flag given twice keeps its last value.
 * fallBackToHeadless edits the same value and has to come after parsing to see an explicit
 * --headless.
 */
#include "platform/host/HostOptions.h"

#include <string_view>

#include "platform/input/ParseNumber.h"

namespace platform {
namespace {

constexpr int MAX_WINDOW_SIDE = 16384;

// Splits at the first lowercase 'x': in "720x1280" it sits at index 3, leaving "720" and "1280".
// The results go through locals, so a refused size leaves the caller's width and height as they
// were.
bool parseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  int w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Takes the argument after the flag and moves `i` onto it, so the loop does not read it as a
    // flag of its own. The text is taken as it stands, even with leading dashes.
    const auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so a malformed argument further along still makes the whole
      // call fail.
      options.help = true;
    } else if (flag == "--fullscreen") {
      options.fullscreen = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--fixed-dt") {
      options.fixedDt = true;
    } else if (flag == "--demo") {
      options.demo = true;
    } else if (flag == "--size") {
      if (!value(v)) return false;
      if (!parseSize(v, options.width, options.height)) {
        error = "--size wants WIDTHxHEIGHT in points, e.g. 720x1280, not '" + std::string(v) + "'";
        return false;
      }
    } else if (flag == "--frames" || flag == "--shot-every" || flag == "--monkey") {
      if (!value(v)) return false;
      int64_t n = 0;
      if (!parseNumber(v, n) || n < 1 || n > MAX_FRAME_COUNT) {
        error = std::string(flag) + " wants a whole number from 1 to " + std::to_string(MAX_FRAME_COUNT) + ", not '" +
                std::string(v) + "'";
        return false;
      }
      // The check above keeps n at or below 1'000'000'000, which fits an int, so the narrowing for
      // shotEvery loses nothing.
      if (flag == "--frames") options.frames = n;
      else if (flag == "--monkey") options.monkeyGestures = n;
      else options.shotEvery = static_cast<int>(n);
    } else if (flag == "--texture-budget") {
      if (!value(v)) return false;
      int64_t mebibytes = 0;
      if (!parseNumber(v, mebibytes) || mebibytes < 1 || mebibytes > MAX_TEXTURE_BUDGET_MIB) {
        error = "--texture-budget wants a whole number of MiB from 1 to " + std::to_string(MAX_TEXTURE_BUDGET_MIB) +
                ", not '" + std::string(v) + "'";
        return false;
      }
      // MiB to bytes: 64 becomes 67108864. The cast comes before the shift, and the largest
      // budget, 2^20 MiB, gives 2^40 bytes, well within 64 bits.
      options.textureBudgetBytes = static_cast<uint64_t>(mebibytes) << 20;
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      uint32_t seed = 0;
      if (!parseNumber(v, seed)) {
        error = "--seed wants a whole number from 0 to 4294967295, not '" + std::string(v) + "'";
        return false;
      }
      // Zero is a seed like any other; having no value, not being 0, is what means unset.
      options.seed = seed;
    } else if (flag == "--script" || flag == "--record" || flag == "--shots" || flag == "--assets" ||
               flag == "--data" || flag == "--device" || flag == "--model" || flag == "--stats") {
      if (!value(v)) return false;
      // A flag added to the condition above needs its own arm here too: whatever matches no arm
      // lands in dataDir, which is how --data itself gets there.
      std::string& target = flag == "--script"   ? options.scriptFile
                            : flag == "--record" ? options.recordFile
                            : flag == "--shots"  ? options.shotsDir
                            : flag == "--assets" ? options.assetDir
                            : flag == "--device" ? options.deviceType
                            : flag == "--model"  ? options.deviceModel
                            : flag == "--stats"  ? options.statsFile
                                                 : options.dataDir;
      target = std::string(v);
    } else {
      error = "unknown option '" + std::string(flag) + "' (see --help)";
      return false;
    }
  }
  // Checked once all arguments are read, so --shots may come before or after --shot-every.
  if (options.shotEvery > 0 && options.shotsDir.empty()) {
    error = "--shot-every needs --shots DIR";
    return false;
  }
  return true;
}

// A variable set to an empty string counts as unset. One named display is enough to keep the
// window. The answer is also false when headless was already asked for, so true means that this
// call made the switch.
bool fallBackToHeadless(HostOptions& options, const char* display, const char* waylandDisplay) {
  const bool none = (!display || !*display) && (!waylandDisplay || !*waylandDisplay);
  if (!none || options.headless) return false;
  options.headless = true;
  return true;
}

// A string literal, so the pointer stays valid for the whole run and is not to be freed. The
// defaults quoted in it (576x768, Desktop, Linux desktop) are typed by hand and have to follow
// those in HostOptions.
const char* hostUsage() {
  return "Usage: velmora [options]\n"
         "\n"
         "Window:\n"
         "  --size WxH         window size in points (default 576x768); e.g. 720x1280 plays as a phone\n"
         "  --fullscreen       fill the screen\n"
         "\n"
         "Runs without a display (chosen by itself when DISPLAY and WAYLAND_DISPLAY are unset):\n"
         "  --headless         offscreen video, no sound (SDL_AUDIODRIVER=disk writes it to a file),\n"
         "                     fixed frame time\n"
         "  --frames N         stop after N frames (headless default: the end of the script, else 60)\n"
         "  --fixed-dt         advance every frame by exactly the frame interval\n"
         "  --script FILE      replay an input script (format: docs/input-scripts.md)\n"
         "  --record FILE      write this run's input as a script\n"
         "  --shots DIR        save PNG screenshots here: the script's shot lines and one at exit\n"
         "  --shot-every K     also one every K frames (needs --shots)\n"
         "  --seed N           seed every random draw of the game (default: from the clock; the seed\n"
         "                     used is logged, and a recording keeps it, so a replay draws alike)\n"
         "  --stats FILE       write one CSV line of frame statistics per frame\n"
         "  --texture-budget MIB  an error line when the live textures first outgrow MIB mebibytes\n"
         "  --monkey N         a random player makes N gestures (taps, drags, several fingers, keys,\n"
         "                     trips to the background, random answers), then taps its way back to\n"
         "                     the title (exit code 3 when it cannot); --seed replays it\n"
         "\n"
         "Files:\n"
         "  --assets DIR       asset root (default: the generated asset pack of the build)\n"
         "  --data DIR         folder the game writes to, temporary files included\n"
         "                     (default: ~/.local/share/velmora)\n"
         "\n"
         "Device (what the game is told about the machine it runs on):\n"
         "  --device TYPE      device class (default Desktop); e.g. iPhone, iPhone5 or\n"
         "                     \"Android 12\" (low-performance: rooms open through the loading scene)\n"
         "  --model TEXT       device model (default \"Linux desktop\"); e.g. \"Kindle Fire\"\n"
         "\n"
         "  --demo             run the host's test scene instead of the game: a marker that\n"
         "                     follows the mouse or finger, a click sound and music\n"
         "  -h, --help         this text\n"
         "\n"
         "Keys: Escape, Backspace = back; F1, Menu = menu; F3 = frame statistics. The mouse is one finger.\n";
}

}  // namespace platform
