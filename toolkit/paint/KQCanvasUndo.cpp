// KQCanvas: the undo history (a snapshot of the main surface at every stroke
// start, at most `limit` of them) and the reduction of a stroke to the key
// points that its smoothed redraw passes through.
#include "engine/base/Log.h"
#include "toolkit/KQUtils.h"
#include "toolkit/paint/KQCanvas.h"
#include "toolkit/paint/KQStrokeDirection.h"

namespace {
constexpr const char* TAG = "KQUtils";
}  // namespace

void KQCanvas::enableUndo(bool enable, unsigned limit, KQUndoHistory* shared) {
  if (!enable) {
    history_ = nullptr;
    return;
  }
  if (shared) history_ = shared;  // retained before the old list is let go
  else if (history_) history_->snapshots.clear();
  else history_ = KQUndoHistory::create();
  undoLimit_ = limit;
}

void KQCanvas::pushUndo() {
  if (!history_ || undoLimit_ == 0) return;
  auto& snapshots = history_->snapshots;
  bool dropped = false;
  // A shared history may hold more than this canvas's limit.
  while (!snapshots.empty() && snapshots.size() >= undoLimit_) {
    snapshots.erase(snapshots.begin());
    dropped = true;
  }
  engine::Image* snapshot = main_ ? main_->newImage(false) : nullptr;
  if (!snapshot) {
    engine::logDebug(TAG, "%s: %s", "pushUndo", "get render image failed.");
    return;
  }
  snapshots.emplace_back(snapshot);
  const int count = static_cast<int>(snapshots.size());
  engine::logDebug(TAG, "%s: %s %d", "pushUndo", dropped ? "pop first:" : "push undo:", count);
  doEventUndoChanged(dropped ? UNDO_ADDED_OLDEST_DROPPED : UNDO_ADDED);
}

bool KQCanvas::undo() {
  if (!isUndoAble()) return false;
  auto& snapshots = history_->snapshots;
  engine::logDebug(TAG, "%s: %s %d", "undo", "undo:", static_cast<int>(snapshots.size()));
  const engine::Image& snapshot = *snapshots.back();
  // A shared history may hold a snapshot of a surface of another size.
  if (main_ && snapshot.getWidth() == main_->getPixelsWide() && snapshot.getHeight() == main_->getPixelsHigh()) {
    main_->restoreImage(snapshot);
  } else {
    engine::logDebug(TAG, "%s: %s", "undo", "snapshot size differs from the surface, not restored");
  }
  snapshots.pop_back();
  doEventUndoChanged(UNDO_UNDONE);
  return true;
}

void KQCanvas::clearUndo(bool notify) {
  if (!history_) return;
  history_->snapshots.clear();
  if (notify) doEventUndoChanged(UNDO_CLEARED);
}

void KQCanvas::releaseUndoTextures() {
  clearUndo(false);
  history_ = nullptr;
}

void KQCanvas::doEventUndoChanged(int event) { onUndoChanged_(this, event); }

void KQCanvas::computeBezierCurveKeyPoint(const std::vector<engine::Vec2>& source, std::vector<engine::Vec2>& keyPoints) {
  keyPoints.clear();
  const size_t n = source.size();
  if (n < 3) {
    keyPoints = source;
    return;
  }
  keyPoints.push_back(source[0]);
  engine::Vec2 anchor = source[0];
  float pathLength = 0;
  float reference = -1;  // none
  size_t referenceIndex = 0;
  for (size_t i = 1; i < n; ++i) {
    if (i == n - 1) {
      keyPoints.push_back(source[n - 1]);
      break;
    }
    pathLength += source[i].distance(source[i - 1]);
    const float direction = strokeDirectionDegrees(anchor, source[i]);
    if (reference < 0) {
      reference = direction;
      referenceIndex = i;
      continue;
    }
    if (KQUtils::subDegree(direction, reference) <= 5 || pathLength <= 10) continue;
    engine::Vec2 key = source[i];
    if (referenceIndex + 2 <= i) {
      // The sharpest corner since the reference direction was taken.
      float sharpest = 999;
      for (size_t m = referenceIndex + 1; m < i; ++m) {
        const float corner = KQUtils::subDegree(strokeDirectionDegrees(source[m], source[m - 1]),
                                                strokeDirectionDegrees(source[m], source[m + 1]));
        if (corner < sharpest) {
          sharpest = corner;
          key = source[m];
        }
      }
    }
    keyPoints.push_back(key);
    anchor = source[i];
    pathLength = 0;
    reference = -1;
  }
}
