// Callgrind's client requests, for benchmarks whose instructions are counted
// under `valgrind --tool=callgrind --instr-atstart=no` (scripts/bench-instructions.sh):
// a window instruments only the code it encloses and writes it out as one
// labelled dump. Outside valgrind, or built where valgrind's headers are not
// installed, the requests do nothing.
#pragma once

#include <string>
#include <utility>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VELMORA_CALLGRIND_REQUESTS 1
#endif

namespace bench {

// True when the executable runs under valgrind (any of its tools).
inline bool underValgrind() {
#ifdef VELMORA_CALLGRIND_REQUESTS
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

// Instruments the code from its construction to its destruction and dumps
// what it counted, each thread in a file of its own (with
// --separate-threads=yes), the dump's description ending with `label`.
class CallgrindWindow {
 public:
  explicit CallgrindWindow(std::string label) : label_(std::move(label)) {
#ifdef VELMORA_CALLGRIND_REQUESTS
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
#endif
  }
  ~CallgrindWindow() {
#ifdef VELMORA_CALLGRIND_REQUESTS
    CALLGRIND_DUMP_STATS_AT(label_.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
  }
  CallgrindWindow(const CallgrindWindow&) = delete;
  CallgrindWindow& operator=(const CallgrindWindow&) = delete;

 private:
  [[maybe_unused]] std::string label_;
};

}  // namespace bench
