// SalonDuty: a salon room's count towards its daily duty. While the room is
// today's salon duty and was entered for it, each counted tap advances the
// count; the tap reaching the target reports the duty won. Held by value in
// the room's scene; engine thread only.
#pragma once

namespace engine {
class Node;
}  // namespace engine

class SalonDuty {
 public:
  // Where the room's result dialog goes.
  static constexpr int REPORT_Z_ORDER = 200;

  // `dutyNumber`: the room's duty (5 spa, 6 make-up, 7 dress-up, 8 show);
  // `tapsToReport`: the count that completes it.
  SalonDuty(int dutyNumber, int tapsToReport);

  // Today's salon duty is this room's and the room was entered for it.
  bool isActive() const;
  // Counts one tap while active; the tap reaching the target reports the
  // duty won in `scene` and ends the duty (true only then).
  bool countTap(engine::Node* scene);
  // Reports the duty now, with the result dialog at `z` in `scene`, and ends it.
  void report(engine::Node* scene, int z, bool won);
  int taps() const { return taps_; }

 private:
  int dutyNumber_;
  int tapsToReport_;
  int taps_ = 0;
};
