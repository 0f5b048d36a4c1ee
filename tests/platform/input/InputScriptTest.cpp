// Input scripts: every command, the frame each lands on, the order within a
// frame, errors with their line numbers, and recorded lines replaying as
// the events they came from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/InputScript.h"
#include "support/ScratchFolder.h"

namespace {

using platform::InputEvent;
using platform::InputScript;
using platform::ScriptCommand;
using platform::ScriptError;
using Kind = ScriptCommand::Kind;
using Type = InputEvent::Type;

// Returns a value, so it can only use EXPECT_TRUE: gtest's ASSERT macros need a void function.
// After a failed parse the test therefore goes on with whatever the script holds, which is why
// callers assert the number of commands before they index into them.
InputScript parsed(const char* text) {
  InputScript script;
  ScriptError error;
  EXPECT_TRUE(InputScript::parse(text, script, error)) << "line " << error.line << ": " << error.message;
  return script;
}

// The id and the location are compared only when the parsed event is a touch, so key, background
// and foreground expectations leave them at their defaults.
void expectInput(const ScriptCommand& c, uint64_t frame, Type type, int id = 0, engine::Vec2 at = {}) {
  EXPECT_EQ(c.kind, Kind::Input);
  EXPECT_EQ(c.frame, frame);
  EXPECT_EQ(c.event.type, type);
  if (c.event.isTouch()) {
    EXPECT_EQ(c.event.touchId, id);
    EXPECT_FLOAT_EQ(c.event.location.x, at.x);
    EXPECT_FLOAT_EQ(c.event.location.y, at.y);
  }
}

// The script yields 13 commands from 18 lines: the comment, the blank line, both waits and the
// bare "frame 60" produce none and at most move the current frame.
TEST(InputScript, CommandsLandOnTheirFrames) {
  const InputScript script = parsed(
      "# a comment line\n"
      "\n"
      "frame 3 down 10 20\n"
      "move 11.5 21  # same frame\n"
      "wait 2\n"
      "up 12 22\n"
      "frame 10 down 100 200 3\n"
      "frame 10 cancel 100 200 3\n"
      "frame 12 key back\n"
      "key menu\n"
      "frame 20 background\n"
      "wait 30\n"
      "foreground\n"
      "answer yes\n"
      "frame 60\n"
      "shot title-screen\n"
      "shot\n"
      "quit\n");
  const auto& c = script.commands();
  ASSERT_EQ(c.size(), 13u);
  expectInput(c[0], 3, Type::TouchBegan, 0, {10, 20});
  expectInput(c[1], 3, Type::TouchMoved, 0, {11.5f, 21});
  // "wait 2" counts from the current frame, so the release lands on 3 + 2 = 5.
  expectInput(c[2], 5, Type::TouchEnded, 0, {12, 22});
  expectInput(c[3], 10, Type::TouchBegan, 3, {100, 200});
  expectInput(c[4], 10, Type::TouchCancelled, 3, {100, 200});
  expectInput(c[5], 12, Type::KeyBack);
  expectInput(c[6], 12, Type::KeyMenu);
  expectInput(c[7], 20, Type::Background);
  // "wait 30" after frame 20 gives 50, and the answer line that follows stays on that frame too.
  expectInput(c[8], 50, Type::Foreground);
  EXPECT_EQ(c[9].kind, Kind::Answer);
  EXPECT_TRUE(c[9].yes);
  EXPECT_EQ(c[9].frame, 50u);
  EXPECT_EQ(c[10].kind, Kind::Shot);
  EXPECT_EQ(c[10].name, "title-screen");
  EXPECT_EQ(c[10].frame, 60u);
  EXPECT_EQ(c[11].kind, Kind::Shot);
  // A shot without a name is valid and leaves the name empty.
  EXPECT_EQ(c[11].name, "");
  EXPECT_EQ(c[12].kind, Kind::Quit);
  EXPECT_EQ(script.lastFrame(), 60u);
}

TEST(InputScript, TapAndDragExpandOverFrames) {
  // A tap becomes a press on its own frame and a release on the next one. A drag of 4 frames
  // becomes a press, 4 moves and a release: each move adds (100 / 4, 50 / 4) = (25, 12.5), and the
  // last move shares frame 44 with the release, so the touch reaches its end point before it
  // lifts. That makes 2 + 6 = 8 commands.
  const InputScript script = parsed(
      "frame 30 tap 384 512\n"
      "frame 40 drag 0 0 100 50 4\n");
  const auto& c = script.commands();
  ASSERT_EQ(c.size(), 8u);
  expectInput(c[0], 30, Type::TouchBegan, 0, {384, 512});
  expectInput(c[1], 31, Type::TouchEnded, 0, {384, 512});
  expectInput(c[2], 40, Type::TouchBegan, 0, {0, 0});
  expectInput(c[3], 41, Type::TouchMoved, 0, {25, 12.5f});
  expectInput(c[4], 42, Type::TouchMoved, 0, {50, 25});
  expectInput(c[5], 43, Type::TouchMoved, 0, {75, 37.5f});
  expectInput(c[6], 44, Type::TouchMoved, 0, {100, 50});
  expectInput(c[7], 44, Type::TouchEnded, 0, {100, 50});
}

// The release of the tap falls on frame 6, where two later lines also land. It stays ahead of the
// key because its line was written first, while the shot goes last although it stands before the
// key in the text, since it belongs after the draw.
TEST(InputScript, WithinAFrameInputComesBeforeShotsAndLaterStepsInterleave) {
  const InputScript script = parsed(
      "frame 5 tap 1 1\n"
      "frame 6 shot after-tap\n"
      "frame 6 key back\n");
  const auto& c = script.commands();
  ASSERT_EQ(c.size(), 4u);
  expectInput(c[0], 5, Type::TouchBegan, 0, {1, 1});
  expectInput(c[1], 6, Type::TouchEnded, 0, {1, 1});
  expectInput(c[2], 6, Type::KeyBack);
  EXPECT_EQ(c[3].kind, Kind::Shot);
  EXPECT_TRUE(c[3].isAfterDraw());
}

// Without a frame count the drag makes 10 moves: 1 press on frame 0, 10 moves and 1 release on
// frame 10 give 12 commands.
TEST(InputScript, DefaultDragTakesTenFrames) {
  const InputScript script = parsed("drag 0 0 10 0\n");
  ASSERT_EQ(script.commands().size(), 12u);
  expectInput(script.commands().back(), 10, Type::TouchEnded, 0, {10, 0});
}

TEST(InputScript, ErrorsNameTheirLine) {
  // The text in says needs to appear only somewhere in the message, so the wording around it can
  // change without breaking a case.
  struct Case { const char* text; int line; const char* says; };
  // The limits are tried from both sides of the arithmetic. Frame 100000000 is itself allowed, but
  // a tap there would release on 100000001; a drag of 11 frames from 99999990 would end on that
  // same frame. Touch id 16 is refused while 15 is accepted by the replay test below.
  // 18446744073709551615 is the largest 64-bit unsigned value and must be refused, not wrapped. In
  // the CRLF case the carriage return must not become part of the quoted command.
  const Case cases[] = {
      {"tapp 1 2\n", 1, "unknown command 'tapp'"},
      {"# ok\n\ntap 1\n", 3, "tap X Y"},
      {"tap 1 two\n", 1, "tap X Y"},
      {"tap 1 2 16\n", 1, "tap X Y [ID]"},
      {"down 1 2 -1\n", 1, "down X Y"},
      {"move 1 2 3 4\n", 1, "move X Y"},
      {"drag 1 2 3\n", 1, "drag X1 Y1 X2 Y2"},
      {"drag 1 2 3 4 0\n", 1, "FRAMES 1-3600"},
      {"drag 1 2 3 4 3601\n", 1, "FRAMES 1-3600"},
      {"tap nan 2\n", 1, "tap X Y"},
      {"down 1 inf\n", 1, "down X Y"},
      {"frame 100000001 tap 1 1\n", 1, "at most 100000000"},
      {"frame 18446744073709551615 tap 1 1\n", 1, "at most 100000000"},
      {"frame 99999999\nwait 2\n", 2, "wait goes past frame 100000000"},
      {"frame 10 tap 1 1\nframe 9 tap 1 1\n", 2, "frame 9 comes before frame 10"},
      {"frame\n", 1, "frame N"},
      {"frame -3 tap 1 1\n", 1, "frame N"},
      {"frame 1.5\n", 1, "frame N"},
      {"wait\n", 1, "wait FRAMES"},
      {"wait -1\n", 1, "wait FRAMES"},
      {"key home\n", 1, "key back|menu"},
      {"key\n", 1, "key back|menu"},
      {"background now\n", 1, "unexpected arguments"},
      {"shot ../../etc/passwd\n", 1, "shot [NAME"},
      {"shot a b\n", 1, "shot [NAME"},
      {"answer maybe\n", 1, "answer yes|no"},
      {"quit now\n", 1, "quit takes no arguments"},
      {"frame 100000000 tap 1 1\n", 1, "tap ends after frame 100000000"},
      {"wait 99999999\ndrag 1 2 3 4\n", 2, "drag ends after frame 100000000"},
      {"frame 99999990 drag 1 2 3 4 11\n", 1, "drag ends after frame 100000000"},
      {"seed\n", 1, "seed N"},
      {"seed -4\n", 1, "seed N"},
      {"seed 4294967296\n", 1, "seed N"},
      {"seed 1\nseed 2\n", 2, "the seed is given twice"},
      {"date 2026-02-29\n", 1, "date YYYY-MM-DD"},
      {"date 2026-13-01\n", 1, "date YYYY-MM-DD"},
      {"date 2026-04-31\n", 1, "date YYYY-MM-DD"},
      {"date 26-1-1\n", 1, "date YYYY-MM-DD"},
      {"date 2026-12-25\ndate 2026-12-26\n", 2, "the date is given twice"},
      {"next-day 2\n", 1, "next-day takes no arguments"},
      {"tap 1 2\r\ntap 3 4\r\nnope\r\n", 3, "unknown command 'nope'"},
  };
  for (const Case& c : cases) {
    // Adds the script text to each failure, since all cases share the same assertion lines.
    SCOPED_TRACE(c.text);
    InputScript script;
    ScriptError error;
    EXPECT_FALSE(InputScript::parse(c.text, script, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
  }
}

// The seed may follow other commands, and 4294967295 is the largest value that fits 32 bits;
// 4294967296 is among the errors above. The tap gives frames 5 and 6, and "wait 3" counts from 5,
// not from the release, so the shot lands on 8.
TEST(InputScript, TheSeedLineNamesTheRunsSeedWhereverItStands) {
  EXPECT_FALSE(parsed("tap 1 2\n").seed().has_value());
  const InputScript script = parsed("frame 5 tap 1 2\nseed 4294967295\nwait 3\nshot a\n");
  // An empty optional compares unequal to any number, so this also checks that a seed was found.
  EXPECT_EQ(script.seed(), 4294967295u);
  ASSERT_EQ(script.commands().size(), 3u);
  EXPECT_EQ(script.commands()[2].frame, 8u) << "the seed line takes no frame";
}

// 2028 is a leap year, so 29 February is accepted here, while the same day in 2026 is an error
// above. The date line adds no command, which leaves next-day and the shot.
TEST(InputScript, TheDateLineStartsTheCalendarAtNoonAndNextDayIsACommand) {
  EXPECT_FALSE(parsed("tap 1 2\n").startDate().has_value());
  const InputScript script = parsed("date 2028-02-29\nframe 5 next-day\nwait 2\nshot a\n");
  // Has to be fatal, because the next line dereferences the optional.
  ASSERT_TRUE(script.startDate().has_value());
  EXPECT_EQ(*script.startDate(), (engine::LocalDateTime{2028, 2, 29, 12, 0, 0}));
  ASSERT_EQ(script.commands().size(), 2u);
  EXPECT_EQ(script.commands()[0].kind, ScriptCommand::Kind::NextDay);
  EXPECT_EQ(script.commands()[0].frame, 5u);
  EXPECT_FALSE(script.commands()[0].isAfterDraw()) << "the day changes before the frame runs";
}

TEST(InputScript, MissingFileIsAnErrorWithoutALine) {
  InputScript script;
  ScriptError error;
  EXPECT_FALSE(InputScript::load("/no/such/dir/script.txt", script, error));
  EXPECT_EQ(error.line, 0);
  EXPECT_NE(error.message.find("/no/such/dir/script.txt"), std::string::npos);
}

// Writes events out as script lines, loads the file and expects the same list back. The two events
// on frame 1 and the two on frame 7 also check that the order within a frame survives.
TEST(InputScript, RecordedLinesReplayTheSameEvents) {
  std::vector<std::pair<uint64_t, InputEvent>> events;
  const auto add = [&](uint64_t frame, Type type, int id = 0, engine::Vec2 at = {}) {
    InputEvent e;
    e.type = type;
    e.touchId = id;
    e.location = at;
    events.emplace_back(frame, e);
  };
  // 1023.9 and 0.1 have no exact binary form, so the written decimals need enough digits to read
  // back within the few units in the last place that EXPECT_FLOAT_EQ allows.
  add(0, Type::TouchBegan, 0, {383.625f, 1023.9f});
  add(1, Type::TouchMoved, 0, {-12.5f, 0.1f});
  add(1, Type::TouchEnded, 0, {-12.5f, 0.1f});
  add(4, Type::TouchBegan, 15, {1, 2});
  add(5, Type::TouchCancelled, 15, {1, 2});
  add(7, Type::KeyBack);
  add(7, Type::KeyMenu);
  add(9, Type::Background);
  add(99, Type::Foreground);

  const testsupport::ScratchFolder folder("velmora-recorded-script");
  const auto file = folder.path() / "script.txt";
  {
    // The enclosing block closes the stream, which flushes the lines to disk before load reads the
    // file.
    std::ofstream out(file);
    for (const auto& [frame, e] : events) out << platform::formatScriptLine(frame, e) << "\n";
  }
  InputScript script;
  ScriptError error;
  ASSERT_TRUE(InputScript::load(file.string(), script, error)) << error.line << ": " << error.message;
  ASSERT_EQ(script.commands().size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& [frame, e] = events[i];
    expectInput(script.commands()[i], frame, e.type, e.touchId, e.location);
  }
}

}  // namespace
