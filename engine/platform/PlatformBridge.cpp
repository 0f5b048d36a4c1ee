/*
 * Holds the current bridge and the current answer receiver as plain pointers without owning them,
 * and hands each answer straight to the receiver, or logs and drops it when none is set.
 */
#include "engine/platform/PlatformBridge.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
PlatformBridge* g_bridge = nullptr;
BridgeAnswerSink g_sink = nullptr;
}  // namespace

void setPlatformBridge(PlatformBridge* bridge) { g_bridge = bridge; }
PlatformBridge* platformBridge() { return g_bridge; }
void setBridgeAnswerSink(BridgeAnswerSink sink) { g_sink = sink; }

void deliverBridgeAnswer(int tag, const std::string& value, int action) {
  if (!g_sink) {
    logWarning("Bridge", "answer (tag %d, action %d) dropped: no receiver installed", tag, action);
    return;
  }
  g_sink(tag, value, action);
}

}  // namespace engine
