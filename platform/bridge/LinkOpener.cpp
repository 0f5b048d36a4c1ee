/*
 * Checks links, builds mailto links and starts the desktop's opener as a separate process. Callers
 * are to run isOpenableLink() first, as spawnOpener() passes on whatever it is given.
 */
#include "platform/bridge/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/base/Log.h"

extern char** environ;

namespace platform {

namespace {
// Only the text is lowered, so `prefix` must be written in lower case.
bool startsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}
}  // namespace

bool isOpenableLink(const std::string& link) {
  for (unsigned char c : link) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return startsWithNoCase(link, "https://") || startsWithNoCase(link, "http://") || startsWithNoCase(link, "mailto:");
}

std::string percentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Bytes are taken as unsigned so that those above 127 index `hex` correctly; UTF-8 text is
  // encoded byte by byte, as C3 A9 to "%C3%A9".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string composeMailtoLink(const std::string& address, const std::string& subject, const std::string& body) {
  std::string link = "mailto:" + percentEncode(address);
  // The first field present takes "?" and a later one "&", so a body without a subject still gives
  // "?body=".
  char separator = '?';
  if (!subject.empty()) {
    link += separator + std::string("subject=") + percentEncode(subject);
    separator = '&';
  }
  if (!body.empty()) link += separator + std::string("body=") + percentEncode(body);
  return link;
}

bool spawnOpener(const std::string& opener, const std::string& link) {
  // The opener runs on its own; openers that have finished are reaped here
  // without waiting, so none is left behind as a zombie.
  char* argv[] = {const_cast<char*>(opener.c_str()), const_cast<char*>(link.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
    engine::logWarning("DesktopBridge", "cannot start the link opener \"%s\"", opener.c_str());
    return false;
  }
  // An opener that is still running now is left for a later call to collect.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  return true;
}

}  // namespace platform
