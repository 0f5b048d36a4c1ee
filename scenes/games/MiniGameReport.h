// MiniGameReport: the one report of a finished mini-game to the daily
// duties. Each game owns one; engine thread only.
#pragma once

namespace engine {
class Node;
}  // namespace engine

// The result of one game for the daily duties. A game ends once: whatever
// happens after the report (a creature sinking back, a thing caught after
// the loss) reports nothing more.
class MiniGameReport {
 public:
  explicit MiniGameReport(int duty) : duty_(duty) {}
  // The first call shows the duty's result dialog on `game` at `zOrder`
  // (when the daily duties show one) and records it; false for any later call.
  bool report(engine::Node* game, int zOrder, bool won);
  bool isDone() const { return done_; }
  // The player is leaving: the scene still runs through its fade-out, but
  // nothing it does from now on is reported.
  void withdraw() { done_ = true; }

 private:
  int duty_;
  bool done_ = false;
};
