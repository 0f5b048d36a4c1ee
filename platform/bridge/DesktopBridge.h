// The desktop stand-in for the app's companion part: answers every bridge
// action as a desktop user would expect (dialogs, links, folders, device
// class from settings) and records every request for tests. Answers reach
// the engine at the host's next input step, as they would from the device.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PlatformBridge.h"
#include "platform/bridge/Prompter.h"

namespace platform {

struct DesktopBridgeSettings {
  std::string deviceType = "Desktop";  // not low-performance, not a small screen
  std::string deviceModel = "Linux desktop";
  std::string appVersion = VELMORA_VERSION;
  std::string temporaryRoot;       // default: the system temporary directory
  std::string picturesRoot;        // default: $XDG_PICTURES_DIR, else ~/Pictures
  std::string linkOpener = "xdg-open";  // empty: links are only logged (headless runs)
  // False: the quit question is answered no without asking (the random player keeps playing).
  bool quitAllowed = true;
  // The picture the AR camera stand-in lays the game's capture over.
  std::string arCameraBackdrop = "desktop/arCameraBackdrop.png";
};

class DesktopBridge : public engine::PlatformBridge {
 public:
  struct Request {
    enum class Kind { Void, Callback, ReturnString } kind;
    int action = 0;
    int tag = 0;
    std::string text;
  };
  struct Answer {
    int tag = 0;
    std::string value;
    int action = 0;
  };
  // Opens a link that passed the scheme check; replaceable for tests.
  using LinkHandler = std::function<bool(const std::string& link)>;

  DesktopBridge(DesktopBridgeSettings settings, Prompter& prompter);

  bool actionVoid(int action, const std::string& text) override;
  bool actionVoidCallback(int action, int tag, const std::string& text) override;
  std::optional<std::string> actionReturnString(int action, const std::string& text) override;

  // Queues an answer as the companion part would send it on its own.
  void queueAnswer(int tag, const std::string& value, int action) { answers_.push_back({tag, value, action}); }
  // Hands every queued answer to the engine (the host calls it each frame).
  void deliverAnswers();
  size_t pendingAnswers() const { return answers_.size(); }

  const std::vector<Request>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }
  void setLinkHandler(LinkHandler handler) { linkHandler_ = std::move(handler); }
  const DesktopBridgeSettings& settings() const { return settings_; }

  // Names of the files directly in the asset folder `folder` ending with
  // `suffix`, sorted, each followed by "|" (the companion part's format).
  static std::string listFolder(const std::string& folder, const std::string& suffix);

 private:
  void openLink(const std::string& link);
  void composeEmail(const std::string& fields);
  // Answers the AR camera request with a photo file, or empty without one.
  void answerArCamera(int tag, const std::string& capture);
  std::string ensureFolder(const std::string& path);
  std::string albumFolder(const std::string& album);

  DesktopBridgeSettings settings_;
  Prompter& prompter_;
  LinkHandler linkHandler_;
  std::vector<Request> requests_;
  std::deque<Answer> answers_;
};

}  // namespace platform
