// The narrow channel to the platform's companion part (the app's Java part on
// Android, a desktop stand-in here): numbered actions with one text argument,
// and answers (tag, text, action) coming back on the engine thread.
// The bridge object is owned by the host; engine thread only.
#pragma once

#include <optional>
#include <string>

namespace engine {

class PlatformBridge {
 public:
  virtual ~PlatformBridge() = default;
  // Each request answers false (or no text) when the platform lacks the entry;
  // the caller then does nothing, as if the request had not been made.
  virtual bool actionVoid(int action, const std::string& text) = 0;
  virtual bool actionVoidCallback(int action, int tag, const std::string& text) = 0;
  virtual std::optional<std::string> actionReturnString(int action, const std::string& text) = 0;
};

// The bridge requests go to; null (the default) makes every request a no-op.
void setPlatformBridge(PlatformBridge* bridge);
PlatformBridge* platformBridge();

// Where answers go: the game's toolkit installs its handler at start-up.
using BridgeAnswerSink = void (*)(int tag, const std::string& value, int action);
void setBridgeAnswerSink(BridgeAnswerSink sink);
// Called by a bridge implementation, on the engine thread, for every answer.
void deliverBridgeAnswer(int tag, const std::string& value, int action);

}  // namespace engine
