// A replayable list of what a player does, by frame: touches at design
// points, keys, trips to the background, replies to yes/no questions,
// screenshots, the calendar moved on a day, and the end of the run.
// Read from the plain-text format of docs/input-scripts.md, and written back
// one line per event by a recording run. A value owned by the host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Clock.h"
#include "platform/input/InputEvent.h"

namespace platform {

struct ScriptCommand {
  enum class Kind { Input, Shot, Quit, Answer, NextDay };
  uint64_t frame = 0;  // delivered before this frame (input) or after it is drawn (shot, quit)
  Kind kind = Kind::Input;
  InputEvent event;    // Input only
  std::string name;    // Shot: file name without ".png"; empty = named by frame
  bool yes = false;    // Answer: the reply to the next yes/no question

  // Shots and quit act on the drawn frame; input and answers come before it.
  bool isAfterDraw() const { return kind == Kind::Shot || kind == Kind::Quit; }
};

struct ScriptError {
  int line = 0;  // 1-based
  std::string message;
};

class InputScript {
 public:
  // Reads `text`; on the first bad line returns false with its number and why.
  static bool parse(std::string_view text, InputScript& out, ScriptError& error);
  // As parse, from a file (line 0 when it cannot be read).
  static bool load(const std::string& path, InputScript& out, ScriptError& error);

  // Every command, ordered by frame; within a frame input and answers come
  // first, then shots and quit, each in script order.
  const std::vector<ScriptCommand>& commands() const { return commands_; }
  // The last frame any command refers to (0 for an empty script).
  uint64_t lastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }
  // The random seed the run was recorded with ("seed N"), if the script names one.
  const std::optional<uint32_t>& seed() const { return seed_; }
  // The calendar date the run starts on ("date YYYY-MM-DD", at noon), if named.
  const std::optional<engine::LocalDateTime>& startDate() const { return startDate_; }

 private:
  std::vector<ScriptCommand> commands_;
  std::optional<uint32_t> seed_;
  std::optional<engine::LocalDateTime> startDate_;
};

// One script line that replays `event` at `frame` ("frame 12 down 384 512 0").
std::string formatScriptLine(uint64_t frame, const InputEvent& event);

}  // namespace platform
