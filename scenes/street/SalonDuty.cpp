/*
 * Counts a room's taps towards its salon duty: each tap counts only while the entry flag is set
 * and today's drawn duty is this room's.
 */
#include "scenes/street/SalonDuty.h"

#include "scenes/common/GameState.h"
#include "scenes/street/DailyBonus.h"

SalonDuty::SalonDuty(int dutyNumber, int tapsToReport) : dutyNumber_(dutyNumber), tapsToReport_(tapsToReport) {}

bool SalonDuty::isActive() const { return g_flagDutySalonBool && DailyBonus::salonDuty() == dutyNumber_; }

bool SalonDuty::countTap(engine::Node* scene) {
  if (!isActive()) return false;
  if (++taps_ < tapsToReport_) return false;
  report(scene, REPORT_Z_ORDER, true);
  return true;
}

void SalonDuty::report(engine::Node* scene, int z, bool won) {
  DailyBonus::showItIfNeed(scene, z, won, dutyNumber_);
  // Cleared even when a new date kept the result from being recorded, so later taps no longer
  // count.
  g_flagDutySalonBool = false;
}
