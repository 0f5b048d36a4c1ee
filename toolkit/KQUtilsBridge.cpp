// KQUtils: requests to the platform's companion part and the delivery of its
// answers. One request with an answer may be outstanding; its receiver gets
// the answer one frame later from the scheduler, never inside the platform's
// call. A receiver that leaves is withdrawn and never called.
#include <string>

#include "engine/base/Log.h"
#include "engine/base/StringObject.h"
#include "engine/events/NotificationCenter.h"
#include "engine/particles/ParticleDefinitionCache.h"
#include "engine/platform/BridgeActions.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/scene/Director.h"
#include "engine/texture/TextureCache.h"
#include "toolkit/KQUtils.h"

namespace {

constexpr const char* kLogTag = "KQUtils";

// Runs the pending receiver at the next frame: a plain engine object the
// scheduler can target. Kept for the life of the process once created.
class KQUtilsTimer : public engine::Ref {
 public:
  bool init() { return true; }
  void start();
  void onTimer(float dt);
};

// The pending answer: its receiver and the buffered (tag, value).
KQBridgeHandler s_pendingReceiver;
int kq_callback_tag = 0;
std::string kq_callback_value;
engine::RefPtr<KQUtilsTimer> kq_callback_timer;

engine::Scheduler::Callback timerHandler() { return {kq_callback_timer.get(), &KQUtilsTimer::onTimer}; }

void KQUtilsTimer::start() {
  // Scheduling the same handler again updates it in place, so two starts
  // before the next frame still deliver once.
  engine::Director::shared().getScheduler().schedule(timerHandler(), 0, engine::Scheduler::REPEAT_FOREVER, 0);
}

void KQUtilsTimer::onTimer(float) {
  engine::Director::shared().getScheduler().unschedule(timerHandler());
  // Copy first: the receiver may issue a new request that replaces both.
  const KQBridgeHandler receiver = s_pendingReceiver;
  const std::string value = kq_callback_value;
  if (receiver) receiver(kq_callback_tag, value.c_str());
}

void logAction(const char* operation, int action) {
  engine::logDebug(kLogTag, "%s: %s %d", operation, "actiontype", action);
}

void postNotificationFromAnswer(const std::string& value) {
  const size_t comma = value.find(',');
  if (comma == std::string::npos || comma == 0) {
    engine::logDebug(kLogTag, "%s: %s", "cppcallback", "notification answer without a name, dropped");
    return;
  }
  engine::NotificationCenter::shared().postNotification(value.substr(0, comma),
                                                        engine::StringObject::create(value.substr(comma + 1)));
}

}  // namespace

void KQUtils::callaction_void(int action, const std::string& text) {
  logAction("callaction_void", action);
  if (engine::PlatformBridge* bridge = engine::platformBridge()) bridge->actionVoid(action, text);
}

void KQUtils::callaction_void_callback(int action, int tag, const std::string& text,
                                       const KQBridgeHandler& receiver) {
  logAction("callaction_void_callback", action);
  s_pendingReceiver = receiver;
  if (engine::PlatformBridge* bridge = engine::platformBridge()) bridge->actionVoidCallback(action, tag, text);
}

std::string KQUtils::callaction_retstr(int action, const char* text) {
  engine::PlatformBridge* bridge = engine::platformBridge();
  if (!bridge) return {};
  return bridge->actionReturnString(action, text ? text : "").value_or(std::string());
}

void KQUtils::withdrawCallbackTarget(const engine::Ref* target) {
  if (target && s_pendingReceiver.hasTarget(target)) s_pendingReceiver.reset();
}

void KQUtils::onBridgeAnswer(int tag, const std::string& value, int action) {
  if (tag == engine::bridge::PURGE_TEXTURES_TAG) {
    engine::ParticleDefinitionCache::shared().removeAllDefinitions();
    engine::TextureCache::shared().removeUnusedTextures();
    return;
  }
  if (action == engine::bridge::POST_NOTIFICATION) {
    postNotificationFromAnswer(value);
    return;
  }
  // Built-in answers are consumed before anything is buffered, so they never
  // disturb an answer that is still waiting for its frame.
  if (handleActionCallback(action)) return;
  if (!s_pendingReceiver) {
    engine::logDebug(kLogTag, "%s: %s %d", "cppcallback", "no receiver for the answer of tag", tag);
    return;
  }
  kq_callback_tag = tag;
  kq_callback_value = value;
  if (!kq_callback_timer) kq_callback_timer = engine::createDefault<KQUtilsTimer>();
  kq_callback_timer->start();
}

bool KQUtils::handleActionCallback(int action) {
  switch (action) {
    case engine::bridge::QUIT:
      engine::Director::shared().end();
      return true;
    case engine::bridge::RESTORE_SOUND:
      restoreSoundAfterInterruption();
      return true;
    default:
      return false;
  }
}

void KQUtils::resetBridgeState() {
  s_pendingReceiver.reset();
  kq_callback_tag = 0;
  kq_callback_value.clear();
  if (kq_callback_timer) engine::Director::shared().getScheduler().unschedule(timerHandler());
}
