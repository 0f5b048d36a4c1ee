// Answers from the platform's companion part: tag, action and text as the
// native entry point receives them, with no receiver and with one waiting.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "engine/base/Ref.h"
#include "engine/platform/BridgeActions.h"
#include "toolkit/KQUtils.h"

namespace {
class Receiver : public engine::Ref {
 public:
  bool init() { return true; }
  void onAnswer(int, const char*) {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  if (size < 8) return 0;
  int tag = 0, action = 0;
  std::memcpy(&tag, data, 4);
  std::memcpy(&action, data + 4, 4);
  const std::string value(reinterpret_cast<const char*>(data + 8), size - 8);
  KQUtils::onBridgeAnswer(tag, value, action);
  static engine::RefPtr<Receiver> receiver = engine::createDefault<Receiver>();
  KQUtils::callaction_void_callback(engine::bridge::SHOW_MESSAGE_YES_NO, tag, "question",
                                    KQBridgeHandler(receiver.get(), &Receiver::onAnswer));
  KQUtils::onBridgeAnswer(tag, value, action);
  KQUtils::withdrawCallbackTarget(receiver.get());
  engine::AutoreleasePool::shared().drain();
  return 0;
}
