// Input scripts, and the recording of what they replay read back again.
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::startInput();
  platform::InputScript script;
  platform::ScriptError error;
  if (!platform::InputScript::parse(std::string_view(reinterpret_cast<const char*>(data), size), script, error)) {
    return 0;
  }
  // What a recording of this run writes must parse again.
  std::string recorded;
  for (const platform::ScriptCommand& c : script.commands()) {
    if (c.kind == platform::ScriptCommand::Kind::Input) recorded += platform::formatScriptLine(c.frame, c.event) + "\n";
  }
  platform::InputScript again;
  if (!platform::InputScript::parse(recorded, again, error)) __builtin_trap();
  return 0;
}
