#include "engine/platform/Clock.h"

#include <time.h>

#include <ctime>

namespace engine {

namespace {

LocalDateTime fromBrokenDown(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

Clock* g_installedClock = nullptr;

}  // namespace

int64_t SystemClock::milliseconds() const {
  // The boot-time clock never goes backwards and, unlike the plain monotonic
  // clock, keeps counting while a phone sleeps, so time spent in the
  // background is measured in full.
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

LocalDateTime SystemClock::localDateTime() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return fromBrokenDown(tm);
}

FakeClock::FakeClock(LocalDateTime start) { setLocalDateTime(start); }

LocalDateTime FakeClock::localDateTime() const {
  const std::time_t seconds = static_cast<std::time_t>(wallMilliseconds_ / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  return fromBrokenDown(tm);
}

void FakeClock::advance(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  milliseconds_ += milliseconds;
  wallMilliseconds_ += milliseconds;
}

void FakeClock::setLocalDateTime(const LocalDateTime& dateTime) {
  std::tm tm{};
  tm.tm_year = dateTime.year - 1900;
  tm.tm_mon = dateTime.month - 1;
  tm.tm_mday = dateTime.day;
  tm.tm_hour = dateTime.hour;
  tm.tm_min = dateTime.minute;
  tm.tm_sec = dateTime.second;
  // UTC arithmetic keeps the fake date free of the machine's time zone and
  // daylight-saving rules; out-of-range fields roll over (day 32 -> next month).
  wallMilliseconds_ = static_cast<int64_t>(timegm(&tm)) * 1000;
}

Clock& clock() {
  static SystemClock systemClock;
  return g_installedClock ? *g_installedClock : systemClock;
}

void setClock(Clock* clock) { g_installedClock = clock; }

}  // namespace engine
