// The one log sink: tagged lines to stderr, with a capture hook for tests.
// Thread-safe; formatting uses a stack buffer, so logging does not allocate
// unless a hook is installed.
#pragma once

#include <cstdarg>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogHook = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;

// Writes one line "[level] tag: message". Lines below the minimum level are dropped.
void logMessage(LogLevel level, const char* tag, const char* message);
void logFormat(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The same with the arguments already gathered.
void logFormatList(LogLevel level, const char* tag, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// One function per level. With only a message it is written as it stands (a
// '%' is just a character). With arguments the message is a printf format,
// which the compiler checks against them; that form is a template only so
// that the message-only form wins the overload when there are none.
#define ENGINE_LOG_FN(name, level)                                                                \
  inline void name(const char* tag, const char* message) { logMessage(level, tag, message); }      \
  template <class = void>                                                                        \
  __attribute__((format(printf, 2, 3))) void name(const char* tag, const char* format, ...) {    \
    va_list args;                                                                                \
    va_start(args, format);                                                                      \
    logFormatList(level, tag, format, args);                                                     \
    va_end(args);                                                                                \
  }
ENGINE_LOG_FN(logDebug, LogLevel::Debug)
ENGINE_LOG_FN(logInfo, LogLevel::Info)
ENGINE_LOG_FN(logWarning, LogLevel::Warning)
ENGINE_LOG_FN(logError, LogLevel::Error)
#undef ENGINE_LOG_FN

// Every line is also handed to the hook (tests capture lines with it).
// Pass an empty function to remove it.
void setLogHook(LogHook hook);
// Lines below this level are neither written nor hooked. Default: Debug.
void setLogLevel(LogLevel minimum);
// Silences stderr output (the hook still sees every line). Default: off.
void setLogQuiet(bool quiet);

}  // namespace engine
