/*
 * Holds the state the fuzz targets share across inputs, each piece set up on first use and kept
 * for the life of the process. startInput() sets up logging, the video driver and the scratch
 * folder once, and drains the autorelease pool on every call.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "platform/gl/SdlGLContext.h"

namespace fuzz {

namespace {

struct Scratch {
  std::filesystem::path path;
  Scratch() {
    // The process id keeps fuzzers running side by side out of each other's files.
    path = std::filesystem::temp_directory_path() / ("velmora-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    engine::FileUtils::shared().setSearchPaths({path.string()});
    engine::FileUtils::shared().setWritablePath(path.string());
  }
  ~Scratch() {
    // The error-code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

Scratch& scratch() {
  static Scratch folder;
  return folder;
}

}  // namespace

void startInput() {
  static const bool once = [] {
    engine::setLogLevel(engine::LogLevel::Error);
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    scratch();
    return true;
  }();
  (void)once;
  engine::AutoreleasePool::shared().drain();
}

std::string writeInput(const uint8_t* data, size_t size, const std::string& name) {
  const std::filesystem::path file = scratch().path / name;
  // The temporary stream closes at the end of the statement, so the file is flushed before its
  // path is returned.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
  return file.string();
}

bool withGL() {
  static std::unique_ptr<platform::SdlGLContext> context;
  // Declared after the context so that it is destroyed first.
  static std::unique_ptr<engine::Renderer> renderer;
  // Tried once: a failure is remembered and later calls return false.
  static const bool ready = [] {
    platform::SdlGLContext::Options options;
    options.title = "fuzz";
    options.visible = false;
    context = platform::SdlGLContext::create(options);
    if (!context) return false;
    renderer = std::make_unique<engine::Renderer>();
    engine::Director::shared().setRenderer(renderer.get());
    engine::Director::shared().setFrameSize({768, 1024});
    return true;
  }();
  return ready && context->makeCurrent();
}

}  // namespace fuzz
