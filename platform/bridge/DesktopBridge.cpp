/*
 * Answers the engine's requests with dialogs, links, folders and settings. Each of the three
 * action methods first records the request, then switches on the action. Text requests are
 * answered by the return value, while callback requests and a confirmed quit put an answer in
 * answers_, which reaches the engine only when deliverAnswers() runs. Links and e-mails both pass
 * through openLink(), so its scheme check applies to them alike.
 */
#include "platform/bridge/DesktopBridge.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/BridgeActions.h"
#include "platform/bridge/ArCameraPhoto.h"
#include "platform/bridge/LinkOpener.h"

namespace platform {

namespace {

namespace bridge = engine::bridge;
constexpr const char* kLogTag = "DesktopBridge";

// The fields of a "|"-separated argument; trailing fields may be absent.
std::vector<std::string> splitFields(const std::string& text, char separator = '|') {
  // Empty fields are kept, so positions stay fixed: "a||b" gives "a", "" and "b". Empty text gives
  // one empty field, so the result has at least one entry.
  std::vector<std::string> fields;
  size_t begin = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, begin)) {
    fields.push_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
  fields.push_back(text.substr(begin));
  return fields;
}

// An absent field reads as empty, which lets callers ask for optional trailing fields without
// checking the count.
std::string field(const std::vector<std::string>& fields, size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

// A variable that is set but empty counts as unset.
std::string environmentOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

}  // namespace

DesktopBridge::DesktopBridge(DesktopBridgeSettings settings, Prompter& prompter)
    : settings_(std::move(settings)), prompter_(prompter) {
  // Only roots left empty are filled in, so a caller's own folder wins over the environment.
  // Without TMPDIR this gives "/tmp/velmora".
  if (settings_.temporaryRoot.empty()) settings_.temporaryRoot = environmentOr("TMPDIR", "/tmp") + "/velmora";
  if (settings_.picturesRoot.empty()) {
    settings_.picturesRoot = environmentOr("XDG_PICTURES_DIR", environmentOr("HOME", "/tmp") + "/Pictures");
  }
  // The handler keeps its own copy of the opener, read from settings_ because the parameter has
  // been moved from. With no opener it reports success, so openLink() does not warn about a link
  // that was skipped on purpose.
  linkHandler_ = [opener = settings_.linkOpener](const std::string& link) {
    if (!opener.empty()) return spawnOpener(opener, link);
    engine::logInfo(kLogTag, "no link opener: \"%s\" not opened", link.c_str());
    return true;
  };
}

bool DesktopBridge::actionVoid(int action, const std::string& text) {
  // Recorded before the switch, so unknown actions appear in requests() too.
  requests_.push_back({Request::Kind::Void, action, 0, text});
  switch (action) {
    case bridge::OPEN_URL:
      openLink(text);
      break;
    case bridge::SEND_EMAIL:
      composeEmail(text);
      break;
    // The second field is the picture's path; nothing is uploaded.
    case bridge::FACEBOOK_UPLOAD_PHOTO:
      engine::logInfo(kLogTag, "share: the picture stays at \"%s\"", field(splitFields(text), 1).c_str());
      break;
    case bridge::STARTUP_NOTICE:
      engine::logInfo(kLogTag, "start-up notice");
      break;
    case bridge::QUIT:
      // The quit question; "yes" comes back as the same action, which quits.
      if (!settings_.quitAllowed) engine::logInfo(kLogTag, "quit question: the game is not to quit now");
      else if (prompter_.askYesNo("", "Do you want to quit Velmora?")) queueAnswer(0, "Y", bridge::QUIT);
      break;
    case bridge::PICTURE_SAVED:
      engine::logInfo(kLogTag, "picture saved to the album: \"%s\"", text.c_str());
      break;
    case bridge::SHOW_MORE_GAME_BUTTON:
      engine::logInfo(kLogTag, "more-games button shown");
      break;
    case bridge::HIDE_MORE_GAME_BUTTON:
      engine::logInfo(kLogTag, "more-games button hidden");
      break;
    case bridge::UPDATE_MORE_GAME_DATA:
      engine::logInfo(kLogTag, "more-games data refreshed");
      break;
    case bridge::CHECK_RATING_ON_STARTUP:
      engine::logInfo(kLogTag, "rating check at start-up");
      break;
    case bridge::PROMPT_FOR_RATING:
      engine::logInfo(kLogTag, "rating prompt");
      break;
    case bridge::SHOW_MORE_GAME_DIALOG:
      engine::logInfo(kLogTag, "more-games dialog");
      break;
    case bridge::SAVED_NOTICE:
      prompter_.tell("The picture was saved to your photo album.");
      break;
    // Only the event name, the part before the first comma, is logged.
    case bridge::ANALYTICS_EVENT:
      engine::logInfo(kLogTag, "analytics event \"%s\"", field(splitFields(text, ','), 0).c_str());
      break;
    default:
      // False means the action is unknown. A link that could not be opened still returns true and
      // shows up only in the log.
      engine::logWarning(kLogTag, "unknown request %d ignored", action);
      return false;
  }
  return true;
}

// Each known action queues exactly one answer carrying the caller's tag and action, so the engine
// can match it to the request. An unknown action queues none and returns false.
bool DesktopBridge::actionVoidCallback(int action, int tag, const std::string& text) {
  requests_.push_back({Request::Kind::Callback, action, tag, text});
  switch (action) {
    case bridge::SHOW_MESSAGE_YES_NO: {
      // "title|message" or just the message.
      const std::vector<std::string> fields = splitFields(text);
      const bool yes = fields.size() > 1 ? prompter_.askYesNo(fields[0], fields[1]) : prompter_.askYesNo("", text);
      queueAnswer(tag, yes ? "Y" : "N", action);
      return true;
    }
    case bridge::SHOW_MESSAGE:
      prompter_.tell(text);
      // The empty answer tells the engine that the notice has been dealt with.
      queueAnswer(tag, "", action);
      return true;
    case bridge::SHOW_AR_CAMERA:
      answerArCamera(tag, field(splitFields(text), 0));
      return true;
    default:
      engine::logWarning(kLogTag, "unknown request %d (tag %d) ignored", action, tag);
      return false;
  }
}

// Answers at once, without the queue. An unknown action gives an empty string, not an empty
// optional.
std::optional<std::string> DesktopBridge::actionReturnString(int action, const std::string& text) {
  requests_.push_back({Request::Kind::ReturnString, action, 0, text});
  switch (action) {
    case bridge::ALBUM_FOLDER:
      return albumFolder(text);
    case bridge::APP_VERSION:
      return settings_.appVersion;
    case bridge::DEVICE_MODEL:
      return settings_.deviceModel;
    // The argument is "folder|suffix"; a missing suffix is passed on as an empty one.
    case bridge::FOLDER_FILES: {
      const std::vector<std::string> fields = splitFields(text);
      const std::string folder = field(fields, 0);
      if (folder.empty()) return std::string();
      return listFolder(folder, field(fields, 1));
    }
    case bridge::DEVICE_TYPE:
      return settings_.deviceType;
    case bridge::TEMPORARY_FOLDER:
      return ensureFolder(settings_.temporaryRoot);
    default:
      engine::logWarning(kLogTag, "unknown text request %d answered empty", action);
      return std::string();
  }
}

void DesktopBridge::deliverAnswers() {
  // Answers queued while delivering wait for the next frame.
  for (size_t n = answers_.size(); n > 0 && !answers_.empty(); --n) {
    // The answer is taken out before the call because delivery may change the queue. With two
    // waiting, a third queued by the first delivery stays for the next call; the emptiness test
    // covers a delivery that drains the queue itself.
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    engine::deliverBridgeAnswer(answer.tag, answer.value, answer.action);
  }
}

std::string DesktopBridge::listFolder(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> names;
  // A failed listing is only logged, and the listing is built from whatever names were collected.
  if (!engine::FileUtils::shared().listFiles(folder, suffix, names)) {
    engine::logWarning(kLogTag, "cannot list the asset folder \"%s\"", folder.c_str());
  }
  std::sort(names.begin(), names.end());
  std::string listing;
  // The separator also follows the last name: "b.png" and "a.png" become "a.png|b.png|".
  for (const std::string& name : names) listing += name + "|";
  return listing;
}

void DesktopBridge::openLink(const std::string& link) {
  if (!isOpenableLink(link)) {
    engine::logWarning(kLogTag, "refused to open a link that is not http, https or mailto");
    return;
  }
  if (!linkHandler_(link)) engine::logWarning(kLogTag, "the link could not be opened");
}

void DesktopBridge::composeEmail(const std::string& fields) {
  // The fields are address, subject, body and attachment path, in that order.
  const std::vector<std::string> parts = splitFields(fields);
  const std::string attachment = field(parts, 3);
  std::string body = field(parts, 2);
  if (!attachment.empty()) {
    // A mailto link cannot carry a file: the body says where it is.
    body += (body.empty() ? "" : "\n\n") + std::string("Attachment: ") + attachment;
  }
  // Line breaks in the body are percent-encoded by now, so the link gets past the control
  // character check in openLink().
  openLink(composeMailtoLink(field(parts, 0), field(parts, 1), body));
}

void DesktopBridge::answerArCamera(int tag, const std::string& capture) {
  // No camera here: the "photo" is the capture laid over a backdrop picture.
  const std::string folder = ensureFolder(settings_.temporaryRoot);
  // The name is fixed, so a new photo overwrites the previous one.
  const std::string photo = folder.empty() ? std::string() : folder + "/arCameraPhoto.jpg";
  if (photo.empty() || !composeArCameraPhoto(capture, settings_.arCameraBackdrop, photo)) {
    engine::logWarning(kLogTag, "AR camera: no photo taken");
    // A failure must be answered as well, or the request would stay open; an empty path stands for
    // no photo.
    queueAnswer(tag, "", bridge::SHOW_AR_CAMERA);
    return;
  }
  engine::logInfo(kLogTag, "AR camera: photo \"%s\"", photo.c_str());
  queueAnswer(tag, photo, bridge::SHOW_AR_CAMERA);
}

// Returns the path itself, or an empty string on failure, which callers use as their error sign.
std::string DesktopBridge::ensureFolder(const std::string& path) {
  if (!engine::FileUtils::shared().createDirectory(path)) {
    engine::logWarning(kLogTag, "cannot create the folder \"%s\"", path.c_str());
    return std::string();
  }
  return path;
}

std::string DesktopBridge::albumFolder(const std::string& album) {
  // The album name becomes one folder name: no separators, no "..".
  std::string name = album;
  // Slashes go first, so "../x" becomes the plain name ".._x" and "a/b" becomes "a_b"; only then
  // can the whole name be compared with the special ones.
  std::replace(name.begin(), name.end(), '/', '_');
  if (name.empty() || name == "." || name == "..") name = "Velmora";
  return ensureFolder(settings_.picturesRoot + "/" + name);
}

}  // namespace platform
