// KQUtils: the device class, asked once from the platform's companion part.
#include <string>

#include "engine/platform/BridgeActions.h"
#include "toolkit/KQUtils.h"

int KQUtils::s_isIPhone5 = -2;
int KQUtils::s_isLowPerformanceDevice = -2;

namespace {
// Must equal the starting value of both fields above, or the first query would skip the platform
// and answer false.
constexpr int kNotAsked = -2;
// A separate flag, so that an empty answer also counts as asked and is not requested again.
bool s_deviceTypeAsked = false;
std::string s_deviceType;
}  // namespace

std::string KQUtils::getDeviceType() {
  if (!s_deviceTypeAsked) {
    s_deviceType = callaction_retstr(engine::bridge::DEVICE_TYPE, "");
    s_deviceTypeAsked = true;
  }
  return s_deviceType;
}

bool KQUtils::isIPhone5() {
  if (s_isIPhone5 == kNotAsked) s_isIPhone5 = getDeviceType() == "iPhone5" ? 1 : 0;
  return s_isIPhone5 == 1;
}

bool KQUtils::isSmallScreen() { return startWith(getDeviceType(), "iPhone"); }

bool KQUtils::isLowPerformanceDevice() {
  if (s_isLowPerformanceDevice == kNotAsked) {
    const std::string type = getDeviceType();
    // "iPhone" must match exactly, so "iPhone5" gives 0, while any type beginning with "Android"
    // gives 1.
    s_isLowPerformanceDevice = (type == "iPhone" || startWith(type, "Android")) ? 1 : 0;
  }
  return s_isLowPerformanceDevice == 1;
}

// Clears the string together with both results derived from it.
void KQUtils::resetDeviceCache() {
  s_deviceTypeAsked = false;
  s_deviceType.clear();
  s_isIPhone5 = kNotAsked;
  s_isLowPerformanceDevice = kNotAsked;
}
