#include "platform/bridge/DesktopBridge.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "platform/bridge/ArCameraPhoto.h"
#include "platform/bridge/LinkOpener.h"

namespace platform {

namespace {

constexpr const char* kLogTag = "DesktopBridge";

// The fields of a "|"-separated argument; trailing fields may be absent.
std::vector<std::string> splitFields(const std::string& text, char separator = '|') {
  std::vector<std::string> fields;
  size_t begin = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, begin)) {
    fields.push_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
  fields.push_back(text.substr(begin));
  return fields;
}

std::string field(const std::vector<std::string>& fields, size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

std::string environmentOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

}  // namespace

DesktopBridge::DesktopBridge(DesktopBridgeSettings settings, Prompter& prompter)
    : settings_(std::move(settings)), prompter_(prompter) {
  if (settings_.temporaryRoot.empty()) settings_.temporaryRoot = environmentOr("TMPDIR", "/tmp") + "/velmora";
  if (settings_.picturesRoot.empty()) {
    settings_.picturesRoot = environmentOr("XDG_PICTURES_DIR", environmentOr("HOME", "/tmp") + "/Pictures");
  }
  linkHandler_ = [opener = settings_.linkOpener](const std::string& link) {
    if (!opener.empty()) return spawnOpener(opener, link);
    engine::logInfo(kLogTag, "no link opener: \"%s\" not opened", link.c_str());
    return true;
  };
}

bool DesktopBridge::actionVoid(int action, const std::string& text) {
  requests_.push_back({Request::Kind::Void, action, 0, text});
  switch (action) {
    case 1:
      openLink(text);
      break;
    case 2:
      composeEmail(text);
      break;
    case 8:
      engine::logInfo(kLogTag, "share: the picture stays at \"%s\"", field(splitFields(text), 1).c_str());
      break;
    case 14:
      engine::logInfo(kLogTag, "start-up notice");
      break;
    case 16:
      // The quit question; "yes" comes back as action 16, which quits.
      if (!settings_.quitAllowed) engine::logInfo(kLogTag, "quit question: the game is not to quit now");
      else if (prompter_.askYesNo("", "Do you want to quit Velmora?")) queueAnswer(0, "Y", 16);
      break;
    case 17:
      engine::logInfo(kLogTag, "picture saved to the album: \"%s\"", text.c_str());
      break;
    case 19:
      engine::logInfo(kLogTag, "more-games button shown");
      break;
    case 20:
      engine::logInfo(kLogTag, "more-games button hidden");
      break;
    case 21:
      engine::logInfo(kLogTag, "more-games data refreshed");
      break;
    case 22:
      engine::logInfo(kLogTag, "rating check at start-up");
      break;
    case 23:
      engine::logInfo(kLogTag, "rating prompt");
      break;
    case 25:
      engine::logInfo(kLogTag, "more-games dialog");
      break;
    case 34:
      prompter_.tell("The picture was saved to your photo album.");
      break;
    case 43:
      engine::logInfo(kLogTag, "analytics event \"%s\"", field(splitFields(text, ','), 0).c_str());
      break;
    default:
      engine::logWarning(kLogTag, "unknown request %d ignored", action);
      return false;
  }
  return true;
}

bool DesktopBridge::actionVoidCallback(int action, int tag, const std::string& text) {
  requests_.push_back({Request::Kind::Callback, action, tag, text});
  switch (action) {
    case 3: {
      // "title|message" or just the message.
      const std::vector<std::string> fields = splitFields(text);
      const bool yes = fields.size() > 1 ? prompter_.askYesNo(fields[0], fields[1]) : prompter_.askYesNo("", text);
      queueAnswer(tag, yes ? "Y" : "N", action);
      return true;
    }
    case 7:
      prompter_.tell(text);
      queueAnswer(tag, "", action);
      return true;
    case 30:
      answerArCamera(tag, field(splitFields(text), 0));
      return true;
    default:
      engine::logWarning(kLogTag, "unknown request %d (tag %d) ignored", action, tag);
      return false;
  }
}

std::optional<std::string> DesktopBridge::actionReturnString(int action, const std::string& text) {
  requests_.push_back({Request::Kind::ReturnString, action, 0, text});
  switch (action) {
    case 5:
      return albumFolder(text);
    case 18:
      return settings_.appVersion;
    case 26:
      return settings_.deviceModel;
    case 28: {
      const std::vector<std::string> fields = splitFields(text);
      const std::string folder = field(fields, 0);
      if (folder.empty()) return std::string();
      return listFolder(folder, field(fields, 1));
    }
    case 33:
      return settings_.deviceType;
    case 40:
      return ensureFolder(settings_.temporaryRoot);
    default:
      engine::logWarning(kLogTag, "unknown text request %d answered empty", action);
      return std::string();
  }
}

void DesktopBridge::deliverAnswers() {
  // Answers queued while delivering wait for the next frame.
  for (size_t n = answers_.size(); n > 0 && !answers_.empty(); --n) {
    const Answer answer = std::move(answers_.front());
    answers_.pop_front();
    engine::deliverBridgeAnswer(answer.tag, answer.value, answer.action);
  }
}

std::string DesktopBridge::listFolder(const std::string& folder, const std::string& suffix) {
  std::vector<std::string> names;
  if (!engine::FileUtils::shared().listFiles(folder, suffix, names)) {
    engine::logWarning(kLogTag, "cannot list the asset folder \"%s\"", folder.c_str());
  }
  std::sort(names.begin(), names.end());
  std::string listing;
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
  const std::vector<std::string> parts = splitFields(fields);
  const std::string attachment = field(parts, 3);
  std::string body = field(parts, 2);
  if (!attachment.empty()) {
    // A mailto link cannot carry a file: the body says where it is.
    body += (body.empty() ? "" : "\n\n") + std::string("Attachment: ") + attachment;
  }
  openLink(composeMailtoLink(field(parts, 0), field(parts, 1), body));
}

void DesktopBridge::answerArCamera(int tag, const std::string& capture) {
  // No camera here: the "photo" is the capture laid over a backdrop picture.
  const std::string folder = ensureFolder(settings_.temporaryRoot);
  const std::string photo = folder.empty() ? std::string() : folder + "/arCameraPhoto.jpg";
  if (photo.empty() || !composeArCameraPhoto(capture, settings_.arCameraBackdrop, photo)) {
    engine::logWarning(kLogTag, "AR camera: no photo taken");
    queueAnswer(tag, "", 30);
    return;
  }
  engine::logInfo(kLogTag, "AR camera: photo \"%s\"", photo.c_str());
  queueAnswer(tag, photo, 30);
}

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
  std::replace(name.begin(), name.end(), '/', '_');
  if (name.empty() || name == "." || name == "..") name = "Velmora";
  return ensureFolder(settings_.picturesRoot + "/" + name);
}

}  // namespace platform
