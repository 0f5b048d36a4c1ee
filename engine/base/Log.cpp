/*
 * Filters, formats and writes log lines, then passes them to the hook. The format functions fill a
 * stack buffer and end in logMessage, where one mutex keeps lines whole and guards the hook. The
 * level and the quiet flag are atomics, so they are read and changed without that mutex.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex g_logMutex;
LogHook g_hook;
std::atomic<LogLevel> g_minimum{LogLevel::Debug};
std::atomic<bool> g_quiet{false};

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

}  // namespace

void logMessage(LogLevel level, const char* tag, const char* message) {
  if (level < g_minimum.load(std::memory_order_relaxed)) return;
  std::lock_guard<std::mutex> lock(g_logMutex);
  if (!g_quiet.load(std::memory_order_relaxed)) {
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), tag ? tag : "", message ? message : "");
  }
  // Runs with the mutex held, so a hook must not log or call setLogHook: the mutex is not
  // recursive.
  if (g_hook) g_hook(level, tag ? tag : "", message ? message : "");
}

void logFormatList(LogLevel level, const char* tag, const char* format, va_list args) {
  // Checked before formatting, so a dropped line costs no formatting work.
  if (level < g_minimum.load(std::memory_order_relaxed)) return;
  char buffer[2048];
  // Cuts text beyond 2047 characters, keeping room for the terminator.
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  logMessage(level, tag, buffer);
}

void logFormat(LogLevel level, const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  logFormatList(level, tag, format, args);
  va_end(args);
}

void setLogHook(LogHook hook) {
  std::lock_guard<std::mutex> lock(g_logMutex);
  g_hook = std::move(hook);
}

void setLogLevel(LogLevel minimum) { g_minimum.store(minimum); }
void setLogQuiet(bool quiet) { g_quiet.store(quiet); }

}  // namespace engine
