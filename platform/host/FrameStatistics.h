// The figures people tuning the game read per frame: the frame's work time,
// draw calls, nodes visited, live textures and their bytes. Written one CSV
// line a frame by headless runs (--stats FILE) and shown by a window's F3
// panel, both from the same figures. Engine thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/text/TextLabel.h"

namespace engine {
struct RenderStats;
}  // namespace engine

namespace platform {

struct FrameFigures {
  uint64_t frame = 0;
  double workMilliseconds = 0;  // input, ticking and drawing, without the wait for the next frame
  uint32_t drawCalls = 0;
  uint32_t nodesVisited = 0;
  uint32_t liveTextures = 0;
  uint64_t liveTextureBytes = 0;
};

FrameFigures frameFigures(uint64_t frame, double workMilliseconds, const engine::RenderStats& stats);

// One line per frame under a header naming the columns.
class FrameStatsFile {
 public:
  static constexpr const char* HEADER = "frame,work_ms,draw_calls,nodes_visited,live_textures,live_texture_bytes";

  FrameStatsFile() = default;
  ~FrameStatsFile();
  FrameStatsFile(const FrameStatsFile&) = delete;
  FrameStatsFile& operator=(const FrameStatsFile&) = delete;

  // False (logged) when the file cannot be written.
  bool open(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }
  void write(const FrameFigures& figures);
  void close();

 private:
  std::FILE* file_ = nullptr;
};

// The F3 panel: the figures in the top-left corner over every scene,
// refreshed a few times a second so that they can be read.
class FrameStatsPanel {
 public:
  static constexpr int REFRESH_FRAMES = 15;

  ~FrameStatsPanel();
  // Shows or hides the panel (through the director's overlay).
  void toggle();
  bool isShown() const { return label_.get() != nullptr; }
  void update(const FrameFigures& figures);
  // Drops the panel's label (before the GL context goes).
  void hide();

 private:
  engine::RefPtr<engine::TextLabel> label_;
};

}  // namespace platform
