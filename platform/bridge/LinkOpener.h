// Opening links with the desktop's opener: only http, https and mailto links,
// handed over as one argument (never through a shell).
#pragma once

#include <functional>
#include <string>

namespace platform {

// True for http://, https:// and mailto: links without control characters.
bool isOpenableLink(const std::string& link);

// "mailto:" + address + "?subject=...&body=..." with every field percent-encoded.
std::string composeMailtoLink(const std::string& address, const std::string& subject, const std::string& body);

// Percent-encodes everything but unreserved characters (RFC 3986).
std::string percentEncode(const std::string& text);

// Runs `opener link` without a shell; false when it cannot be started.
bool spawnOpener(const std::string& opener, const std::string& link);

}  // namespace platform
