// KQUtils: the game's requests to the platform's companion part, each a
// numbered action with its argument text, and the design-to-device
// conversions the more-games button needs.
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/BridgeActions.h"
#include "engine/scene/Director.h"
#include "toolkit/KQUtils.h"

namespace {

// The tag of a message without an answer that anyone waits for.
constexpr int kNoAnswerTag = -1;

// Booleans travel as the characters 1 and 0, because each request carries a single argument
// string.
const char* flag(bool on) { return on ? "1" : "0"; }

// The rating requests share one argument: title (empty when null), message, link, flag.
std::string ratingArgument(const char* title, const std::string& message, const std::string& link, bool on) {
  // A null title leaves its field empty but keeps the comma, so the later fields stay in place:
  // null, "Rate us", "id1" and true give ",Rate us,id1,1". The parts are joined as they are,
  // without escaping.
  return std::string(title ? title : "") + "," + message + "," + link + "," + flag(on);
}

// Fetched again on each call, so a conversion uses the geometry of that moment; nothing is cached
// here.
const engine::ViewGeometry& view() { return engine::Director::shared().getViewGeometry(); }

// Viewport offset, added once more for alignment 2 and taken away for 1.
float alignedOrigin(float origin, int alignment) {
  // With an offset of 40, alignment 2 yields 80, alignment 1 yields 0, and any other value yields
  // the plain 40.
  if (alignment == 2) return origin * 2;
  if (alignment == 1) return 0;
  return origin;
}

}  // namespace

void KQUtils::openURL(const std::string& link) { callaction_void(engine::bridge::OPEN_URL, link); }

void KQUtils::sendEmail(const std::string& address, const std::string& subject, const std::string& body,
                        const std::string& attachment) {
  callaction_void(engine::bridge::SEND_EMAIL, address + "|" + subject + "|" + body + "|" + attachment);
}

void KQUtils::showMessageYesNo(const std::string& message, int tag, const KQBridgeHandler& receiver) {
  // The tag and the receiver go along with the request, unlike in showMessage, which passes
  // kNoAnswerTag and an empty handler.
  callaction_void_callback(engine::bridge::SHOW_MESSAGE_YES_NO, tag, message, receiver);
}

void KQUtils::showMessage(const std::string& message) {
  callaction_void_callback(engine::bridge::SHOW_MESSAGE, kNoAnswerTag, message, KQBridgeHandler());
}

void KQUtils::facebookUploadPhoto(const std::string& file, const std::string& text, const std::string& serviceId) {
  // The order in the argument differs from the parameter list: the service id comes first, then
  // the file, then the text.
  callaction_void(engine::bridge::FACEBOOK_UPLOAD_PHOTO, serviceId + "|" + file + "|" + text);
}

void KQUtils::showMoreGameButton(float x, float y, float width, float height, const std::string& serviceId,
                                 const std::string& link, int alignment, char flagCharacter) {
  // Negative positions mean the companion part's default place and pass through.
  const int runtimeX = x >= 0 ? design2RuntimeX(x, alignment) : static_cast<int>(x);
  // A position of -1 is sent as -1, without offset or scale; from 0 upwards the value is converted
  // like any design coordinate.
  const int runtimeY = y >= 0 ? design2RuntimeY(y, alignment) : static_cast<int>(y);
  char head[80];
  // Four 32-bit ints take at most 11 characters each, which with four commas, the flag character
  // and the terminator makes 50 bytes, so 80 cannot truncate. The two strings have no fixed length
  // and are appended outside the buffer.
  std::snprintf(head, sizeof(head), "%d,%d,%d,%d,%c", runtimeX, runtimeY, design2RuntimeW(width),
                design2RuntimeH(height), flagCharacter);
  callaction_void(engine::bridge::SHOW_MORE_GAME_BUTTON, std::string(head) + "," + serviceId + "," + link);
}

void KQUtils::hideMoreGameButton() { callaction_void(engine::bridge::HIDE_MORE_GAME_BUTTON, ""); }

void KQUtils::updateMoreGameData(const std::string& folder, bool enabled, const std::string& identifier) {
  // A call before start() is treated as a programming error: it is logged, the Director is told to
  // end, and no request goes out.
  if (!isStarted()) {
    engine::logDebug("KQUtils", "%s: %s", "updateMoreGameData", "call KQUtils::start() first");
    engine::Director::shared().end();
    return;
  }
  callaction_void(engine::bridge::UPDATE_MORE_GAME_DATA, folder + "," + flag(enabled) + "," + identifier);
}

void KQUtils::checkRatingOnStartup(const char* title, const std::string& message, const std::string& link,
                                   bool on) {
  callaction_void(engine::bridge::CHECK_RATING_ON_STARTUP, ratingArgument(title, message, link, on));
}

void KQUtils::promptForRating(const char* title, const std::string& message, const std::string& link, bool on) {
  callaction_void(engine::bridge::PROMPT_FOR_RATING, ratingArgument(title, message, link, on));
}

void KQUtils::showMoreGameDialog(const std::string& identifier, const std::string& link) {
  callaction_void(engine::bridge::SHOW_MORE_GAME_DIALOG, identifier + "," + link);
}

void KQUtils::showARCamera(int tag, const std::string& text, bool f1, bool f2, bool f3, bool f4,
                           const KQBridgeHandler& receiver, bool f5, const std::string& finalText) {
  std::string argument = text;
  // The fifth flag stands after the receiver in the parameter list but joins the other four here.
  // Text "a", flags on, off, off, on, on and final text "b" give "a|1|0|0|1|1|b".
  for (bool on : {f1, f2, f3, f4, f5}) argument += std::string("|") + flag(on);
  argument += "|" + finalText;
  callaction_void_callback(engine::bridge::SHOW_AR_CAMERA, tag, argument, receiver);
}

void KQUtils::umengEvent(const std::string& name, const std::vector<std::string>& values) {
  std::string argument = name;
  // Values follow the name in their given order: "level" with "3" and "win" becomes "level,3,win".
  // An empty list sends the name alone.
  for (const std::string& value : values) argument += "," + value;
  callaction_void(engine::bridge::ANALYTICS_EVENT, argument);
}

int KQUtils::design2RuntimeX(float x, int alignment) {
  const engine::ViewGeometry& v = view();
  // The offset is added after scaling, so it counts in device pixels. With an offset of 40 and a
  // scale of 2, x = 10 gives 60 for alignment 0, 100 for 2 and 20 for 1. The cast drops the
  // fraction.
  return static_cast<int>(alignedOrigin(v.viewport.origin.x, alignment) + v.scaleX * x);
}

int KQUtils::design2RuntimeY(float y, int alignment) {
  const engine::ViewGeometry& v = view();
  return static_cast<int>(alignedOrigin(v.viewport.origin.y, alignment) + v.scaleY * y);
}

// Sizes are only scaled; the viewport offset and the alignment matter to positions alone.
int KQUtils::design2RuntimeW(float w) { return static_cast<int>(view().scaleX * w); }
int KQUtils::design2RuntimeH(float h) { return static_cast<int>(view().scaleY * h); }
// Divides by the scale, which must not be 0, and keeps the fraction. A round trip can lose a
// little: at scale 1.5 a width of 10.5 becomes 15 device pixels, and 15 converts back to 10.
float KQUtils::runtime2DesignW(float w) { return w / view().scaleX; }
float KQUtils::runtime2DesignH(float h) { return h / view().scaleY; }
