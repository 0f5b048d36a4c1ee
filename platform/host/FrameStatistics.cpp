/*
 * Copies one frame's renderer counters and work time into a FrameFigures, then formats it as a CSV
 * line or as the text of an on-screen label. The file's write() and the panel's update() both do
 * nothing while closed or hidden, so a caller can hand the same figures to both without asking.
 * The panel shares its label with the director's overlay slot.
 */
#include "platform/host/FrameStatistics.h"

#include <cinttypes>

#include "engine/base/Log.h"
#include "engine/render/RenderStats.h"
#include "engine/scene/Director.h"
#include "engine/text/TextLabel.h"

namespace platform {
namespace {
constexpr const char* TAG = "host";
constexpr const char* PANEL_FONT = "Arial";
constexpr float PANEL_FONT_SIZE = 20;
constexpr float PANEL_MARGIN = 8;
constexpr double BYTES_PER_MIB = 1024.0 * 1024.0;
}  // namespace

FrameFigures frameFigures(uint64_t frame, double workMilliseconds, const engine::RenderStats& stats) {
  FrameFigures f;
  f.frame = frame;
  f.workMilliseconds = workMilliseconds;
  f.drawCalls = stats.drawCalls;
  f.nodesVisited = stats.nodesVisited;
  f.liveTextures = stats.liveTextures;
  f.liveTextureBytes = stats.liveTextureBytes;
  return f;
}

// ---- The CSV file -------------------------------------------------------------------------

FrameStatsFile::~FrameStatsFile() { close(); }

// Closes a file still open from an earlier call, then truncates the new one. After a failure file_
// is null and write() does nothing.
bool FrameStatsFile::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    engine::logError(TAG, "cannot write the frame statistics %s", path.c_str());
    return false;
  }
  std::fprintf(file_, "%s\n", HEADER);
  return true;
}

void FrameStatsFile::write(const FrameFigures& f) {
  if (!file_) return;
  std::fprintf(file_, "%" PRIu64 ",%.3f,%" PRIu32 ",%" PRIu32 ",%" PRIu32 ",%" PRIu64 "\n", f.frame,
               f.workMilliseconds, f.drawCalls, f.nodesVisited, f.liveTextures, f.liveTextureBytes);
}

void FrameStatsFile::close() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
}

// ---- The F3 panel -------------------------------------------------------------------------

FrameStatsPanel::~FrameStatsPanel() { hide(); }

void FrameStatsPanel::toggle() {
  if (isShown()) {
    hide();
    return;
  }
  // When no label can be made, label_ stays null and the next toggle tries again.
  engine::TextLabel* label = engine::TextLabel::create("", PANEL_FONT, PANEL_FONT_SIZE);
  if (!label) {
    engine::logWarning(TAG, "the statistics panel has no font");
    return;
  }
  engine::Director& director = engine::Director::shared();
  const engine::Vec2 origin = director.getVisibleOrigin();
  // Anchored by its top-left corner, with y running upwards: a visible height of 1024 from origin
  // 0 puts the top edge at 1016.
  label->setAnchorPoint({0, 1});
  label->setPosition(origin.x + PANEL_MARGIN, origin.y + director.getVisibleSize().height - PANEL_MARGIN);
  label->setColor({255, 255, 0});
  label_ = label;
  director.setOverlay(label);
}

void FrameStatsPanel::update(const FrameFigures& f) {
  // Only frames 0, 15, 30 and so on change the text, so a panel just shown can stay blank for up
  // to 14 frames.
  if (!label_ || f.frame % REFRESH_FRAMES != 0) return;
  char text[160];
  std::snprintf(text, sizeof text, "%.2f ms  %u draws\n%u nodes\n%u textures  %.1f MiB", f.workMilliseconds,
                f.drawCalls, f.nodesVisited, f.liveTextures, static_cast<double>(f.liveTextureBytes) / BYTES_PER_MIB);
  label_->setString(text);
}

void FrameStatsPanel::hide() {
  if (!label_) return;
  engine::Director& director = engine::Director::shared();
  // The overlay is cleared only if it is still this label; one set by someone else since then
  // stays.
  if (director.getOverlay() == label_.get()) director.setOverlay(nullptr);
  label_ = nullptr;
}

}  // namespace platform
