// The one source of time: monotonic milliseconds for durations (double
// clicks, throttles, session timers) and the local date and time for daily
// duties and time stamps. Real by default; tests install a FakeClock.
// Engine thread only.
#pragma once

#include <cstdint>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary fixed point; never goes backwards and
  // includes time the device spent asleep.
  virtual int64_t milliseconds() const = 0;
  virtual LocalDateTime localDateTime() const = 0;
};

// The system's boot-time clock and local time zone.
class SystemClock final : public Clock {
 public:
  int64_t milliseconds() const override;
  LocalDateTime localDateTime() const override;
};

// A clock that moves only when told: advancing it moves the milliseconds and
// the date together, so a test can step over midnight.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(LocalDateTime start = {2026, 1, 1, 12, 0, 0});
  int64_t milliseconds() const override { return milliseconds_; }
  LocalDateTime localDateTime() const override;

  // Negative steps are ignored: the milliseconds never go backwards.
  void advance(int64_t milliseconds);
  // Jumps the date and time; the milliseconds are left alone, as a real
  // wall-clock change leaves the steady clock alone.
  void setLocalDateTime(const LocalDateTime& dateTime);

 private:
  int64_t milliseconds_ = 0;
  int64_t wallMilliseconds_ = 0;  // the local date and time, counted as if UTC
};

// The clock the engine reads; null restores the system clock. The caller
// keeps ownership of an installed clock and uninstalls it before freeing it.
Clock& clock();
void setClock(Clock* clock);

}  // namespace engine
