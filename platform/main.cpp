// The velmora executable: reads the command line, creates the application
// (the game's shell, or the host's demo scene with --demo) and hands both to
// the desktop host. See --help.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/WayHome.h"
#include "engine/base/Log.h"
#include "platform/demo/DemoApplication.h"
#include "platform/host/Host.h"
#include "platform/host/HostOptions.h"
#include "platform/host/MemoryPolicy.h"

namespace {
constexpr int EXIT_USAGE = 2;  // a malformed command line
}  // namespace

int main(int argc, char** argv) {
  // Rooms come and go with tens of MiB of pictures and sounds each: give
  // their memory back when they go, so a long session stays in flat memory.
  platform::mapLargeBlocks();
  platform::HostOptions options;
  options.assetDir = VELMORA_ASSET_DIR;
  std::string error;
  if (!platform::parseHostOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return EXIT_USAGE;
  }
  if (options.help) {
    std::fputs(platform::hostUsage(), stdout);
    return platform::Host::EXIT_OK;
  }
  if (platform::fallBackToHeadless(options, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {
    engine::logInfo("host", "no display found: running headless");
  }
  std::unique_ptr<engine::Application> app;
  if (options.demo) app = std::make_unique<platform::DemoApplication>();
  else app = std::make_unique<GameApplication>();
  platform::Host host(options);
  // After its gestures the random player taps its way back to the title.
  if (!options.demo) host.setMonkeyHoming({&titleShowing, &nextTapHome});
  return host.run(*app);
}
